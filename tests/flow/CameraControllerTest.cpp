/*
 * Checks where the flow camera stands, how it turns and which field of view it uses for menu, main
 * and challenge levels. A test builds a FlowScene, adds the camera, sets the level id or type
 * where the pose depends on it, and then asks for a pose. Immediate effects are read straight
 * away, while coroutines need the scene's runner to be advanced first. The horizontal field of
 * view, main camera, level id and level type are static, so they have to be set up before the call
 * that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "flow/FlowScene.h"
#include "flow/GameController.h"

using flowtest::FlowScene;

namespace {

constexpr float kDeg = Math::kPi / 180.0f;

// The label is printed on failure, which tells apart checks that share this helper.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The camera of a scene, with the field of view the scene sets before the controller takes over.
CameraController* AddCamera(float sceneFieldOfView = 60.0f) {
    // The order matters: the controller derives its horizontal field of view from the camera's
    // value when it is added, then sets the camera to 45. Setting the scene's value afterwards
    // would come too late.
    GameObject* object = GameObject::Create("Main Camera");
    object->AddComponent<Camera>()->fieldOfView(sceneFieldOfView);
    return object->AddComponent<CameraController>();
}

// Reads static state that AddCamera sets up, so call it only once the camera exists.
float HalfTan() { return std::tan(CameraController::hfov / 2.0f); }

}  // namespace

TEST(CameraController, TakesTheHorizontalFieldOfViewFromTheSceneAndStartsAt45) {
    FlowScene scene;
    CameraController* camera = AddCamera(60.0f);
    // A vertical angle becomes a horizontal one by scaling the tangent of its half with width over
    // height: tan 30 * 750 / 1670 is about 0.2593, which gives roughly 0.507 rad, or 29 degrees.
    EXPECT_NEAR(CameraController::hfov, 2.0f * std::atan(std::tan(30.0f * kDeg) * 750.0f / 1670.0f), 1e-6f);
    EXPECT_EQ(CameraController::MainCamera, camera->gameObject().GetComponent<Camera>());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45.0f);
}

TEST(CameraController, FramingPutsTheLotWidthAcrossTheHorizontalView) {
    FlowScene scene;
    AddCamera();
    // A 10 x 15 lot seen at the menu pitch: width 15, forward (0, -sin 55, cos 55).
    const Vector3 forward(0.0f, -std::sin(55.0f * kDeg), std::cos(55.0f * kDeg));
    // The distance along the view is width / (2 * tan(hfov / 2)), here 15 / 0.5186, about 28.9.
    // Its vertical part, times sin 55, is a height of about 23.7. Moving back by 23.7 / tan 55,
    // about 16.6, puts the camera at z of about -9.1.
    const float h = std::sin(55.0f * kDeg) * 15.0f / (2.0f * HalfTan());
    ExpectNear(CameraController::GetCameraPosition({5.0f, 0.0f, 7.5f}, 15.0f, forward),
               {5.0f, h, 7.5f - h / std::tan(55.0f * kDeg)}, 1e-3f, "menu framing");
    // Straight down, the camera stands right above the centre.
    ExpectNear(CameraController::GetCameraPosition({3.0f, 1.0f, 4.0f}, 8.0f, {0.0f, -1.0f, 0.0f}),
               {3.0f, 1.0f + 8.0f / (2.0f * HalfTan()), 4.0f}, 1e-3f, "top-down framing");
}

TEST(CameraController, InitPlacesTheCameraAtOnceWithYawZero) {
    FlowScene scene;
    CameraController* camera = AddCamera();
    // The yaw of 30 is there to be cleared: Init keeps the pitch but must bring yaw to 0. No time
    // is advanced afterwards, so the pose has to be set within the call.
    camera->Euler({55.0f, 30.0f, 0.0f});
    const Level level(Vector2(10.0f, 15.0f));
    camera->Init(level);
    const Vector3 forward(0.0f, -std::sin(55.0f * kDeg), std::cos(55.0f * kDeg));
    ExpectNear(camera->Position(), CameraController::GetCameraPosition({5.0f, 0.0f, 7.5f}, 15.0f, forward), 1e-3f,
               "position");
    ExpectNear(camera->Euler(), {55.0f, 0.0f, 0.0f}, 1e-3f, "angles");
}

TEST(CameraController, GamePoseOfEveryMainLevelFramesItsLotByTheDiagonal) {
    // Main levels 1 and 2 turn to pitch 75; levels 0 and 3 keep the pitch they find (the menu's here).
    struct Case {
        int id;
        float pitch;
    };
    for (const Case c : {Case{0, 55.0f}, Case{1, 75.0f}, Case{2, 75.0f}, Case{3, 55.0f}}) {
        FlowScene scene;
        CameraController* camera = AddCamera();
        camera->ResetEuler();
        GameController::CurrentLevelId(c.id);
        const Level& level = scene.Main(c.id);
        camera->ChangeAngleToGamePosition(level);
        // The rotation routine takes over on the next frame and holds the pose.
        scene.runner.AdvanceFrames(1);
        // One frame after the request the pitch is already the final one, so the turn is not
        // spread over the move.
        EXPECT_NEAR(camera->Euler().x, c.pitch, 1e-3f) << c.id;
        scene.runner.AdvanceSeconds(0.6f);
        const Vector3 forward = Math::Euler(c.pitch, 0.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);
        const Vector3 centre(level.Size().x / 2.0f, 0.0f, level.Size().y / 2.0f);
        // The game pose frames the lot's diagonal plus 1 instead of the width used for the menu. A
        // 10 x 15 lot would be framed as sqrt(325) + 1, about 19.03.
        ExpectNear(camera->Position(),
                   CameraController::GetCameraPosition(centre, glm::length(level.Size()) + 1.0f, forward), 1e-3f,
                   "game pose");
        ExpectNear(camera->Euler(), {c.pitch, 0.0f, 0.0f}, 1e-3f, "game angles");
        EXPECT_FLOAT_EQ(camera->FieldOfView(), static_cast<float>(scene.database->GetCameraFOV(c.id)));
    }
}

TEST(CameraController, GamePoseOfAChallengeLevelIsItsStoredPose) {
    FlowScene scene;
    CameraController* camera = AddCamera();
    // With the challenge type set, position and angles come from the level's own data and the
    // framing formula plays no part.
    GameController::levelType = LevelType::challenge;
    GameController::CurrentLevelId(2);
    camera->ChangeAngleToGamePosition(scene.Challenge(2));
    scene.runner.AdvanceSeconds(0.6f);
    ExpectNear(camera->Position(), scene.Challenge(2).CamarePos(), 1e-3f, "stored position");
    ExpectNear(camera->Euler(), scene.Challenge(2).CamareAngle(), 1e-3f, "stored angles");
}

TEST(CameraController, MenuPoseFramesTheLotExceptAfterLevelTwo) {
    for (int id : {0, 2}) {
        FlowScene scene;
        CameraController* camera = AddCamera();
        // Starts at a game pitch of 75, so the menu pose has to turn the camera back to 55.
        camera->Euler({75.0f, 0.0f, 0.0f});
        // The level passed in is the same for both ids, so only this global id can select the
        // special pose.
        GameController::CurrentLevelId(id);
        const Level level(Vector2(10.0f, 15.0f));
        camera->ChangeAngleToMenuPosition(level);
        scene.runner.AdvanceSeconds(0.6f);
        const Vector3 forward(0.0f, -std::sin(55.0f * kDeg), std::cos(55.0f * kDeg));
        const Vector3 framed = CameraController::GetCameraPosition({5.0f, 0.0f, 7.5f}, 15.0f, forward);
        // After level 2 the height and depth are fixed numbers, while x still follows the lot's
        // centre, 5 for this width of 10.
        ExpectNear(camera->Position(), id == 2 ? Vector3(framed.x, 119.5f, -55.1f) : framed, 1e-3f, "menu pose");
        ExpectNear(camera->Euler(), {55.0f, 0.0f, 0.0f}, 1e-3f, "menu angles");
    }
}

TEST(CameraController, FieldOfViewIsClampedOnTheGamePoseButNotByTheOpeningZoom) {
    struct Case {
        int databaseFov;
        float gamePose, openingEnd;
    };
    // The game pose keeps the stored value within 40 to 80: 30 becomes 40 and 90 becomes 80. The
    // opening zoom follows other limits, letting 90 through and ending at 50 for a stored 30.
    for (const Case c : {Case{30, 40.0f, 50.0f}, Case{90, 80.0f, 90.0f}, Case{60, 60.0f, 60.0f}}) {
        auto database = flowtest::MakeDatabase();
        // The single entry serves level 0, the one used here, and is filled in before the scene
        // takes the database.
        database->cameraFOVs = {c.databaseFov};
        FlowScene scene(database);
        CameraController* camera = AddCamera();
        camera->ChangeAngleToGamePosition(scene.Main(0));
        EXPECT_FLOAT_EQ(camera->FieldOfView(), c.gamePose) << c.databaseFov;

        camera->FieldOfView(45.0f);
        // This Init overload is a coroutine and does nothing until the runner steps it, unlike
        // Init(level), which places the camera at once. At 1.5 s it is 0.5 s past its wait and
        // between both ends; by 3 s it has finished.
        camera->StartCoroutine(camera->Init());
        scene.runner.AdvanceSeconds(1.5f);
        const float during = camera->FieldOfView();
        EXPECT_NE(during, 45.0f) << "the zoom runs after its 1 s wait";
        EXPECT_NE(during, c.openingEnd);
        scene.runner.AdvanceSeconds(1.5f);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), c.openingEnd) << c.databaseFov;
    }
}

TEST(CameraController, RotationStartsFromTheCurrentAnglesWithYawAbove180TakenNegative) {
    FlowScene scene;
    CameraController* camera = AddCamera();
    camera->Euler({55.0f, 350.0f, 0.0f});
    camera->StartCoroutine(camera->DoRotate({55.0f, 10.0f, 0.0f}, 1.0f, Ease::Linear));
    scene.runner.AdvanceSeconds(0.5f);
    // From -10 to 10 the short way, not from 350 down to 10.
    const float yaw = camera->Euler().y;
    // Halfway from -10 to 10 is yaw 0, which may read as slightly above 0 or just under 360, so
    // both sides are accepted. Going from 350 down to 10 would show about 180.
    EXPECT_TRUE(yaw < 2.0f || yaw > 358.0f) << yaw;
    scene.runner.AdvanceSeconds(0.6f);
    EXPECT_NEAR(camera->Euler().y, 10.0f, 1e-3f);
}
