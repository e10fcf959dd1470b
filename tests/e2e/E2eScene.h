#pragma once
// The real game scene, headless, driven by pointer events in screen pixels as a player's finger would: a
// press on a car's screen position and an 80 px drag. Content comes from the shipped folder or from a small
// folder a test writes (ContentFolder).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "platform/ScriptedHost.h"
#include "puzzle/MovableController.h"
#include "scenes/GameScene.h"

namespace e2e {

// The clock at one o'clock UTC on day `day` since 1970: a run that starts then stays on that day.
inline constexpr std::int64_t OneOClockOnDay(std::int64_t day) { return day * 86400 + 3600; }

inline std::string ShippedContent() { return std::string(LOTESCAPE_SOURCE_DIR) + "/content"; }

// A content folder of its own in the temporary directory, removed with the object: the shipped tuning and a
// level database written by the test.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotescape-e2e-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(path_ + "/levels");
        std::filesystem::copy(ShippedContent() + "/tuning", path_ + "/tuning");
    }
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(path_ + "/" + relative) << text;
    }
    // The level file under levels/ and a database (see Database) whose every group holds it.
    void WriteOnlyLevel(const std::string& name, const std::string& level) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A level database of the shipped catalogues with four main groups and one challenge group, each holding the
// one level file.
inline std::string Database(const std::string& level) {
    const std::string group = "{\"levels\":[\"" + level + "\"]}";
    return R"({
  "movableObjects": [
    {"name":"Movable3x5","shopIndex":0,"fieldElement":{"size":{"x":3,"y":5}}},
    {"name":"Movable3x6","shopIndex":1,"fieldElement":{"size":{"x":3,"y":6}}},
    {"name":"Movable3x9","shopIndex":2,"fieldElement":{"size":{"x":3,"y":9}}}
  ],
  "obstacles": [{"name":"Bollard3x1","shopIndex":0,"fieldElement":{"size":{"x":3,"y":1}}}],
  "movements": [],
  "cameraFOVs": [50, 40, 40, 50],
  "LevelTap": [)" +
           group + "," + group + "," + group + "," + group + R"(],
  "ChallengeLevelTap": [)" +
           group + "]}";
}

inline void ContentFolder::WriteOnlyLevel(const std::string& name, const std::string& level) const {
    Write("levels/" + name, level);
    Write("levels/database.json", Database(name));
}

// A car of a level file: its element in Database's catalogue (0: 3 x 5, 1: 3 x 6, 2: 3 x 9), its cell and the
// angle of its nose (0 up, 90 right, 180 down).
struct LevelCar {
    int element, x, y, angle;
};

// A level file of that many cells with ten steps and two minutes on the clock.
inline std::string LevelFile(int width, int height, const std::vector<LevelCar>& cars) {
    std::string movables;
    for (const LevelCar& car : cars)
        movables += std::string(movables.empty() ? "" : ",") + R"({"element":)" + std::to_string(car.element) +
                    R"(,"position":{"x":)" + std::to_string(car.x) + R"(,"y":)" + std::to_string(car.y) +
                    R"(},"angle":)" + std::to_string(car.angle) + "}";
    return R"({"size":{"x":)" + std::to_string(width) + R"(,"y":)" + std::to_string(height) +
           R"(},"maxStepRemain":10,"maxTimeCountDown":120,"movableObjects":[)" + movables + "]}";
}

struct GameSceneRun {
    // The host grants every video unless the test brings its own.
    explicit GameSceneRun(const std::string& folder,
                          std::shared_ptr<NativeHost> host = std::make_shared<ScriptedHost>(true)) {
        Build(folder, std::move(host));
    }
    // With the runner's seed and screen size in pixels of the test's choosing.
    struct Runner {
        std::uint32_t seed = 1;
        int width = 750;
        int height = 1670;
    };
    GameSceneRun(const std::string& folder, Runner settings)
        : runner(settings.seed, settings.width, settings.height) {
        Build(folder, std::make_shared<ScriptedHost>(true));
    }

    template <typename Predicate>
    bool AdvanceUntil(Predicate predicate, float seconds) {
        return runner.AdvanceUntil(predicate, static_cast<int>(seconds * 60.0f));
    }

    // The car's roof centre on the screen.
    static Vector2 ScreenOf(const MovableController& car) {
        const Vector3 p = CameraController::MainCamera->WorldToScreenPoint(car.Position() + Vector3(0, 1.0f, 0));
        return {p.x, p.y};
    }

    // Press on the car and drag 80 px toward the screen direction of a world axis (+x right, +z up).
    void DragCar(const MovableController& car, Vector3 worldDirection) {
        const Vector2 from = ScreenOf(car);
        runner.Drag(from, from + Vector2(worldDirection.x, worldDirection.z) * 80.0f, 6);
    }

    HeadlessRunner runner;
    bool built = false;

private:
    void Build(const std::string& folder, std::shared_ptr<NativeHost> host) {
        GameSceneOptions options;
        options.dataFolder = folder;
        options.host = std::move(host);
        built = GameScene::Build(options);
    }
};

}  // namespace e2e
