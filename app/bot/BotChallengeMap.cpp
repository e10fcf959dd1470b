/*
 * Finds the challenge map's cells by walking its live scene objects, drives the map through the
 * pointer it is handed, and reads the tutorials' state for the bot's moves. StartFromCell chains
 * the steps: tap the home button, swipe until the target page is the one the strip heads for, wait
 * for rest, tap the cell, wait for the level. The cell and window lookups are made afresh on each
 * use, because the map builds cells as it comes near their page. The tutorial functions at the end
 * tap nothing; they report the asked swipe or reorder a plan.
 */
#include "bot/BotChallengeMap.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "progression/TutorialController.h"
#include "progression/TutorialManager.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "screens/ChallengeUI.h"
#include "screens/GameUIController.h"
#include "screens/UIController.h"

namespace BotChallengeMap {

namespace {

// Of the page window's width (one page): more than half a page at the strip's 80 % follow, on any screen.
constexpr float kSwipeShare = 0.7f;

// Corners 0 and 2 are diagonal opposites, so their midpoint is the centre. The object must carry a
// RectTransform, and its world corners are used directly as pointer coordinates.
Vector2 ScreenCentre(GameObject& object) {
    const auto corners = object.GetComponent<RectTransform>()->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

// A cell's place among the strip's children is its level number. Null means that there is no map
// or strip, or that the strip does not hold that many cells yet.
Transform* CellOf(int level) {
    ChallengeUI* map = ChallengeUI::Instance();
    GameObject* strip = map ? map->GetWidgetObject(map->CheckFrame) : nullptr;
    if (!strip || level >= strip->transform().childCount()) return nullptr;
    return strip->transform().GetChild(level);
}

// The drag area: the strip's parent.
GameObject* Window() {
    // The window is reached upward from cell 0, so it is null until the strip has its first cell.
    Transform* cell = CellOf(0);
    Transform* strip = cell ? cell->parent() : nullptr;
    return strip && strip->parent() ? &strip->parent()->gameObject() : nullptr;
}

bool OnVisiblePage(int level) {
    Transform* cell = CellOf(level);
    GameObject* window = Window();
    if (!cell || !window) return false;
    // The centre decides: a cell cut by the window's edge still counts while its centre is
    // strictly inside. Height is not looked at.
    const float x = ScreenCentre(cell->gameObject()).x;
    const auto corners = window->GetComponent<RectTransform>()->GetWorldCorners();
    return x > corners[0].x && x < corners[2].x;
}

bool StripAtRest(ChallengeUI& map) {
    GameObject* strip = map.GetWidgetObject(map.CheckFrame);
    // At rest means less than half a unit from the position the strip is heading for. A tap aimed
    // earlier could land beside a cell that is still sliding.
    return strip &&
           std::abs(strip->GetComponent<RectTransform>()->anchoredPosition().x - map.CheckPagesPos.x) < 0.5f;
}

}  // namespace

std::optional<Vector2> ChallengeButtonCentre() {
    const GameUIController* home = UIController::GameUI();
    if (!home || !home->challengeButton || !home->challengeButton->gameObject().activeInHierarchy())
        return std::nullopt;
    return ScreenCentre(home->challengeButton->gameObject());
}

std::vector<ShownCell> ShownCells() {
    ChallengeUI* map = ChallengeUI::Instance();
    std::vector<ShownCell> cells;
    if (!map || !map->IsShowPanel()) return cells;
    const int count = GameController::LevelDatabase().ChallengeLevelsCount();
    // Stops at the first level without a cell, so cells not built yet are left out rather than
    // dereferenced.
    for (int level = 0; level < count && CellOf(level); ++level)
        if (OnVisiblePage(level)) cells.push_back({level, ScreenCentre(CellOf(level)->gameObject())});
    return cells;
}

bool StartFromCell(int level, const Pointer& pointer) {
    ChallengeUI* map = ChallengeUI::Instance();
    const auto button = ChallengeButtonCentre();
    if (!button || !map) return false;
    if (!pointer.tap(*button)) return false;
    if (!pointer.waitFor([map] { return map->IsShowPanel(); }, 3.0f, "the challenge map did not open"))
        return false;
    // One swipe a page toward the cell's page; the map builds the cells of the pages it comes near.
    const int target = level / ChallengeUI::kCellsPerPage;
    // The bound of one swipe more than there are pages ends the loop if swipes have no effect; the
    // page check after it then turns that into a failure.
    for (int swipes = 0; swipes <= ChallengeUI::PageCount(); ++swipes) {
        // Worked out from where the strip is heading, not from where it is now, so it already
        // names the new page while the strip slides.
        const int page = ChallengeUI::PageAt(map->CheckPagesPos.x, ChallengeUI::PageCount());
        if (page == target) break;
        const auto corners = Window()->GetComponent<RectTransform>()->GetWorldCorners();
        const Vector2 centre = ScreenCentre(*Window());
        // In a window 1000 px wide the finger travels 700 px and the strip follows by 560 px, past
        // the half page at 500.
        const float swipe = kSwipeShare * (corners[2].x - corners[0].x);
        // A later page lies to the right, so the finger goes left to bring it in.
        if (!pointer.drag(centre, centre + Vector2(page < target ? -swipe : swipe, 0.0f))) return false;
        if (!pointer.waitFor([map] { return StripAtRest(*map); }, 1.0f, "the challenge strip did not settle"))
            return false;
    }
    // Also guards the tap below: past this point the cell is known to exist.
    if (!OnVisiblePage(level)) return false;
    // If the map opened on the right page, the loop left before its own wait, so the strip may
    // still be moving here.
    if (!pointer.waitFor([map] { return StripAtRest(*map); }, 1.0f, "the challenge strip did not settle"))
        return false;
    if (!pointer.tap(ScreenCentre(CellOf(level)->gameObject()))) return false;
    return pointer.waitFor(
        [level] {
            // The type is checked along with the number, since a main level can have the same id.
            return GameController::isGameStage && GameController::levelType == LevelType::challenge &&
                   GameController::CurrentLevelId() == level;
        },
        3.0f, "challenge " + std::to_string(level) + " did not start from its cell");
}

bool FrozenByTutorial(const MovableController& car) { return !car.IsInteractable; }

std::optional<TutorialSwipe> CurrentTutorialSwipe() {
    // The step id can lie outside the list, below zero or past its end, and then no swipe is asked
    // for.
    if (!TutorialController::Active || TutorialController::CurrentStepId < 0 ||
        TutorialController::CurrentStepId >= static_cast<int>(TutorialController::steps.size()))
        return std::nullopt;
    const TutorialController::Step& step =
        TutorialController::steps[static_cast<std::size_t>(TutorialController::CurrentStepId)];
    const auto& cars = LevelObjectsSpawner::movables;
    const auto at = std::find(cars.begin(), cars.end(), step.car);
    // A step whose car is not on the table gives no swipe, so a returned index is valid in the
    // spawner's list.
    if (at == cars.end()) return std::nullopt;
    Vector3 direction{0.0f};
    switch (step.direction) {
        case SwipeDirection::Left:
            direction = {-1, 0, 0};
            break;
        case SwipeDirection::Right:
            direction = {1, 0, 0};
            break;
        case SwipeDirection::Top:
            direction = {0, 0, 1};
            break;
        case SwipeDirection::Down:
            direction = {0, 0, -1};
            break;
    }
    return TutorialSwipe{step.car, static_cast<int>(at - cars.begin()), direction};
}

void PutTutorialCarFirst(std::vector<SolverStep>& plan, const std::vector<MovableController*>& cars) {
    const TutorialManager* tutorial = TutorialManager::Instance();
    const MovableController* bright = tutorial ? tutorial->TutorialCar() : nullptr;
    if (!bright) return;
    // Steps with a car index outside the list are passed over before the lookup.
    const auto first = std::find_if(plan.begin(), plan.end(), [&](const SolverStep& step) {
        return step.car >= 0 && step.car < static_cast<int>(cars.size()) &&
               cars[static_cast<std::size_t>(step.car)] == bright;
    });
    // One step moves and the others keep their order: cars 3, 1, 2, 1 with car 2 bright become 2,
    // 3, 1, 1.
    if (first != plan.end()) std::rotate(plan.begin(), first, first + 1);
}

}  // namespace BotChallengeMap
