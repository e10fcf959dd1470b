/*
 * Builds each obstacle in both skins and holds the model to what placement and animation need: its
 * size inside the footprint, its base on the ground, a body part without local rotation and, for
 * some, a hinged child. Bounds come from the flattened model, while MeshProblems runs on each part
 * separately. A second test compares the skins vertex by vertex.
 */
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "art/ObstacleModels.h"

namespace {

constexpr EnvironmentSkin kSkins[] = {EnvironmentSkin::Day, EnvironmentSkin::Dusk};

}  // namespace

TEST(ObstacleModels, EachObstacleIsRecognisablySizedInsideItsFootprint) {
    struct Expect {
        ObstacleType type;
        const char* name;
        // In grid cells: x is the width along world x, y the depth along world z.
        Vector2Int footprint;
        float minHeight, maxHeight;
        const char* hinged;  // a part the hit animation can swing, or null
    };
    const Expect table[] = {
        {ObstacleType::Bollard3x1, "Bollard3x1", {3, 1}, 0.8f, 1.3f, nullptr},
        {ObstacleType::ConcreteFence3x1, "ConcreteFence3x1", {3, 1}, 0.8f, 1.2f, nullptr},
        {ObstacleType::FireHydrant1x1, "FireHydrant1x1", {1, 1}, 0.7f, 1.2f, nullptr},
        {ObstacleType::MailBox2x2, "MailBox2x2", {2, 2}, 1.4f, 2.0f, "flap"},
        {ObstacleType::RoadCone2x2, "RoadCone2x2", {2, 2}, 1.2f, 1.8f, nullptr},
        {ObstacleType::TrashBin2x2, "TrashBin2x2", {2, 2}, 1.2f, 1.8f, "lid"},
    };
    // A type added to the enum without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(table), static_cast<std::size_t>(kObstacleTypeCount));
    for (const Expect& e : table) {
        EXPECT_STREQ(ObstacleModels::Name(e.type), e.name);
        EXPECT_EQ(ObstacleModels::Footprint(e.type), e.footprint);
        for (EnvironmentSkin skin : kSkins) {
            SCOPED_TRACE(std::string(e.name) + " " + EnvironmentPalettes::Name(skin));
            const ObstacleModel o = ObstacleModels::Build(e.type, skin);
            const Bounds b = MeshOps::ComputeBounds(o.model.Flatten());
            // The model is centred on its footprint and leaves 0.05 free on each side: a 3 × 1
            // obstacle must stay within ±1.45 in x and ±0.45 in z.
            EXPECT_LE(b.max().x, e.footprint.x * 0.5f - 0.05f);
            EXPECT_GE(b.min().x, -e.footprint.x * 0.5f + 0.05f);
            EXPECT_LE(b.max().z, e.footprint.y * 0.5f - 0.05f);
            EXPECT_GE(b.min().z, -e.footprint.y * 0.5f + 0.05f);
            EXPECT_NEAR(b.min().y, 0.0f, 1e-4f);
            EXPECT_GE(b.max().y, e.minHeight);
            EXPECT_LE(b.max().y, e.maxHeight);
            // Wide obstacles span their width; the 3-wide ones are long and thin.
            EXPECT_GT(b.size().x, e.footprint.x * 0.55f);
            // Fatal, because the next check dereferences the part.
            ASSERT_NE(o.model.Part("body"), nullptr);
            EXPECT_EQ(o.model.Part("body")->localEuler,
                      Vector3(0.0f));  // the tilt's targets have local yaw 0
            if (e.hinged) {
                const ModelPart* part = o.model.Part(e.hinged);
                ASSERT_NE(part, nullptr);
                EXPECT_EQ(part->parent, o.model.Find("body"));  // swings with the tilting body
            } else {
                // Without a hinge the model is the body alone.
                EXPECT_EQ(o.model.parts.size(), 1u);
            }
            for (const ModelPart& part : o.model.parts) {
                const auto problems = MeshProblems(part.mesh);
                // The message is evaluated only when the check fails, so front() is not reached on
                // an empty list.
                EXPECT_TRUE(problems.empty()) << part.name << ": " << problems.front();
            }
        }
    }
}

TEST(ObstacleModels, SkinsRepaintTheSameShapes) {
    for (int t = 0; t < kObstacleTypeCount; ++t) {
        const auto type = static_cast<ObstacleType>(t);
        const MeshData day = ObstacleModels::Build(type, EnvironmentSkin::Day).model.Flatten();
        const MeshData dusk = ObstacleModels::Build(type, EnvironmentSkin::Dusk).model.Flatten();
        // Exact equality, order included: a skin may change colours but not move or reorder a
        // vertex.
        EXPECT_EQ(day.positions, dusk.positions) << ObstacleModels::Name(type);
        EXPECT_NE(day.colors, dusk.colors) << ObstacleModels::Name(type);
    }
}
