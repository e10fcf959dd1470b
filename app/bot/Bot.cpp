/*
 * Plays the game through its own screens with taps and drags, from the first scene through the
 * main levels to the challenge levels, and reports how each one went. Run moves between screens
 * and hands each level to Play, which reads the parked cars, asks the solver for a plan and drives
 * one car after another. Waiting, tapping and dragging here all go through Step, which keeps the
 * frame budget, the caller's frame hooks and the count of still camera frames. A failure is
 * written to the shared report, and false then travels back up to Run, which ends the run.
 */
#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "bot/BotChallengeMap.h"
#include "bot/BotFirstScene.h"
#include "bot/BotPage.h"
#include "bot/BotProps.h"
#include "bot/ParkedCars.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "flow/GameController.h"
#include "layouts/ScreenPoint.h"
#include "level/Level.h"
#include "levelkit/Solver.h"
#include "progression/LoseGameUI.h"
#include "progression/StrengthUI.h"
#include "progression/WinGameUI.h"
#include "props/GameStatesUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/UITouchHandler.h"
#include "ui/UIManager.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Beyond the lot's edge a leaving car's body reaches its length and the turn onto the road.
constexpr float kExitMargin = 4.0f;
// Past the lot's corner by this much and its own length, a car on its road is out of every give-way test
// (their reach is half the two lengths and 10).
constexpr float kRoadClearance = 15.0f;

// Waits are counted in frames of a 60th of a second, not by a clock. Rounding up means that even
// 0.01 s waits one frame.
int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * kFramesPerSecond)); }

const char* TypeName(LevelType type) { return type == LevelType::main ? "main" : "challenge"; }

// A box on the ground: world x and z ranges.
struct GroundBox {
    float minX, minZ, maxX, maxZ;
    // The comparisons are strict, so boxes that only share an edge do not overlap and neighbouring
    // cars can pass side by side.
    bool Overlaps(const GroundBox& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

GroundBox Body(const MovableController& car) {
    const Vector3 p = car.Position();
    const BoxCollider* collider = car.gameObject().GetComponent<BoxCollider>();
    // Half extents for a car without a collider, which stands for a body of 3 × 5 cells.
    Vector2 half = collider ? Vector2(collider->size().x, collider->size().z) * 0.5f : Vector2(1.5f, 2.5f);
    // The collider's size is in the car's own frame, so a quarter turn swaps the sides: a 3 × 5
    // car at 90 degrees covers 5 along x and 3 along z, while at 180 it keeps 3 × 5.
    if (NormalAngle(car.Data.angle) % 180 != 0) std::swap(half.x, half.y);
    return {p.x - half.x, p.z - half.y, p.x + half.x, p.z + half.y};
}

// The ground a car covers from where it stands to beyond the lot's edge in the direction it drives.
GroundBox Sweep(const MovableController& car, Vector3 direction, Vector2 lot) {
    GroundBox box = Body(car);
    const float reach = car.Length() + kExitMargin;
    // Only the side the car drives toward is stretched, the other three stay at its body. In a lot
    // 10 wide, a car of length 5 going toward +x reaches x = 10 + 5 + 4 = 19, and toward −x it
    // reaches −9.
    if (direction.x > 0.5f) box.maxX = lot.x + reach;
    if (direction.x < -0.5f) box.minX = -reach;
    if (direction.z > 0.5f) box.maxZ = lot.y + reach;
    if (direction.z < -0.5f) box.minZ = -reach;
    return box;
}

UITouchHandler* TouchHandler() {
    GameObject* surface = GameObject::Find("TouchSurface");
    return surface ? surface->GetComponent<UITouchHandler>() : nullptr;
}

bool OnScreen(Vector2 p) {
    return p.x > 2.0f && p.y > 2.0f && p.x < Screen::width() - 2.0f && p.y < Screen::height() - 2.0f;
}

// A point the board's surface takes (no button above it).
bool ReachesBoard(Vector2 p) {
    GameObject* top = EventSystem::RaycastTopmost(p);
    return top && top->GetComponent<UITouchHandler>();
}

}  // namespace

// The state of one run. The runner and the report are held by reference and must outlive it, and
// the callbacks it gives out capture its address, so it must stay where it was created.
struct Bot::Impl {
    Impl(HeadlessRunner& r, BotOptions o, BotReport& rep) : runner(r), options(std::move(o)), report(rep) {
        if (options.props) props = std::make_unique<BotProps>(Hands());
    }

    HeadlessRunner& runner;
    BotOptions options;
    BotReport& report;
    Solver solver;
    Vector3 lastCamera{0.0f};
    // Frames in a row in which the game camera has not moved. Step keeps the count, and Playable
    // asks for at least two before a level is played.
    int cameraStill = 0;
    std::unique_ptr<BotProps> props;

    // Lends the props code the bot's own actions, so its frames count toward the same budget and
    // its failures land in the same report. Its drives carry no plan index, hence the −1, which
    // then appears as "car -1" in a failure.
    BotHands Hands() {
        BotHands h;
        h.step = [this] { return Step(); };
        h.tap = [this](Vector2 p) { return Tap(p); };
        h.drive = [this](MovableController& car, Vector3 direction) { return Drive(car, direction, -1); };
        h.centreOf = [](GameObject* widget) { return ScreenPoint::CentreOf(widget); };
        h.pressPoint = [this](const MovableController& car) { return PressPoint(car, 0); };
        h.shot = [this](const std::string& name) { Shot(name); };
        h.print = [this](const std::string& line) { Print(line); };
        h.fail = [this](const std::string& why) { return Fail(why); };
        return h;
    }

    void Print(const std::string& line) const {
        if (options.print)
            options.print(line);
        else
            Log::Info(line);
    }

    bool Fail(const std::string& why) {
        // The first reason stays, because later ones tend to follow from it. The result is false
        // in every case, so callers can return the call directly.
        if (report.failure.empty()) report.failure = why;
        return false;
    }

    void Note(const std::string& note) {
        if (std::find(report.notes.begin(), report.notes.end(), note) == report.notes.end()) {
            report.notes.push_back(note);
            Print("note: " + note);
        }
    }

    // One frame; false once the run's frame budget is spent.
    bool Step() {
        // Tested before the frame runs: with a limit of 100, the call made after 100 frames fails
        // without running another. Zero or less means no limit.
        if (options.frameLimit > 0 && runner.framesRun() >= options.frameLimit)
            return Fail("frame limit of " + std::to_string(options.frameLimit) + " frames reached");
        BotPage::AwaitAnimationFrame();
        if (options.beforeFrame) options.beforeFrame();
        runner.AdvanceFrames(1);
        if (options.afterFrame) options.afterFrame();
        if (const Camera* camera = UITouchHandler::GameCamera()) {
            const Vector3 p = camera->transform().position();
            // Any real movement starts the count again from zero. Without a game camera the block
            // is skipped and the count stays as it was.
            cameraStill = glm::length(p - lastCamera) < 1e-4f ? cameraStill + 1 : 0;
            lastCamera = p;
        }
        return true;
    }

    // A picture at the end of the next frame, when the run keeps them.
    void Shot(const std::string& name) const {
        if (!options.shots.empty()) Screenshot::Capture(options.shots + "/" + name + ".png");
    }

    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one that comes true on the final frame still counts. When Step
    // fails, its reason stands and no stall is reported.
    template <typename Predicate>
    bool WaitFor(Predicate predicate, float seconds, const std::string& what) {
        for (int i = FramesFor(seconds); i > 0; --i) {
            if (predicate()) return true;
            if (!Step()) return false;
        }
        return predicate() || Fail("stalled: " + what);
    }

    // Press and release fall in separate frames, so the game sees the pointer held for one frame.
    // True says only that both frames ran, not that anything answered; callers check the effect
    // themselves.
    bool Tap(Vector2 p) {
        runner.PointerDown(p);
        if (!Step()) return false;
        runner.PointerUp(p);
        return Step();
    }

    bool Drag(Vector2 from, Vector2 to) {
        runner.PointerDown(from);
        if (!Step()) return false;
        // Equal moves, one a frame. The last has i = kDragFrames and lands exactly on the target,
        // before the release in a frame of its own.
        for (int i = 1; i <= kDragFrames; ++i) {
            runner.PointerMove(from + (to - from) * (static_cast<float>(i) / kDragFrames));
            if (!Step()) return false;
        }
        runner.PointerUp(to);
        return Step();
    }

    // The map code taps, drags and waits through these, so its frames pass through Step like the
    // others.
    BotChallengeMap::Pointer MapPointer() {
        return {[this](Vector2 p) { return Tap(p); }, [this](Vector2 from, Vector2 to) { return Drag(from, to); },
                [this](const std::function<bool()>& condition, float seconds, const std::string& what) {
                    return WaitFor(condition, seconds, what);
                }};
    }

    // ---- screens ------------------------------------------------------------------------------------------

    // Centre of a shown button of a panel, by its widget name.
    std::optional<Vector2> ButtonAt(const std::string& panel, const std::string& widget) const {
        UIManager* manager = UIManager::Instance();
        return ScreenPoint::CentreOf(manager ? manager->GetWidgetObject(panel, widget) : nullptr);
    }

    // All six conditions must hold in the same frame. StartStageBlocker names them one by one.
    static bool StartStageReady() {
        const UITouchHandler* handler = TouchHandler();
        return GameController::StartStage && GameController::isActive &&
               LevelObjectsSpawner::CheckLevelIsFinish() && UITouchHandler::Enabled && handler &&
               handler->isActive;
    }

    // Tests the same conditions as StartStageReady and names the first that fails. A condition
    // added there needs a line here too, or a stall on it is reported as "unknown".
    static std::string StartStageBlocker() {
        const UITouchHandler* handler = TouchHandler();
        if (!handler) return "there is no touch surface";
        if (!GameController::StartStage) return "the start stage never came";
        if (!GameController::isActive) return "the game controller does not take a start (isActive false)";
        if (!LevelObjectsSpawner::CheckLevelIsFinish()) return "the table is not clear";
        if (!handler->isActive) return "the touch handler is still in its start delay";
        if (!UITouchHandler::Enabled) return "the touch handler's Enabled switch stays off";
        return "unknown";
    }

    bool WaitForStartStage() {
        for (int i = FramesFor(30.0f); i > 0; --i) {
            if (StartStageReady()) return true;
            if (!Step()) return false;
        }
        return StartStageReady() || Fail("stalled before the start stage: " + StartStageBlocker());
    }

    // Stamina for `starts` level starts: the stamina bar's video button (+5 each), as a player would press
    // it.
    bool EnsureStamina(int starts) {
        StrengthUI* stamina = StrengthUI::Instance();
        if (!stamina) return Fail("there is no stamina panel");
        // Each useful press adds at least one, so `starts` presses are enough at worst. With none
        // left and two needed, one press worth 5 ends the loop.
        for (int presses = 0; stamina->curStrength < starts && presses < starts; ++presses) {
            const int before = stamina->curStrength;
            const auto button = ButtonAt("StrengthUI", "RestoreStrengthByWatchADButton_N");
            if (button && !Tap(*button)) return false;
            // The gain may come some frames after the tap, so it gets up to ten. If nothing has
            // changed by then, more presses are pointless and the loop ends.
            for (int i = 0; i < 10 && stamina->curStrength == before; ++i)
                if (!Step()) return false;
            if (stamina->curStrength == before) break;
        }
        return stamina->curStrength >= starts ||
               Fail("stamina ran out after " + std::to_string(report.levels.size()) +
                    " levels and the stamina bar's video button gives none");
    }

    static bool WinScreenShown() {
        const WinGameUI* win = WinGameUI::Instance();
        return win && win->IsShowPanel();
    }

    // Presses a shown button of the win screen; true when it closed the screen or started a level.
    bool PressWinButton(const char* widget) {
        const auto button = ButtonAt("WinGameUI", widget);
        // False can mean that the button is missing, that it did nothing, or that the run ended
        // inside a frame. Callers tell the last case apart by looking at report.failure.
        if (!button || !Tap(*button)) return false;
        for (int i = 0; i < FramesFor(1.0f) && WinScreenShown(); ++i)
            if (!Step()) return false;
        return !WinScreenShown();
    }

    // Off the win screen until the home screen takes a start. A challenge's win screen offers only the next
    // level (its veil keeps the level's buttons out of reach), so from there a player goes on and takes that
    // level's own way home.
    bool LeaveWinScreen() {
        if (!WaitFor(WinScreenShown, 10.0f, "the win screen never opened")) return false;
        if (!options.shots.empty()) {
            for (int i = 0; i < FramesFor(0.6f); ++i)  // the screen's entrance
                if (!Step()) return false;
            // Play adds its result before it returns true, so the last entry is the level whose
            // win screen is showing.
            const BotLevelResult& last = report.levels.back();
            Shot(std::string(TypeName(last.type)) + "_" + std::to_string(last.id) + "_win");
        }
        if (!PressWinButton("ReturnHomeButton_N")) {
            // A recorded failure means the run itself has ended. Without one, the home button was
            // just not usable here and the next-level button is tried.
            if (!report.failure.empty()) return false;
            if (!PressWinButton("NextLvButton_N"))
                return report.failure.empty() && Fail("the win screen shows no working 返回主页 or 下一关");
            // The win screen has closed, so the controller is read for the level it went on to.
            // That level must be playable before its home button is tapped.
            const LevelType type = GameController::levelType;
            const int id = GameController::CurrentLevelId();
            if (!WaitFor([&] { return Playable(type, id); }, 30.0f, "the next level did not open")) return false;
            const auto home = ScreenPoint::CentreOf(GameObject::Find("SettingsStripButton"));
            if (!home || !Tap(*home)) return report.failure.empty() && Fail("the level shows no home button");
        }
        return WaitForStartStage();
    }

    // ---- play ---------------------------------------------------------------------------------------------

    static bool Lost(std::string& why) {
        // `why` has to come in empty, since the result is whether it holds text at the end. When
        // the offers for more steps and more time both show, the time reason replaces the other.
        if (const LoseGameUI* lose = LoseGameUI::Instance(); lose && lose->IsShowPanel()) {
            why = "the lose screen opened";
            return true;
        }
        if (const GameStatesUI* hud = GameStatesUI::Instance()) {
            if (hud->isShowAddStep) why = "ran out of steps";
            if (hud->isShowAddTimeCountDown) why = "ran out of time";
        }
        return !why.empty();
    }

    bool Playable(LevelType type, int id) const {
        const UITouchHandler* handler = TouchHandler();
        if (GameController::levelType != type || GameController::CurrentLevelId() != id) return false;
        if (!LevelController::CurrentLevel || LevelController::isFinish || !UITouchHandler::Enabled) return false;
        // PressPoint turns world points into screen points, and a camera still on the move would
        // carry the cars away from under the press. Two still frames rule that out.
        if (!GameController::isActiveTimeCountDown || !handler || !handler->isActive || cameraStill < 2)
            return false;
        // Needed because all_of is true for an empty list, so a level whose cars have not been
        // spawned would pass as playable.
        if (LevelObjectsSpawner::movables.empty()) return false;
        return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                           [](const MovableController* car) { return car && car->isActive; });
    }

    // A screen point on the car that the press ray meets first and no button covers: points inside its box,
    // roof first, then lower and off its centre line (a car under a button may still show its side).
    std::optional<Vector2> PressPoint(const MovableController& car, int attempt) const {
        const Camera* camera = UITouchHandler::GameCamera();
        const BoxCollider* collider = car.gameObject().GetComponent<BoxCollider>();
        if (!camera || !collider) return std::nullopt;
        const Vector3 forward = car.transform().forward();
        const Vector3 right = car.transform().right();
        const float width = car.Data.element ? car.Data.element->Size().x : 3.0f;
        // Heights are fractions of the collider from its bottom, the others fractions of the car's
        // length and width from its middle. With a collider 2 high centred at y = 1, 0.85 gives y
        // = 1 + 2 × 0.35 = 1.7.
        const float heights[] = {0.85f, 0.5f, 0.15f};
        const float lengths[] = {0.0f, 0.25f, -0.25f, 0.4f, -0.4f};
        const float sides[] = {0.0f, 0.3f, -0.3f};
        int found = 0;
        for (const float h : heights)
            for (const float side : sides)
                for (const float along : lengths) {
                    const float y = collider->center().y + collider->size().y * (h - 0.5f);
                    const Vector3 world = car.Position() + forward * (along * car.Length()) +
                                          right * (side * width) + Vector3(0, y, 0);
                    const Vector3 screen = camera->WorldToScreenPoint(world);
                    const Vector2 p(screen.x, screen.y);
                    // A point with z at or below zero lies behind the camera, where its x and y
                    // mean nothing.
                    if (screen.z <= 0.0f || !OnScreen(p) || !ReachesBoard(p)) continue;
                    RaycastHit hit;
                    if (!Physics::Raycast(camera->ScreenPointToRay(p), UITouchHandler::kPressRayLength,
                                          LayerMask::Bit(PuzzleLayers::kMovable), hit))
                        continue;
                    // The ray stops at the nearest movable. If that is another car standing in
                    // front, a press here would take the wrong one, so the point is passed over.
                    if (hit.collider->gameObject().GetComponentInParent<MovableController>() != &car) continue;
                    // Candidates come in the same order on each call, so attempt 0 gets the first
                    // usable point and attempt 1 the second. A retry thus presses somewhere else
                    // on the car.
                    if (found++ == attempt) return p;
                }
        return std::nullopt;
    }

    // Press on the car and drag 80 px along the move; true once the car took it.
    bool Drive(MovableController& car, Vector3 direction, int index) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto press = PressPoint(car, attempt);
            if (!press) break;
            const int stepsBefore = GameController::curStepRemain;
            // World x and z serve directly as screen x and y, so a move toward +z is dragged up
            // the screen.
            const Vector2 drag = Vector2(direction.x, direction.z) * kDragPixels;
            if (!Drag(*press, *press + drag)) return false;
            // The flags miss a car that moved and stopped again before the drag was over. The
            // changed step count still shows that the move was taken.
            if (car.isMoving || car.isCollisionMovement || car.IsFinishing ||
                GameController::curStepRemain != stepsBefore)
                return true;
        }
        return Fail("car " + std::to_string(index) +
                    " could not be pressed and moved (covered, off screen or refused)");
    }

    // While the drag-car tutorial runs, a drag on a grey car must leave it standing and take no step.
    bool FrozenCarRefusesADrag() {
        const auto& cars = LevelObjectsSpawner::movables;
        const auto frozen = std::find_if(cars.begin(), cars.end(), [](const MovableController* car) {
            return car && BotChallengeMap::FrozenByTutorial(*car);
        });
        // With no grey car, or none that can be pressed, there is nothing to test and the check
        // passes.
        if (frozen == cars.end()) return true;
        MovableController& car = **frozen;
        const auto press = PressPoint(car, 0);
        if (!press) return true;
        const Vector3 from = car.Position();
        const int steps = GameController::curStepRemain;
        const Vector3 axis = AxisOf(car);
        if (!Drag(*press, *press + Vector2(axis.x, axis.z) * kDragPixels)) return false;
        // The car gets a moment to start before it is measured, otherwise a late answer to the
        // drag would go unseen.
        for (int i = 0; i < FramesFor(0.3f); ++i)
            if (!Step()) return false;
        if (glm::distance(car.Position(), from) > 0.01f || GameController::curStepRemain != steps)
            return Fail("a car the tutorial keeps grey answered a drag");
        return true;
    }

    // A car that was driven and whose move Play still follows. `leaves` is true when the plan
    // expects this move to take it out of the lot; with false, Play holds further moves until it
    // has stopped or is on its way out.
    struct Launched {
        MovableController* car;
        bool leaves;
    };

    bool CanGo(const MovableController& car, Vector3 direction, Vector2 lot) const {
        const GroundBox way = Sweep(car, direction, lot);
        for (const MovableController* other : LevelObjectsSpawner::movables) {
            // Only cars in flight are compared. Those that stand parked are the plan's concern,
            // since the solver worked from their positions.
            if (!other || other == &car || !InFlight(*other)) continue;
            // A car in a collision movement stays near where it is, so its body is enough. Any
            // other car in flight is given its whole way out, so two cars go together only if
            // their paths share no ground.
            const GroundBox its = other->isCollisionMovement && !other->IsFinishing
                                      ? Body(*other)
                                      : Sweep(*other, other->movementDirection, lot);
            if (way.Overlaps(its)) return false;
        }
        return true;
    }

    // Cars on their way out do not count as unsettled, so a new plan need not wait until they have
    // left the road.
    static bool CarsSettled() {
        return std::none_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                            [](const MovableController* car) {
                                return car && car->gameObject().activeInHierarchy() && !car->IsFinishing &&
                                       (car->isMoving || car->isCollisionMovement);
                            });
    }

    // No car drives in the lot, and none on the road a car leaving in `direction` takes, beside the lot: every
    // other car is parked, gone, on another road, or on this one past the lot's corner, where it can neither
    // meet the car coming out nor make it give way.
    static bool LotAndRoadClear(Vector2 lot, Vector3 direction) {
        return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                           [&](const MovableController* car) {
                               if (!car || !car->gameObject().activeInHierarchy() || Parked(*car)) return true;
                               // A car that is neither parked nor at the FINISHING stage still
                               // drives in the lot, and that alone blocks.
                               if (car->finishSnap.stage != FinishStage::FINISHING) return false;
                               if (car->movementDirection != direction) return true;
                               const Vector3 p = car->Position();
                               const float clear = kRoadClearance + car->Length();
                               // For a car of length 5 the margin is 15 + 5 = 20, so beside a lot
                               // 10 wide it is clear below x = −20 or above x = 30.
                               return p.x < -clear || p.z < -clear || p.x > lot.x + clear || p.z > lot.y + clear;
                           });
    }

    static bool AnyBump() {
        return std::any_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                           [](const MovableController* car) {
                               return car && car->gameObject().activeInHierarchy() && car->isCollisionMovement;
                           });
    }

    bool Play(LevelType type, int id) {
        const std::string name = std::string(TypeName(type)) + " " + std::to_string(id);
        if (!WaitFor([&] { return Playable(type, id); }, 20.0f, name + " never became playable")) return false;
        const Level& level = *LevelController::CurrentLevel;
        BotLevelResult result{type, id, static_cast<int>(level.movableObjects.size())};
        const float start = Time::time();
        const std::string shot = std::string(TypeName(type)) + "_" + std::to_string(id);
        Shot(shot + "_start");
        if (const Camera* camera = UITouchHandler::GameCamera(); camera && LevelController::Environment)
            result.view = BotView::Check(*camera, *LevelController::Environment, level.size);
        if (options.onPlayable) options.onPlayable(type, id);
        // Tested before the first planned move, while the cars still stand as the level placed
        // them.
        if (!FrozenCarRefusesADrag()) return false;
        bool halfShot = false;
        std::optional<ParkedBoard> live;
        std::vector<SolverStep> plan;
        std::size_t next = 0;
        std::vector<Launched> launched;
        bool replan = true;
        // The tutorial prescribed the last move: the plan is made again without counting as a re-plan.
        bool afterTutorial = false;
        int plans = 0;
        // The level's own countdown plus a minute: 120 s gives 180 × 60 = 10800 passes. A pass may
        // take no frame, or several when it drives a car, so this bounds the loop and does not
        // measure time.
        for (int budget = FramesFor(level.maxTimeCountDown + 60.0f); budget > 0; --budget) {
            // The win is looked at before props, loss and planning, so nothing more is pressed
            // once the level is done.
            if (LevelController::isFinish) {
                result.won = true;
                result.seconds = Time::time() - start;
                result.steps = GameController::maxStepRemain - GameController::curStepRemain;
                // The first plan is not a re-plan, and max covers a level won without any counted
                // plan.
                result.replans = std::max(0, plans - 1);
                report.levels.push_back(result);
                Print(Describe(result));
                return true;
            }
            if (props) {
                const BotProps::Turn turn = props->Play(type, id);
                if (turn == BotProps::Turn::Failed) return false;
                if (turn == BotProps::Turn::Acted) {
                    // A prop may have changed the board, so the old plan is dropped and the pass
                    // starts over.
                    replan = true;
                    continue;
                }
            }
            std::string why;
            if (Lost(why)) return Fail(name + " lost: " + why);
            if (options.strict && AnyBump()) return Fail(name + ": a car bumped in the strict replay");
            // Doubling avoids rounding: of 9 cars the picture is taken at 4 left (8 ≤ 9), not at 5
            // (10 > 9).
            if (!halfShot && LevelObjectsSpawner::GetRestCar() * 2 <= result.cars) {
                Shot(shot + "_half");
                halfShot = true;
            }

            // A car launched to leave that stopped in the lot, or a partial move that ended: plan again.
            bool partialRunning = false;
            for (auto it = launched.begin(); it != launched.end();) {
                MovableController* car = it->car;
                // A car that is gone or on its way out needs no more watching. erase returns the
                // next entry, so the iterator must not advance in this branch.
                if (!car->gameObject().activeInHierarchy() || car->IsFinishing) {
                    it = launched.erase(it);
                } else if (Parked(*car)) {
                    replan = true;
                    it = launched.erase(it);
                } else {
                    // Still driving. Only a car that is meant to stay in the lot holds up the next
                    // move, because later steps count on where it stops.
                    partialRunning = partialRunning || !it->leaves;
                    ++it;
                }
            }
            // A new plan also waits until no car drives in the lot, since a board read in the
            // middle of a move would put that car in the wrong place.
            if (partialRunning || (replan && !CarsSettled())) {
                if (!Step()) return false;
                continue;
            }
            if (replan && options.strict && plans > 0 && !afterTutorial)
                return Fail(name +
                            ": a car stopped elsewhere than the plan said, and the strict replay plans once");
            if (replan) {
                live = ReadParkedBoard(level);
                // Without a readable board `replan` stays set, so the next pass tries again one
                // frame later.
                if (!live) {
                    if (!Step()) return false;
                    continue;
                }
                // With no parked cars there is nothing to solve. The empty plan makes the loop
                // step until the last cars are out and the level reports its finish.
                if (live->cars.empty()) {
                    plan.clear();
                } else {
                    const SolveReport solved = solver.Solve(live->board);
                    if (!solved.solved) return Fail(name + ": the solver finds no way out for the cars left");
                    // The steps name cars by their index in live->cars, so plan and board must be
                    // replaced together. Putting the tutorial's car first changes the order of the
                    // steps, not that numbering.
                    plan = solved.plan;
                    BotChallengeMap::PutTutorialCarFirst(plan, live->cars);
                }
                next = 0;
                replan = false;
                if (!afterTutorial) ++plans;
                afterTutorial = false;
            }
            // While the tutorial asks for a swipe, it goes ahead of the plan. Strict mode also
            // waits for the road that car will take.
            if (const auto swipe = BotChallengeMap::CurrentTutorialSwipe()) {
                if (!CarsSettled() || (options.strict && !LotAndRoadClear(level.size, swipe->direction))) {
                    if (!Step()) return false;
                    continue;
                }
                if (!Drive(*swipe->car, swipe->direction, swipe->index)) return false;
                // Entered as not leaving whatever the move does, so the loop waits for it to stop
                // or drive out. The plan did not foresee this move and is then made again.
                launched.push_back({swipe->car, false});
                replan = true;
                afterTutorial = true;
                continue;
            }
            // All moves are made but the level is not finished. Frames run until the win, or until
            // a launched car stops in the lot and sets `replan`.
            if (next >= plan.size()) {
                if (!Step()) return false;
                continue;
            }
            const SolverStep& step = plan[next];
            MovableController* car = live->cars[static_cast<std::size_t>(step.car)];
            // The plan expects this car to stand still. If it does not, the plan no longer fits
            // the board.
            if (!Parked(*car)) {
                replan = true;
                continue;
            }
            const Vector3 direction = AxisOf(*car) * (step.move == ::Move::Forward ? 1.0f : -1.0f);
            // Strict mode sends a car only into an empty lot and a clear road; otherwise it is
            // enough that its path crosses no car in flight. When blocked, one frame passes and
            // the same step is tried again.
            if (BotChallengeMap::FrozenByTutorial(*car) ||
                (options.strict ? !LotAndRoadClear(level.size, direction) : !CanGo(*car, direction, level.size))) {
                if (!Step()) return false;
                continue;
            }
            if (!Drive(*car, direction, step.car)) {
                // Written directly, because Fail would keep the reason that Drive has already
                // stored and the level's name would be lost.
                report.failure = name + ": " + report.failure;
                return false;
            }
            launched.push_back({car, step.leaves});
            ++next;
        }
        return Fail(name + " stalled: not won within its countdown");
    }
};

Bot::Bot(HeadlessRunner& runner, BotOptions options)
    : impl_(std::make_unique<Impl>(runner, std::move(options), report_)) {}

Bot::~Bot() = default;

// Does not open the level: the caller must have it open or opening, and Play waits up to 20 s for
// it to become playable.
bool Bot::PlayLevel(LevelType type, int id) { return impl_->Play(type, id); }

BotReport Bot::Run() {
    Impl& b = *impl_;
    // Every way out of Run ends here, so the report has its verdict and frame count and the
    // summary is printed on success and failure alike. A recorded failure overrules ok.
    const auto finish = [&](bool ok) {
        report_.ok = ok && report_.failure.empty();
        report_.frames = b.runner.framesRun();
        b.Print(Summary(report_));
        return report_;
    };
    BotFirstScene player([&b] { return b.Step(); }, [&b](Vector2 p) { return b.Tap(p); });
    std::string stuck;
    // If the frame limit ended the scene, that reason is already in the report and Fail keeps it
    // over the text given here.
    if (!player.PassAgreement(stuck)) return finish(b.Fail(stuck.empty() ? "stalled on the first scene" : stuck));
    if (!b.WaitForStartStage()) return finish(false);
    if (b.options.atHome) b.options.atHome();
    // Stamina for all main levels is gathered now, as the loop over them never returns to the home
    // screen to top it up.
    if (!b.EnsureStamina(GameController::kMainRunLength)) return finish(false);
    // The start panel is in place once the opening zoom has ended.
    for (int i = 0; i < FramesFor(1.0f); ++i)
        if (!b.Step()) return finish(false);
    b.Shot("start_stage");
    if (!player.PressPlay(stuck)) return finish(b.Fail(stuck.empty() ? "the play button did not start" : stuck));
    // Nothing is pressed between these levels. Each Play waits for the next id to become playable
    // by itself.
    for (int id = 0; id < GameController::kMainRunLength; ++id)
        if (!b.Play(LevelType::main, id)) return finish(false);
    const int first = b.options.firstChallenge;
    // The authored list by default; a limit goes on into the generated levels after it.
    int end = GameController::LevelDatabase().AuthoredChallengeCount();
    // A limit of 5 from challenge 3 gives end = 8 and plays 3 to 7. Zero plays none, and a
    // negative limit keeps the authored list.
    if (b.options.challengeLimit >= 0) end = first + b.options.challengeLimit;
    // Every challenge level starts from its own cell, as a player picks it: home after each win, the map,
    // a swipe to the cell's page when it is on the other one, the cell.
    for (int lv = first; lv < end; ++lv) {
        if (!b.LeaveWinScreen()) return finish(false);
        // A level the run was asked to play that the game keeps locked (its last win unlocked nothing) ends
        // the run as a failure, not as a pass that played less.
        if (lv > GameController::Unlock_ChallengeLevelId())
            return finish(b.Fail("challenge " + std::to_string(lv) + " is still locked" +
                                 (lv > first ? " after challenge " + std::to_string(lv - 1) + " was won" : "")));
        // One start for the cell, one for the next level its win screen goes on to.
        if (!b.EnsureStamina(2)) return finish(false);
        if (!BotChallengeMap::StartFromCell(lv, b.MapPointer()))
            return finish(b.Fail("challenge " + std::to_string(lv) + " did not start from its cell"));
        if (!b.Play(LevelType::challenge, lv)) return finish(false);
    }
    // Asked only after the last level, since a prop may get its use in any of them.
    if (b.props && !b.props->Missing().empty()) return finish(b.Fail("props not used: " + b.props->Missing()));
    return finish(true);
}

std::string Bot::Describe(const BotLevelResult& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %d %s: %d cars, %d steps, %.1f s", TypeName(r.type), r.id,
                  r.won ? "won" : "lost", r.cars, r.steps, r.seconds);
    return line;
}

std::string Bot::Summary(const BotReport& report) {
    int main = 0, challenge = 0;
    float seconds = 0.0f;
    // Each level adds to the counter of its own type, and only when won, while its seconds are
    // added in either case.
    for (const BotLevelResult& r : report.levels) {
        (r.type == LevelType::main ? main : challenge) += r.won ? 1 : 0;
        seconds += r.seconds;
    }
    char line[256];
    std::snprintf(line, sizeof line, "bot: %s — won %d main and %d challenge levels, %.1f s of play, %lld frames",
                  report.ok ? "passed" : "FAILED", main, challenge, seconds,
                  static_cast<long long>(report.frames));
    std::string text = line;
    // Appended to the string and not printed into the buffer, so a long reason is not cut off at
    // the buffer's 255 characters.
    if (!report.failure.empty()) text += "; " + report.failure;
    return text;
}
