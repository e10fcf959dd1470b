#pragma once
// How the bot plays as a new player around the puzzle: it opens each challenge level from its cell on the
// challenge map (swiping to the cell's page first), and on main level 0 it follows the drag-car tutorial by
// moving the bright car first, and in a swipe tutorial it swipes each step as the step asks. It acts only through
// the pointer the bot hands it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "levelkit/Solver.h"

class MovableController;

namespace BotChallengeMap {

struct Pointer {
    std::function<bool(Vector2)> tap;
    std::function<bool(Vector2, Vector2)> drag;
    // Frames until the condition holds or the seconds run out; false on a timeout.
    std::function<bool(const std::function<bool()>&, float, const std::string&)> waitFor;
};

// The home screen's challenge button on the screen, while the home screen shows it.
std::optional<Vector2> ChallengeButtonCentre();

// The cells of the page the challenge map shows, with their screen centres; empty while the map is closed.
struct ShownCell {
    int level = 0;
    Vector2 centre{0.0f};
};
std::vector<ShownCell> ShownCells();

// From the home screen: the challenge button, a swipe when the cell is on the other page, the cell. False
// (with the reason left by waitFor) when the level did not start.
bool StartFromCell(int level, const Pointer& pointer);

// While the drag-car tutorial runs, only its car moves: its first step of the plan goes first.
void PutTutorialCarFirst(std::vector<SolverStep>& plan, const std::vector<MovableController*>& cars);
// A car a tutorial keeps grey waits until the tutorial lets it go.
bool FrozenByTutorial(const MovableController& car);

// The swipe a running swipe tutorial asks for: its car, the car's index, and the finger's way on the screen
// as a ground direction (x right, z up), as the bot drags.
struct TutorialSwipe {
    MovableController* car = nullptr;
    int index = 0;
    Vector3 direction{0.0f};
};
std::optional<TutorialSwipe> CurrentTutorialSwipe();

}  // namespace BotChallengeMap
