/*
 * Answers a page script's question about the running game with one piece of JSON, in browser
 * builds only. The function put on the page calls the exported C function, which gathers the
 * state, has the solver plan from the parked cars, and hands back text that the page parses into
 * an object.
 */
#ifdef __EMSCRIPTEN__

#include "WebQuery.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "ParkedCars.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "levelkit/Solver.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/UITouchHandler.h"

namespace {

nlohmann::json NextMove() {
    const Level* level = LevelController::CurrentLevel;
    const Camera* camera = UITouchHandler::GameCamera();
    if (!level || LevelController::isFinish || !camera) return nullptr;
    const auto& cars = LevelObjectsSpawner::movables;
    // The board is read from cars at rest, so a single car in flight makes the whole answer null.
    if (std::any_of(cars.begin(), cars.end(), [](const MovableController* car) { return car && InFlight(*car); }))
        return nullptr;
    const auto parked = ReadParkedBoard(*level);
    if (!parked || parked->cars.empty()) return nullptr;
    Solver solver;
    const SolveReport solved = solver.Solve(parked->board);
    if (!solved.solved || solved.plan.empty()) return nullptr;
    const SolverStep& step = solved.plan.front();
    // The step's car number is used directly as an index into parked->cars, so that list must keep
    // the order of the cars on the board.
    const MovableController& car = *parked->cars[static_cast<std::size_t>(step.car)];
    const Vector3 direction = AxisOf(car) * (step.move == Move::Forward ? 1.0f : -1.0f);
    const Vector3 roof = camera->WorldToScreenPoint(car.Position() + Vector3(0, 1.0f, 0));
    // Ground z goes out as screen dy: a car whose axis is (0, 0, 1) gives dy 1 for Forward and -1
    // otherwise.
    return {{"x", roof.x}, {"y", roof.y}, {"dx", direction.x}, {"dy", direction.z}};
}

std::string State() {
    const nlohmann::json state = {
        {"coins", GameController::CoinsCount()},
        {"levelType", GameController::levelType == LevelType::main ? "main" : "challenge"},
        {"level", GameController::CurrentLevelId()},
        {"won", LevelController::isFinish},
        {"move", NextMove()},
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

// (EM_JS bodies are C tokens turned to text: an arrow function's "=>" would come out as "= >".)
EM_JS(void, le_install_query, (), {
    Module["lotescapeQuery"] = function() { return JSON.parse(UTF8ToString(_lotescape_query())); };
});

void WebQuery::Install() { le_install_query(); }

#endif
