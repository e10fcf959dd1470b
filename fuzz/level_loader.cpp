// Fuzzes the level loader with hostile level and database files. Beyond "never crash", it checks what the
// loader promises to the rest of the game: a level it accepts has cars and numbers within the loader's bounds,
// every record sits on free whole cells inside the lot (so the board builds), it survives a write and re-read
// unchanged, and the solver can take it.
//
// The first byte picks the file kind: even for a level file, odd for a database file whose level names all
// read the rest of the input again (plus "ok.json", a valid level).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/Board.h"
#include "levelkit/Solver.h"

namespace {

constexpr const char* kCatalogues = R"({
  "movableObjects": [
    {"shopIndex": 0, "fieldElement": {"size": {"x": 3, "y": 5}}},
    {"shopIndex": 1, "fieldElement": {"size": {"x": 3, "y": 6}}},
    {"shopIndex": 2, "fieldElement": {"size": {"x": 3, "y": 9}}}
  ],
  "obstacles": [
    {"shopIndex": 0, "fieldElement": {"size": {"x": 3, "y": 1}}},
    {"shopIndex": 2, "fieldElement": {"size": {"x": 1, "y": 1}}},
    {"shopIndex": 3, "fieldElement": {"size": {"x": 2, "y": 2}}},
    {"shopIndex": 6, "fieldElement": {"size": {"x": 3, "y": 1}}, "isMoving": true}
  ],
  "movements": [{"shopIndex": 0, "fieldElement": {"size": {"x": 1, "y": 1}}}]
})";

constexpr const char* kValidLevel =
    R"({"size": {"x": 9, "y": 12}, "movableObjects": [{"element": 0, "position": {"x": 0, "y": 0}}]})";

const LevelDatabase& Catalogues() {
    static const LevelDatabase db = [] {
        Log::SetConsoleEnabled(false);
        auto parsed = LevelLoader::ParseCatalogues(kCatalogues, "catalogue.json");
        if (!parsed) std::abort();
        return *parsed;
    }();
    return db;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

bool Within(float value, float minimum, float maximum) { return value >= minimum && value <= maximum; }

// `db` holds the definitions the level refers to.
void CheckLevel(const Level& level, const LevelDatabase& db) {
    Require(!level.movableObjects.empty());
    for (float scale : {level.movableScale, level.obstacleScale, level.movementScale})
        Require(Within(scale, LevelLoader::kMinScale, LevelLoader::kMaxScale));
    Require(level.maxTimeCountDown > 0.0f && level.maxTimeCountDown <= LevelLoader::kMaxCountDown);
    Require(level.maxStepRemain >= 1 && level.maxStepRemain <= LevelLoader::kMaxStepLimit);
    for (int i = 0; i < 3; ++i)
        Require(Within(level.camarePos[i], -LevelLoader::kMaxDistance, LevelLoader::kMaxDistance) &&
                Within(level.camareAngle[i], -LevelLoader::kMaxAngle, LevelLoader::kMaxAngle));
    const auto board = Board::FromLevel(level);
    Require(board.has_value());
    Require(board->CarCount() == static_cast<int>(level.movableObjects.size()));
    Solver solver;
    const SolveReport report = solver.Solve(*board, {2, 200});
    Require(!report.solved || report.steps >= report.cars);

    const std::string written = LevelLoader::LevelToJson(level, db).dump();
    const auto again = LevelLoader::ParseLevel(written, "rewritten.json", db);
    Require(again.has_value());
    Require(LevelLoader::LevelToJson(*again, db).dump() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelDatabase& db = Catalogues();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (const auto level = LevelLoader::ParseLevel(text, "fuzz.json", db)) CheckLevel(*level, db);
        return 0;
    }
    const LevelFileReader reader = [text](const std::string& name, std::string&) -> std::optional<std::string> {
        return name == "ok.json" ? std::string(kValidLevel) : std::string(text);
    };
    if (const auto database = LevelLoader::ParseDatabase(text, "fuzz-database.json", reader)) {
        Require(database->LevelsCount() >= LevelLoader::kMainGroupsRequired);
        for (const LevelTap& group : database->LevelTap) {
            Require(!group.levels.empty());
            for (const Level& level : group.levels) CheckLevel(level, *database);
        }
    }
    return 0;
}
