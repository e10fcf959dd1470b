/*
 * Works toward five goals, at most one action per call of Play, with the flags in Impl remembering
 * across levels which are met. Play first takes an offer that is already open; otherwise, on a
 * calm board, it tries removing, shortening and passing through a car, and late in a level it lets
 * steps or time run out. Each attempt acts through BotHands, runs frames in WaitFor until the game
 * state shows the result, and sets its flag after that. The geometry helpers work on ground
 * rectangles in x and z and tell which cars have a blocked way out.
 */
#include "bot/BotProps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/ParkedCars.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "flow/GameController.h"
#include "level/Placement.h"
#include "progression/DataManager.h"
#include "props/GameStatesUI.h"
#include "props/PropIndex.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"
#include "puzzle/PuzzleLayers.h"
#include "ui/UISubManager.h"

namespace {

// Waits are counted in frames, not clock time: a wait of 3 seconds is at most 180 calls of
// hands.step.
constexpr int kFramesPerSecond = 60;
// Steps and time run out late in a level, where what an offer gives carries the bot to the win.
constexpr int kLateInLevel = 8;
// Wasting more steps than this would take too long; such a level is left to play normally.
constexpr int kMostStepsToWaste = 40;
// Layers that stop a car: cars, obstacles and the clearance of moving obstacles.
constexpr int kClearanceLayer = 8;

// The same text serves as the level= field of printed lines, the prefix of picture names and the
// key compared with stepsLevel, for example "challenge_3".
std::string LevelName(LevelType type, int id) {
    return std::string(type == LevelType::main ? "main_" : "challenge_") + std::to_string(id);
}

// Built from layers rather than from all colliders, so that the ground and other scenery outside
// these three layers never count as being in a car's way.
int StopMask() {
    return LayerMask::Bit(PuzzleLayers::kMovable) | LayerMask::Bit(PuzzleLayers::kObstacle) |
           LayerMask::Bit(kClearanceLayer);
}

// A car that is inactive, locked for input, driving, bumping or already leaving is not settled; a
// press on it could not be relied on to start a move.
bool Settled(const MovableController& car) {
    return car.gameObject().activeInHierarchy() && car.isActive && car.IsInteractable &&
           car.finishSnap.stage == FinishStage::WAITING && !car.isMoving && !car.isCollisionMovement &&
           !car.IsFinishing;
}

// Every car on the table parked, whole and ready for input, and the level running.
bool BoardSettled() {
    // With the level over or the countdown stopped the board never counts as settled, whatever the
    // cars do. A null entry in the list also makes it unsettled, while an empty list passes.
    if (LevelController::isFinish || !GameController::isActiveTimeCountDown) return false;
    return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) { return car && Settled(*car); });
}

// No car driving or bumping inside the lot; cars on their way out may still be leaving.
bool BoardCalm() {
    // Looser than BoardSettled by one case: a car with IsFinishing set is accepted. Bumps and
    // waiting need no more than this, while buying a prop asks for the stricter test.
    if (LevelController::isFinish || !GameController::isActiveTimeCountDown) return false;
    return std::all_of(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                       [](const MovableController* car) { return car && (car->IsFinishing || Settled(*car)); });
}

// The prop argument is the zero-based index; the printed ids are one higher.
bool Offered(int prop) { return DataManager::CheckPropDataHaveUseTimes(prop); }

struct GroundRect {
    float minX, minZ, maxX, maxZ;
};

GroundRect BodyOf(const MovableController& car) {
    // Size holds the width in x and the length in y. A car without an element is taken as 3 by 5.
    const Vector2 size = car.Data.element ? car.Data.element->Size() : Vector2(3.0f, 5.0f);
    const Vector3 axis = AxisOf(car);
    const bool alongX = std::abs(axis.x) > 0.5f;
    // The sizes swap for a car lying along x: a 3 by 5 car at (10, 10) covers x 7.5 to 12.5 and z
    // 8.5 to 11.5, but along z it covers x 8.5 to 11.5 and z 7.5 to 12.5.
    const Vector2 half = alongX ? Vector2(size.y, size.x) * 0.5f : Vector2(size.x, size.y) * 0.5f;
    const Vector3 p = car.Position();
    return {p.x - half.x, p.z - half.y, p.x + half.x, p.z + half.y};
}

// Everything that overlaps the rect (shrunk a little so neighbours that only touch stay out), but the car.
std::vector<BoxCollider*> OverlapsOf(GroundRect r, const MovableController& self) {
    // A lane 3 wide has a half width of 1.5, so the box tests 1.4 to each side. The floor of 0.05
    // keeps the box from turning inside out when the rect is narrower than the inset.
    constexpr float kInset = 0.1f;
    const Vector3 centre((r.minX + r.maxX) * 0.5f, 0.5f, (r.minZ + r.maxZ) * 0.5f);
    const Vector3 half(std::max(0.05f, (r.maxX - r.minX) * 0.5f - kInset), 0.4f,
                       std::max(0.05f, (r.maxZ - r.minZ) * 0.5f - kInset));
    std::vector<BoxCollider*> hits =
        Physics::OverlapBox(centre, half, Quaternion(1, 0, 0, 0), StopMask(), QueryTriggerInteraction::Ignore);
    // The collider may sit on a child object, so its owner is looked up through the parents before
    // it is compared with the car itself.
    std::erase_if(hits, [&self](BoxCollider* c) {
        return c->gameObject().GetComponentInParent<MovableController>() == &self;
    });
    return hits;
}

// The ground from the car's front (in the direction) out past the lot's edge.
GroundRect WayOut(const MovableController& car, Vector3 direction) {
    // The lot spans 0 to lot.x and 0 to lot.y, the latter along z. A car covering x 4 to 9 in a
    // lot 20 wide gets the strip 9 to 22 toward +x and -2 to 4 toward -x.
    constexpr float kBeyond = 2.0f;
    const Vector2 lot = LevelController::CurrentLevelSize();
    GroundRect r = BodyOf(car);
    // The direction is a unit axis from AxisOf, so just one of the four tests holds; a diagonal
    // would pass two of them and cut an already cut rect.
    if (direction.x > 0.5f) r = {r.maxX, r.minZ, lot.x + kBeyond, r.maxZ};
    if (direction.x < -0.5f) r = {-kBeyond, r.minZ, r.minX, r.maxZ};
    if (direction.z > 0.5f) r = {r.minX, r.maxZ, r.maxX, lot.y + kBeyond};
    if (direction.z < -0.5f) r = {r.minX, -kBeyond, r.maxX, r.minZ};
    return r;
}

// Null for a collider that belongs to no car, such as an obstacle; FindPassThrough relies on this
// to reject lanes with anything but a car in them.
MovableController* CarOf(BoxCollider* collider) {
    return collider ? collider->gameObject().GetComponentInParent<MovableController>() : nullptr;
}

}  // namespace

struct BotProps::Impl {
    explicit Impl(BotHands h) : hands(std::move(h)) {}

    BotHands hands;
    std::string level;
    bool removed = false, shortened = false, madeHyaline = false, outOfSteps = false, outOfTime = false;
    std::string stepsLevel;

    // Records the reason and gives back the value to return, so a caller can end its turn in one
    // statement.
    Turn Failed(const std::string& why) const {
        hands.fail(level + ": " + why);
        return Turn::Failed;
    }

    // Props are indexed from 0 in the code and printed from 1, so index 0 appears as id=1.
    void Say(int prop, const std::string& what) const {
        hands.print("prop: id=" + std::to_string(prop + 1) + " level=" + level + " " + what);
    }

    template <typename Predicate>
    bool WaitFor(Predicate predicate, float seconds) {
        // The predicate is tested before each frame and once more after the last, so a condition
        // that already holds costs no frame. False means either that the time ran out or that step
        // asked the run to stop.
        for (int i = static_cast<int>(seconds * kFramesPerSecond); i > 0; --i) {
            if (predicate()) return true;
            if (!hands.step()) return false;
        }
        return predicate();
    }

    // A missing widget and one that has no centre on the screen fail alike, with the name given in
    // what. Here hands.fail supplies the false that is returned.
    bool TapWidget(GameObject* widget, const std::string& what) {
        const auto centre = widget ? hands.centreOf(widget) : std::nullopt;
        if (!centre) return hands.fail(level + ": " + what + " is not on the screen");
        return hands.tap(*centre);
    }

    // Presses the prop's button in the row; true once its offer is open.
    bool OpenOffer(GameStatesUI& hud, int prop) {
        // Index 0 lives in the group "Prop1_S", since the groups are numbered from 1.
        UISubManager* group = hud.GetUISubManager("Prop" + std::to_string(prop + 1) + "_S");
        GameObject* button = group ? group->GetWidgetObject(hud.PropButton) : nullptr;
        if (!TapWidget(button, "the button of prop " + std::to_string(prop + 1))) return false;
        // The offer gets 60 frames to open. As hands.fail returns false, the whole expression is
        // true only if the offer opened.
        return WaitFor([&] { return hud.IsOfferOpen(prop); }, 1.0f) ||
               hands.fail(level + ": the button of prop " + std::to_string(prop + 1) + " opened no offer");
    }

    // The offer's video button, once the frame has slid in; true once the offer has closed with the use.
    bool TakeOffer(GameStatesUI& hud, int prop) {
        const auto i = static_cast<std::size_t>(prop);
        GameObject* frame = hud.GetWidgetObject(hud.MainFrame[i]);
        const Image* image = frame ? frame->GetComponent<Image>() : nullptr;
        // The result is deliberately unused: without an image there is nothing to wait for, and if
        // the frame is still faint after 2 seconds the tap is tried anyway.
        WaitFor([&] { return !image || image->alpha() > 0.95f; }, 2.0f);
        // The picture is taken at the end of the next frame, so one frame must pass before the tap
        // closes the offer.
        hands.shot(level + "_offer_" + PropId(prop));
        if (!hands.step()) return false;
        if (!TapWidget(hud.GetWidgetObject(hud.GetButton[i]), "the video button of offer " + PropId(prop)))
            return false;
        if (!WaitFor([&] { return !hud.IsOfferOpen(prop); }, 1.0f))
            return hands.fail(level + ": the video button of offer " + PropId(prop) + " left the offer open");
        // The mask keeps the board covered while the frame fades out.
        GameObject* mask = hud.GetWidgetObject(hud.Mask[i]);
        // Returning earlier would let the caller's next tap on a car land on the mask instead.
        return WaitFor([&] { return !mask || !mask->activeInHierarchy(); }, 1.0f) ||
               hands.fail(level + ": the mask of offer " + PropId(prop) + " stayed over the board");
    }

    static std::string PropId(int prop) { return std::to_string(prop + 1); }

    Turn TakeRunOutOffer(GameStatesUI& hud, int prop) {
        // Both values are read before the offer is taken, because the video changes them and the
        // printed line shows before and after.
        const int steps = GameController::curStepRemain;
        const float seconds = GameController::curTimeCountDown;
        if (!TakeOffer(hud, prop)) return Turn::Failed;
        if (prop == PropIndex::kAddSteps) {
            outOfSteps = true;
            // Remembered so that Play runs out of time on a different level from the one where the
            // steps ran out.
            stepsLevel = level;
            Say(prop, "ran out of steps; took the offer by video: steps " + std::to_string(steps) + " -> " +
                          std::to_string(GameController::curStepRemain));
        } else if (prop == PropIndex::kAddTime) {
            outOfTime = true;
            Say(prop, "ran out of time; took the offer by video: countdown " +
                          std::to_string(static_cast<int>(seconds)) + " s -> " +
                          std::to_string(static_cast<int>(GameController::curTimeCountDown)) +
                          " s, running again");
        } else {
            // An offer for another prop meets no goal: no flag is set, and the prop can still be
            // used later.
            Say(prop, "took an offer left open by video");
        }
        return Turn::Acted;
    }

    Turn UseRemove(GameStatesUI& hud) {
        const int before = LevelObjectsSpawner::MovablesCount();
        if (!OpenOffer(hud, PropIndex::kRemoveCar) || !TakeOffer(hud, PropIndex::kRemoveCar)) return Turn::Failed;
        // The end of the level counts as well, since removing a car may be what wins it.
        if (!WaitFor([&] { return LevelObjectsSpawner::MovablesCount() < before || LevelController::isFinish; },
                     3.0f))
            return Failed("the remove-car video sent no car away");
        removed = true;
        Say(PropIndex::kRemoveCar, "removed a random car by video: " + std::to_string(before) + " -> " +
                                       std::to_string(LevelObjectsSpawner::MovablesCount()) + " cars");
        return Turn::Acted;
    }

    MovableController* PressableLongCar() const {
        // Takes the first long car in list order that is settled and has a point on the screen to
        // press.
        for (MovableController* car : LevelObjectsSpawner::movables)
            if (car && car->IsLongCar() && Settled(*car) && hands.pressPoint(*car)) return car;
        return nullptr;
    }

    Turn UseShorten(GameStatesUI& hud) {
        // The target is looked for before anything is bought. Without one the turn is None, no
        // video is spent, and Play goes on to the next goal.
        MovableController* target = PressableLongCar();
        if (!target) return Turn::None;
        if (!OpenOffer(hud, PropIndex::kShortenCar) || !TakeOffer(hud, PropIndex::kShortenCar))
            return Turn::Failed;
        // IsReduceCar is the number of shortenings waiting for a tap: at least 1 after the
        // purchase, and back to 0 once the tap on the target has spent it.
        if (GameController::IsReduceCar < 1) return Failed("shorten was bought but not armed");
        const int longBefore = LongCars();
        // 60 / 3 is 20 frames, a third of a second, which is half of one pulse of 40 frames.
        for (int i = 0; i < kFramesPerSecond / 3;
             ++i)  // the armed cars' glow at its brightest (1.5 pulses a second)
            if (!hands.step()) return Turn::Failed;
        hands.shot(level + "_shorten_armed");
        if (!hands.step()) return Turn::Failed;
        if (!hands.tap(*hands.pressPoint(*target))) return Turn::Failed;
        if (GameController::IsReduceCar != 0) return Failed("a tap on a long car did not spend the shorten");
        // Other moves must wait until the car takes input again, so the whole board has to settle
        // before the goal counts.
        if (!WaitFor(BoardSettled, 3.0f)) return Failed("the shortened car never settled");
        shortened = true;
        Say(PropIndex::kShortenCar, "shortened a long car by video: long cars " + std::to_string(longBefore) +
                                        " -> " + std::to_string(LongCars()));
        return Turn::Acted;
    }

    static int LongCars() {
        return static_cast<int>(
            std::count_if(LevelObjectsSpawner::movables.begin(), LevelObjectsSpawner::movables.end(),
                          [](const MovableController* car) { return car && car->IsLongCar(); }));
    }

    // A parked car whose way out is blocked by exactly one other car and nothing else: that car is made
    // transparent and the first one drives out through it.
    struct PassThrough {
        MovableController* blocker = nullptr;
        MovableController* driver = nullptr;
        Vector3 direction{0.0f};
    };

    std::optional<PassThrough> FindPassThrough() const {
        for (MovableController* driver : LevelObjectsSpawner::movables) {
            if (!driver || !Settled(*driver) || !hands.pressPoint(*driver)) continue;
            // The axis points to the nose, so the way forward is tried first and the way backward
            // second.
            for (const float sign : {1.0f, -1.0f}) {
                const Vector3 direction = AxisOf(*driver) * sign;
                const std::vector<BoxCollider*> hits = OverlapsOf(WayOut(*driver, direction), *driver);
                // The first hit names the candidate and every other hit must belong to the same
                // car, which may own several colliders. An obstacle anywhere in the lane rules it
                // out, because CarOf gives null for it.
                MovableController* blocker = hits.empty() ? nullptr : CarOf(hits.front());
                const bool onlyIt = blocker && std::all_of(hits.begin(), hits.end(), [blocker](BoxCollider* c) {
                                        return CarOf(c) == blocker;
                                    });
                // The blocker has to be pressable too: it is tapped to become transparent, while
                // the driver is dragged.
                if (onlyIt && Settled(*blocker) && hands.pressPoint(*blocker))
                    return PassThrough{blocker, driver, direction};
            }
        }
        return std::nullopt;
    }

    Turn UseHyaline(GameStatesUI& hud) {
        // The pair is fixed before the purchase and nothing is bought without one. The board is
        // settled at this point, so the plan still describes it when the offer has closed.
        const auto plan = FindPassThrough();
        if (!plan) return Turn::None;
        if (!OpenOffer(hud, PropIndex::kHyalineCar) || !TakeOffer(hud, PropIndex::kHyalineCar))
            return Turn::Failed;
        if (!hands.tap(*hands.pressPoint(*plan->blocker))) return Turn::Failed;
        if (!plan->blocker->isHyaline) return Failed("a tap did not make the car transparent");
        if (!hands.drive(*plan->driver, plan->direction)) return Turn::Failed;
        // IsFinishing on the driver is the proof that it got past the blocker; a bump would leave
        // it false until the wait ends.
        const bool through = WaitFor([&] { return plan->driver->IsFinishing; }, 3.0f);
        if (!through) return Failed("the car did not drive through the transparent one");
        // It turns solid once the way is clear: when no car overlaps it any more.
        if (!WaitFor([&] { return !plan->blocker->isHyaline; }, 10.0f))
            return Failed("the transparent car stayed transparent after the way was clear");
        madeHyaline = true;
        Say(PropIndex::kHyalineCar,
            "made a car transparent by video; the car behind it drove through it and left, and it "
            "turned solid again");
        return Turn::Acted;
    }

    // A move that bumps into something before the car can leave: it spends a step and gets no car out.
    Turn WasteStep() {
        for (MovableController* car : LevelObjectsSpawner::movables) {
            if (!car || !Settled(*car) || !hands.pressPoint(*car)) continue;
            for (const float sign : {1.0f, -1.0f}) {
                const Vector3 direction = AxisOf(*car) * sign;
                // An empty way out would let the car leave, which brings the win closer instead of
                // spending a step for nothing.
                if (OverlapsOf(WayOut(*car, direction), *car).empty()) continue;
                return hands.drive(*car, direction) ? Turn::Acted : Turn::Failed;
            }
        }
        return Turn::None;
    }

    Turn WaitForTimeUp(GameStatesUI& hud) {
        // Five seconds more than what is left: with 42 seconds on the countdown it waits up to 47.
        // The offer is not taken here; the next call of Play finds it open and takes it.
        const float wait = GameController::curTimeCountDown + 5.0f;
        if (!WaitFor([&] { return hud.IsOfferOpen(PropIndex::kAddTime) || LevelController::isFinish; }, wait))
            return Failed("the countdown ran out and no offer came");
        return Turn::Acted;
    }

    Turn Play(LevelType type, int id) {
        level = LevelName(type, id);
        GameStatesUI* hud = GameStatesUI::Instance();
        if (!hud) return Turn::None;
        // Open offers come before the board tests, because an offer on the screen has to be dealt
        // with even when the board is not running.
        for (int prop = 0; prop < GameStatesUI::kPropCount; ++prop)
            if (hud->IsOfferOpen(prop)) return TakeRunOutOffer(*hud, prop);
        if (!BoardCalm()) return Turn::None;
        const int parked = LevelObjectsSpawner::GetRestCar();
        // Props need every car parked. When this fails but the board is calm, the run-out goals
        // below are still tried.
        if (BoardSettled()) {
            // Removing needs no plan and so ends the turn either way. The two below may return
            // None, which falls through to the next goal.
            if (!removed && Offered(PropIndex::kRemoveCar) && parked >= 3) return UseRemove(*hud);
            if (!shortened && Offered(PropIndex::kShortenCar) && LevelObjectsSpawner::CheckExsitLongCar())
                if (const Turn turn = UseShorten(*hud); turn != Turn::None) return turn;
            if (!madeHyaline && Offered(PropIndex::kHyalineCar) && parked >= 3)
                if (const Turn turn = UseHyaline(*hud); turn != Turn::None) return turn;
        }
        // Steps and time run out only on a level whose props are behind it.
        const bool late = parked >= 2 && parked <= kLateInLevel && removed && shortened && madeHyaline;
        // Each call wastes a single step and returns Acted, so the bumps repeat over successive
        // rounds until the offer opens. outOfSteps is set only when that offer is taken.
        if (!outOfSteps && late && Offered(PropIndex::kAddSteps) &&
            GameController::curStepRemain <= kMostStepsToWaste)
            if (const Turn turn = WasteStep(); turn != Turn::None) return turn;
        // Time comes strictly after steps and never on the same level, so the two offers cannot be
        // mixed up.
        if (outOfSteps && !outOfTime && late && level != stepsLevel && Offered(PropIndex::kAddTime))
            return WaitForTimeUp(*hud);
        return Turn::None;
    }

    std::string Missing() const {
        std::string missing;
        const auto add = [&missing](bool done, const char* what) {
            // The comma goes in front of every entry but the first, so an empty result means that
            // all five goals are met.
            if (!done) missing += (missing.empty() ? "" : ", ") + std::string(what);
        };
        add(removed, "remove a car (id 2)");
        add(shortened, "shorten a car (id 4)");
        add(madeHyaline, "make a car transparent (id 5)");
        add(outOfSteps, "run out of steps (id 1)");
        add(outOfTime, "run out of time (id 3)");
        return missing;
    }
};

BotProps::BotProps(BotHands hands) : impl_(std::make_unique<Impl>(std::move(hands))) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
BotProps::~BotProps() = default;

BotProps::Turn BotProps::Play(LevelType type, int id) { return impl_->Play(type, id); }

std::string BotProps::Missing() const { return impl_->Missing(); }
