#ifdef __EMSCRIPTEN__

#include "WebQuery.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "bot/BotChallengeMap.h"
#include "bot/ParkedCars.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "layouts/ScreenPoint.h"
#include "levelkit/EndlessLevels.h"
#include "levelkit/Hint.h"
#include "levelkit/Solver.h"
#include "props/GameStatesUI.h"
#include "props/LevelHint.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"

namespace {

nlohmann::json Point(Vector2 at) { return {{"x", at.x}, {"y", at.y}}; }

// A car's roof on the screen and the screen direction of `direction` (+x right, +z up).
nlohmann::json CarMove(const Camera& camera, const MovableController& car, Vector3 direction) {
    const Vector3 roof = camera.WorldToScreenPoint(car.Position() + Vector3(0, 1.0f, 0));
    return {{"x", roof.x}, {"y", roof.y}, {"dx", direction.x}, {"dy", direction.z}};
}

nlohmann::json NextMove() {
    const Level* level = LevelController::CurrentLevel;
    const Camera* camera = UITouchHandler::GameCamera();
    if (!level || LevelController::isFinish || !camera) return nullptr;
    const auto& cars = LevelObjectsSpawner::movables;
    if (std::any_of(cars.begin(), cars.end(), [](const MovableController* car) { return car && InFlight(*car); }))
        return nullptr;
    const auto parked = ReadParkedBoard(*level);
    if (!parked || parked->cars.empty()) return nullptr;
    Solver solver;
    SolveReport solved = solver.Solve(parked->board);
    if (!solved.solved || solved.plan.empty()) return nullptr;
    BotChallengeMap::PutTutorialCarFirst(solved.plan, parked->cars);
    const SolverStep& step = solved.plan.front();
    const MovableController& car = *parked->cars[static_cast<std::size_t>(step.car)];
    return CarMove(*camera, car, AxisOf(car) * (step.move == Move::Forward ? 1.0f : -1.0f));
}

// A car the drag-car tutorial keeps grey, to drag along its axis; null when none is.
nlohmann::json FrozenCar() {
    const Camera* camera = UITouchHandler::GameCamera();
    if (!camera || !LevelController::CurrentLevel) return nullptr;
    for (const MovableController* car : LevelObjectsSpawner::movables)
        if (car && Parked(*car) && BotChallengeMap::FrozenByTutorial(*car))
            return CarMove(*camera, *car, AxisOf(*car));
    return nullptr;
}

nlohmann::json ChallengeMap() {
    nlohmann::json cells = nlohmann::json::array();
    for (const BotChallengeMap::ShownCell& cell : BotChallengeMap::ShownCells())
        cells.push_back({{"level", cell.level}, {"x", cell.centre.x}, {"y", cell.centre.y}});
    const auto button = BotChallengeMap::ChallengeButtonCentre();
    return {{"button", button ? Point(*button) : nullptr}, {"cells", cells}};
}

// The hint button, and the car a bought hint shows with the way to drag it.
nlohmann::json HintState() {
    const auto button = ScreenPoint::CentreOf("HintButton_N");
    const LevelHint* hint =
        GameStatesUI::Instance() ? GameStatesUI::Instance()->gameObject().GetComponent<LevelHint>() : nullptr;
    const Camera* camera = UITouchHandler::GameCamera();
    const MovableController* car = hint ? hint->HintedCar() : nullptr;
    return {{"button", button ? Point(*button) : nullptr},
            {"car", car && camera ? CarMove(*camera, *car, hint->HintedDirection()) : nullptr}};
}

std::string State() {
    const nlohmann::json state = {
        {"coins", GameController::CoinsCount()},
        {"levelType", GameController::levelType == LevelType::main ? "main" : "challenge"},
        {"level", GameController::CurrentLevelId()},
        {"won", LevelController::isFinish},
        {"move", NextMove()},
        {"frozen", FrozenCar()},
        {"challengeMap", ChallengeMap()},
        {"hint", HintState()},
        {"countdown", GameController::CurTimeCountDown()},
        {"music", AudioPlayer::music() ? nlohmann::json(AudioPlayer::music()->name) : nlohmann::json(nullptr)},
        {"musicGain", AudioPlayer::musicGain()},
        {"audioPaused", AudioPlayer::paused()},
        {"cars", LevelObjectsSpawner::movables.size()},
    };
    return state.dump();
}

}  // namespace

// The page reads the text before the next call replaces it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lotescape_query() {
    // Static, so the pointer handed to the page stays valid after the return.
    static std::string text;
    text = State();
    return text.c_str();
}

// The record hash of generated challenge level n as this build makes it, in hex (`levelgen hash` prints the
// native one), so a browser test can hold the two builds to the same bytes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lotescape_challenge_hash(int n) {
    static std::string text;
    const LevelDatabase& database = GameController::LevelDatabase();
    const auto level = EndlessLevels::Make(n, database);
    char hex[32];
    std::snprintf(
        hex, sizeof hex, "%016llx",
        level ? static_cast<unsigned long long>(EndlessLevels::RecordHash(level->level, database)) : 0ull);
    text = hex;
    return text.c_str();
}

// Milliseconds the hint's solve takes on the largest authored challenge level, the mean of `runs`.
extern "C" EMSCRIPTEN_KEEPALIVE double lotescape_time_hint(int runs) {
    const LevelDatabase& database = GameController::LevelDatabase();
    if (database.ChallengeLevelTap.empty() || runs < 1) return -1.0;
    const auto board = Board::FromLevel(database.ChallengeLevelTap.back().levels.front());
    if (!board) return -1.0;
    Solver solver;
    const double start = emscripten_get_now();
    for (int i = 0; i < runs; ++i) Hints::Find(*board, solver);
    return (emscripten_get_now() - start) / runs;
}

// (EM_JS bodies are C tokens turned to text: an arrow function's "=>" would come out as "= >".)
EM_JS(void, le_install_query, (), {
    Module["lotescapeQuery"] = function() { return JSON.parse(UTF8ToString(_lotescape_query())); };
    Module["lotescapeChallengeHash"] = function(n) { return UTF8ToString(_lotescape_challenge_hash(n)); };
    Module["lotescapeTimeHint"] = function(runs) { return _lotescape_time_hint(runs); };
});

void WebQuery::Install() { le_install_query(); }

#endif
