/*
 * Checks the Euler angle convention, the way back from quaternion to angles, world poses under a
 * parent, and child lookup and order. The first two tests are pure maths on fixed inputs. The
 * other two construct a HeadlessRunner before the first GameObject and keep it in scope to the end
 * of the test.
 */
#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Transform, EulerConventionOfTheGame) {
    // A camera at pitch 55 looks down; yaw 90 turns +z to +x; forward is (sin θ, 0, cos θ).
    Vector3 down = Math::Euler(55, 0, 0) * Vector3(0, 0, 1);
    // The result is (0, -sin 55, cos 55), about (0, -0.82, 0.57), so both bounds hold only
    // narrowly.
    EXPECT_LT(down.y, -0.8f);
    EXPECT_GT(down.z, 0.5f);
    ExpectNear(Math::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Math::Euler(0, 30, 0) * Vector3(0, 0, 1), {0.5f, 0, std::sqrt(3.0f) / 2});
    ExpectNear(Math::Euler(0, 90, 0) * Vector3(1, 0, 0), {0, 0, -1});  // right (cos θ, 0, −sin θ)
    // z, then x, then y.
    Quaternion composed = Math::Euler(0, 40, 0) * Math::Euler(20, 0, 0) * Math::Euler(0, 0, 10);
    Quaternion direct = Math::Euler(20, 40, 10);
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(composed, direct)), 1.0f, 1e-5f);
}

TEST(Transform, EulerRoundTripGivesAnglesInZeroTo360) {
    const Vector3 cases[] = {{55, 0, 0},    {0, 90, 0},    {0, 270, 0}, {10, 200, 30},
                             {-20, -90, 5}, {350, 359, 1}, {0, 0, 0},   {89, 45, 0}};
    for (Vector3 e : cases) {
        Vector3 back = Math::EulerAngles(Math::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The bound is strict: a full turn has to come back as 0, not 360.
            EXPECT_LT(back[i], 360.0f);
        }
        Quaternion again = Math::Euler(back);
        // Compares rotations rather than angles, since different triples can describe the same
        // rotation.
        EXPECT_NEAR(std::fabs(glm::dot(again, Math::Euler(e))), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // At this pitch yaw and roll turn about the same axis, so the rotation alone does not settle
    // them; both are expected as 0.
    ExpectNear(Math::EulerAngles(Math::Euler(-90, 0, 0)), {270, 0, 0}, 1e-3f);
    ExpectNear(Math::EulerAngles(Math::Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
}

TEST(Transform, WorldPoseFollowsParentAndSurvivesReparenting) {
    HeadlessRunner runner;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().position({10, 0, 5});
    parent->transform().eulerAngles({0, 90, 0});
    parent->transform().localScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().localPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned by yaw 90 to (2, 0, 0), then moved by (10, 0,
    // 5).
    ExpectNear(child->transform().position(), {12, 0, 5});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    const std::uint32_t before = child->transform().version();
    parent->transform().position({0, 0, 0});
    // Only the parent was moved, yet the child's version must change too.
    EXPECT_NE(child->transform().version(), before);
    ExpectNear(child->transform().position(), {2, 0, 0});

    // Without a second argument the world pose is kept; passing false below keeps the local values
    // instead.
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {2, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().position(), {0, 0, -4}, 1e-3f);  // local (2, 0, 0) kept, scaled and turned
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()),
               child->transform().localPosition());
}

TEST(Transform, FindByPathAndSiblingOrder) {
    HeadlessRunner runner;
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel_S", &root->transform());
    GameObject* a = GameObject::Create("A_N", &panel->transform());
    GameObject* b = GameObject::Create("B_N", &panel->transform());
    EXPECT_EQ(root->transform().Find("Panel_S/B_N"), &b->transform());
    EXPECT_EQ(root->transform().Find("Panel_S/C_N"), nullptr);
    // B_N is a grandchild, and a bare name matches direct children only.
    EXPECT_EQ(root->transform().Find("B_N"), nullptr);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(panel->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // Last among its siblings, however many children it has itself (none here, fewer than its siblings).
    GameObject* c = GameObject::Create("C_N", &panel->transform());
    // The order goes from B, A, C to A, C, B.
    b->transform().SetAsLastSibling();
    EXPECT_EQ(panel->transform().GetChild(2), &b->transform());
    EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
    // A parent cannot become its own descendant's child.
    root->transform().SetParent(&a->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
}
