/*
 * Fills and empties the table: it takes cars and obstacles from the pools, grows or shrinks them
 * in staggered waves, and answers questions about the cars still listed. The two static lists are
 * shared state that other classes read directly. A spawn routine refills its list from
 * LevelController::CurrentLevel, and a hide routine clears it after the last bounce and then
 * returns the objects to the pools. A spawn must therefore not overlap a hide of the same kind.
 * The delay functions let callers time screens and input to the waves.
 */
#include "puzzle/LevelObjectsSpawner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "flow/GameController.h"
#include "level/Level.h"
#include "level/Placement.h"
#include "props/GameStatesUI.h"
#include "puzzle/GameAudioController.h"
#include "puzzle/LevelController.h"
#include "puzzle/LevelPoolHandler.h"
#include "puzzle/MovableController.h"
#include "puzzle/ObstacleController.h"
#include "puzzle/SkinTemplates.h"
#include "puzzle/UITouchHandler.h"

// Plain pointers to pooled objects. The hide routines clear a list before the pools take the
// objects back, so that it does not keep pointing at returned ones.
std::vector<MovableController*> LevelObjectsSpawner::movables;
std::vector<ObstacleController*> LevelObjectsSpawner::obstacles;
bool LevelObjectsSpawner::isFinishCar = true;
bool LevelObjectsSpawner::isFinishObstacle = true;
// The end sizes of the grow bounces, copied from the level when its objects are spawned; an
// instant spawn uses scale 1 instead.
float LevelObjectsSpawner::movableScale = 0.0f;
float LevelObjectsSpawner::obstacleScale = 0.0f;

namespace {

// Each bounce is two legs: to half size, then on to the end size (overshooting when growing, winding up
// before it when shrinking).
constexpr float kCarGrowFirst = 0.15f;
constexpr float kCarGrowSecond = 0.35f;
constexpr float kObstacleGrowFirst = 0.35f;
constexpr float kObstacleGrowSecond = 0.15f;
// The two shrink legs add up to 0.5 s, the same as kWaveSettle. Longer legs without a longer
// settle would send the last objects back to their pools in mid-shrink.
constexpr float kShrinkFirst = 0.35f;
constexpr float kShrinkSecond = 0.15f;
constexpr float kWaveSettle = 0.5f;    // after the last object of a wave
constexpr float kObstacleLead = 0.5f;  // obstacles come after the cars have begun
constexpr float kReplacementGrow = 0.8f;
constexpr float kDelayPadding = 0.25f;

// Stream formatting keeps the log short: 0.49 rather than the 0.490000 that std::to_string gives.
std::string Seconds(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

float Pitch(int index, int count) {
    return 0.75f + 0.5f * static_cast<float>(index) / static_cast<float>(std::max(count, 1));
}

// A shorter car centred where a longer one stood would sit half a cell off the grid when the two lengths
// differ by an odd number of cells; this shift along the car's axis puts it on the whole cells the long car
// covered.
Vector3 OnWholeCells(const MovableObjectData& replaced, const MovableObject& replacement) {
    if (!replaced.element) return Vector3(0.0f);
    const float spare = (replaced.element->Size().y - replacement.Size().y) * 0.5f;
    // Only the fraction matters. Length 3 replaced by 2 gives spare 0.5 and shift 0.5; length 4
    // replaced by 2 gives spare 1 and no shift. Using floor keeps the shift in [0, 1) even for a
    // longer replacement.
    const float shift = spare - std::floor(spare);
    return RotateYaw(static_cast<float>(replaced.angle), Vector3(0.0f, 0.0f, shift));
}

// Parked means the exit has not begun. Such a car may still be moving, so callers that need it at
// rest test isMoving as well.
bool IsParked(const MovableController* car) { return car->finishSnap.stage == FinishStage::WAITING; }

// The car's ground box for the transparency check: its collider's extent, turned with its record.
Cutting GroundBox(const MovableController& car) {
    const Vector3 p = car.Position();
    const BoxCollider* collider = car.gameObject().GetComponent<BoxCollider>();
    const Vector3 size = collider ? collider->size() : Vector3(0.0f);
    // At 90 or 270 degrees the car lies across, so its width and length swap between the ground
    // axes. A car without a collider becomes a single point.
    const bool across = car.Data.angle % 180 != 0;
    return Cutting{{p.x, p.z}, across ? Vector2(size.z, size.x) : Vector2(size.x, size.z)};
}

// Takes a copy from the definition's pool with its controller; null (logged) when it cannot.
template <typename Controller, typename Definition>
Controller* TakeFromPool(ObjectPool* pool, const Definition& definition) {
    GameObject* object = pool ? pool->GetPooledObject() : nullptr;
    Controller* controller = object ? object->GetComponent<Controller>() : nullptr;
    if (object && !controller) {
        Log::Error("LevelObjectsSpawner: the object of \"" + definition.name + "\" has no controller");
        // The copy is already out of the pool at this point and would be lost to it if it were not
        // handed back.
        pool->ReturnToPool(object);
    }
    return controller;
}

// The hide bounce of one object; at its end the object is deactivated, back at scale 1, and disabled.
template <typename Controller>
void ShrinkAway(Controller* controller) {
    // The callback runs about half a second later, when the controller may be gone, so it holds a
    // weak reference.
    WeakRef<Controller> weak(controller);
    Sequence::Create()
        .Append(Tween::Scale(controller->transform(), 0.5f, kShrinkFirst).SetEase(Ease::BackIn))
        .Append(Tween::Scale(controller->transform(), 0.0f, kShrinkSecond))
        .AppendCallback([weak] {
            if (!weak) return;
            // Deactivated before the scale returns to 1, so the object does not flash up at full
            // size. Without the reset, a reused copy would start at scale 0.
            weak->gameObject().SetActive(false);
            weak->transform().localScale(Vector3(1.0f));
            weak->Disable();
        });
}

}  // namespace

// Only forgets the objects; it neither disables them nor returns them to their pools.
void LevelObjectsSpawner::ResetState() {
    movables.clear();
    obstacles.clear();
    isFinishCar = true;
    isFinishObstacle = true;
    movableScale = 0.0f;
    obstacleScale = 0.0f;
}

// Gap between two objects of a wave, shorter for bigger waves so that they do not drag: 4 objects
// take 0.2 s, 9 take 0.27 s and 10 take 0.16 s.
float LevelObjectsSpawner::StepTime(int count) { return count < 5 ? 0.05f : (count < 10 ? 0.03f : 0.016f); }

// Used for growing obstacles only; hiding them goes by StepTime.
float LevelObjectsSpawner::ObstacleSpawnStepTime(int count) {
    return count < 5 ? 0.03f : (count < 10 ? 0.02f : 0.005f);
}

void LevelObjectsSpawner::SpawnObstacles(bool scaled) {
    obstacles.clear();
    const Level* level = LevelController::CurrentLevel;
    if (!level) return;
    for (const ObstacleData& record : level->Obstacles()) {
        if (!record.element) continue;
        auto* obstacle = TakeFromPool<ObstacleController>(LevelPoolHandler::GetObstaclePool(record.element.get()),
                                                          *record.element);
        if (!obstacle) continue;
        // Init sees the obstacle at full scale whatever scale the pooled copy had. The start scale
        // is set afterwards: 1 to stand at once, 0 to grow from.
        obstacle->transform().localScale(Vector3(1.0f));
        obstacle->Init(record);
        obstacle->transform().localScale(Vector3(scaled ? 1.0f : 0.0f));
        obstacles.push_back(obstacle);
    }
    obstacleScale = level->ObstacleScale();
}

Routine LevelObjectsSpawner::SpawnCars(bool scaled) {
    // Ends touches under way before the old cars leave the list; the hide and respawn functions do
    // the same.
    UITouchHandler::CancelPresses();
    movables.clear();
    const Level* level = LevelController::CurrentLevel;
    if (level) {
        for (const MovableObjectData& record : level->MovableObjects()) {
            if (!record.element) continue;
            auto* car = TakeFromPool<MovableController>(LevelPoolHandler::GetMovablePool(record.element.get()),
                                                        *record.element);
            if (!car) continue;
            car->Init(record);
            car->transform().localScale(Vector3(scaled ? 1.0f : 0.0f));
            movables.push_back(car);
        }
        movableScale = level->MovableScale();
    }
    co_await NextFrame();
}

Routine LevelObjectsSpawner::SpawnBounceCars() {
    Log::Info("开始生成车辆");
    co_await SpawnCars(false);
    // The size is read again on each pass because the list can change during the waits.
    for (std::size_t k = 0; k < movables.size(); ++k) {
        Transform& t = movables[k]->transform();
        Sequence::Create()
            .Append(Tween::Scale(t, 0.5f * movableScale, kCarGrowFirst))
            .Append(Tween::Scale(t, movableScale, kCarGrowSecond).SetEase(Ease::BackOut));
        GameAudioController::PlayBounceSpawnAudio(Pitch(static_cast<int>(k), MovablesCount()));
        co_await WaitForSeconds{StepTime(MovablesCount())};
    }
    co_await WaitForSeconds{kWaveSettle};
    // Cars become active together once the wave has settled, not one by one as they reach full
    // size.
    for (MovableController* car : movables) car->isActive = true;
    Log::Info("车辆生成成功");
    GameController::isReturnActive = true;
}

Routine LevelObjectsSpawner::SpawnBounceObstacles() {
    Log::Info("开始生成障碍物");
    co_await WaitForSeconds{kObstacleLead};
    SpawnObstacles(false);
    const int count = LevelController::CurrentLevel ? LevelController::CurrentLevel->ObstaclesCount() : 0;
    // The list can be shorter than the level's count, since records without a definition or a
    // usable pooled object are skipped; hence both bounds.
    for (int i = 0; i < count && i < static_cast<int>(obstacles.size()); ++i) {
        Transform& t = obstacles[static_cast<std::size_t>(i)]->transform();
        Sequence::Create()
            .Append(Tween::Scale(t, 0.5f * obstacleScale, kObstacleGrowFirst))
            .Append(Tween::Scale(t, obstacleScale, kObstacleGrowSecond).SetEase(Ease::BackOut));
        GameAudioController::PlayBounceSpawnAudio(Pitch(i, count));
        co_await WaitForSeconds{ObstacleSpawnStepTime(count)};
    }
    Log::Info("障碍物生成成功");
}

Routine LevelObjectsSpawner::HideBounceCars(bool isFinish) {
    Log::Info("开始隐藏车辆");
    UITouchHandler::CancelPresses();
    GameController::isReturnActive = false;
    // Fixed at the start, so step time and pitch stay even if cars leave the list during the wave.
    const int count = MovablesCount();
    for (std::size_t j = 0; j < movables.size(); ++j) {
        ShrinkAway(movables[j]);
        GameAudioController::PlayBounceHideAudio(Pitch(static_cast<int>(j), count));
        co_await WaitForSeconds{StepTime(count)};
    }
    co_await WaitForSeconds{kWaveSettle};
    // Clears whatever is listed by now, including cars added during the wave, so callers await
    // this routine before spawning again.
    movables.clear();
    LevelPoolHandler::ReturnMovablesToPool();
    // Stored only once the hide is over, so the flag keeps its earlier value during the wave.
    isFinishCar = isFinish;
    Log::Info("车辆隐藏成功");
    GameController::isReturnActive = true;
}

Routine LevelObjectsSpawner::HideBounceObstacles(bool isFinish) {
    Log::Info("开始隐藏障碍物");
    const int count = static_cast<int>(obstacles.size());
    for (int i = 0; i < count && i < static_cast<int>(obstacles.size()); ++i) {
        ShrinkAway(obstacles[static_cast<std::size_t>(i)]);
        GameAudioController::PlayBounceHideAudio(Pitch(i, count));
        co_await WaitForSeconds{StepTime(count)};
    }
    co_await WaitForSeconds{kWaveSettle};
    obstacles.clear();
    LevelPoolHandler::ReturnObstaclesToPool();
    isFinishObstacle = isFinish;
    Log::Info("障碍物隐藏成功");
}

float LevelObjectsSpawner::GetDelayTime() {
    const int no = static_cast<int>(obstacles.size());
    const int nc = MovablesCount();
    const float result =
        StepTime(no) * static_cast<float>(no) + StepTime(nc) * static_cast<float>(nc) + kDelayPadding;
    Log::Info("延迟时间  " + Seconds(result));
    return result;
}

// Here the longer wave counts, not the sum. The level's counts choose the step times, but the
// lists' present sizes multiply them, so with both lists empty the result is just the 0.25 s
// padding.
float LevelObjectsSpawner::GetDelayTime(const Level& level) {
    const float a = StepTime(level.ObstaclesCount()) * static_cast<float>(obstacles.size());
    const float b =
        StepTime(static_cast<int>(level.MovableObjects().size())) * static_cast<float>(movables.size());
    return std::max(a, b) + kDelayPadding;
}

// Records what RespawnParkedCars needs to rebuild the lot. Cars that have begun to leave are not
// included and so do not come back.
std::vector<ParkedCar> LevelObjectsSpawner::ParkedCars() {
    std::vector<ParkedCar> parked;
    for (const MovableController* car : movables) {
        if (!IsParked(car)) continue;
        const Transform& t = car->transform();
        parked.push_back({car->Data, t.position(), t.rotation(), t.localScale(), car->offset, car->isActive,
                          car->IsInteractable, car->isHyaline});
    }
    return parked;
}

void LevelObjectsSpawner::RespawnParkedCars(const std::vector<ParkedCar>& cars) {
    UITouchHandler::CancelPresses();
    // Drops the old pointers without returning their objects to the pools; that is left to the
    // caller.
    movables.clear();
    for (const ParkedCar& parked : cars) {
        if (!parked.record.element) continue;
        auto* car = TakeFromPool<MovableController>(LevelPoolHandler::GetMovablePool(parked.record.element.get()),
                                                    *parked.record.element);
        if (!car) continue;
        car->Init(parked.record);
        // The saved pose and flags go on after Init, so they have the last word over what Init
        // sets from the record.
        car->transform().SetPositionAndRotation(parked.position, parked.rotation);
        car->transform().localScale(parked.scale);
        car->offset = parked.offset;
        car->isActive = parked.isActive;
        car->SetInteractable(parked.isInteractable);
        if (parked.isHyaline) car->HyalineModel();
        movables.push_back(car);
    }
}

// Puts the shorter car, entry 1 of the skin's car list, where `data` stood, with the same angle.
// It does not remove the replaced car; the caller has to.
void LevelObjectsSpawner::ChangeOneCar(const MovableObjectData& data, Vector3 position, Vector3 /*offset*/) {
    const auto& list = SkinTemplates::movableinitObjects;
    if (list.size() < 2 || !list[1]) {
        Log::Error("LevelObjectsSpawner: the skin store has no replacement car (entry 1 of its car list)");
        return;
    }
    const MovableObjectData record(list[1], data.position, data.angle, true);
    auto* car =
        TakeFromPool<MovableController>(LevelPoolHandler::GetMovablePool(record.element.get()), *record.element);
    if (!car) return;
    car->Init(record);
    car->Position(position + OnWholeCells(data, *record.element));
    // Half the footprint, turned with the car: size (1, 2) at angle 0 gives (0.5, 0, -1).
    car->offset = RotateYaw(static_cast<float>(record.angle),
                            Vector3(record.element->Size().x, 0.0f, -record.element->Size().y)) *
                  0.5f;
    car->transform().localScale(Vector3(0.0f));
    WeakRef<MovableController> weak(car);
    // The car becomes active only when fully grown, 0.8 s later. The weak reference covers a car
    // that is gone by then.
    Tween::Scale(car->transform(), 1.0f, kReplacementGrow).OnComplete([weak] {
        if (weak) weak->isActive = true;
    });
    // Listed at once, while still growing, so checks on the list already see the replacement.
    movables.push_back(car);
}

void LevelObjectsSpawner::RemoveCar(MovableController* movable) {
    // A car that is not listed changes nothing here but is still disabled below. The HUD buttons
    // are refreshed last, when the list no longer holds the car.
    std::erase(movables, movable);
    if (movable) movable->Disable();
    if (GameStatesUI* hud = GameStatesUI::Instance()) {
        hud->ResetProp_4Button();
        hud->RestProp_5Btn(false);
    }
}

void LevelObjectsSpawner::DisableMovables() {
    // Walks a copy, so the loop stays valid even if disabling a car changes the list.
    for (MovableController* car : std::vector<MovableController*>(movables)) car->Disable();
}

// Leaves one car answering to touch; with null, none does. ResetInteractables undoes it.
void LevelObjectsSpawner::SetInteractables(MovableController* car) {
    for (MovableController* each : movables) each->SetInteractable(each == car);
}

void LevelObjectsSpawner::ResetInteractables() {
    for (MovableController* each : movables) each->SetInteractable(true);
}

// True once no listed car is parked, which includes an empty list.
bool LevelObjectsSpawner::CheckIsLastCar() { return std::none_of(movables.begin(), movables.end(), IsParked); }

bool LevelObjectsSpawner::CheckCarIsMoving() {
    // Cars on their way out are ignored, although they move too.
    return std::any_of(movables.begin(), movables.end(),
                       [](const MovableController* car) { return IsParked(car) && car->isMoving; });
}

bool LevelObjectsSpawner::CheckExsitLongCar() {
    return std::any_of(movables.begin(), movables.end(),
                       [](const MovableController* car) { return car->IsLongCar(); });
}

int LevelObjectsSpawner::GetRestCar() {
    return static_cast<int>(std::count_if(movables.begin(), movables.end(), IsParked));
}

int LevelObjectsSpawner::GetStillCars() {
    return static_cast<int>(std::count_if(movables.begin(), movables.end(), [](const MovableController* car) {
        return IsParked(car) && !car->isMoving;
    }));
}

// Ends the transparency of cars that no longer overlap another listed car; the others keep it
// until a later call. Both loops also check the current size, in case closing one changes the
// list.
void LevelObjectsSpawner::freshHyaline() {
    const std::size_t n = movables.size();
    for (std::size_t a = 0; a < n && a < movables.size(); ++a) {
        MovableController* car = movables[a];
        if (!car->isHyaline) continue;
        const Cutting mine = GroundBox(*car);
        bool overlaps = false;
        for (std::size_t b = 0; b < n && b < movables.size() && !overlaps; ++b)
            overlaps = b != a && xiangjiao(mine, GroundBox(*movables[b]));
        if (!overlaps) car->CloseHyline();
    }
}

// Treats startPos as the centre of a box and areaVe2 as its full size, with y holding the world's
// z. Boxes that just touch count as overlapping: widths 2 and 4 meet up to a centre distance of 3.
bool LevelObjectsSpawner::xiangjiao(const Cutting& theCut, const Cutting& oneCut) {
    return std::fabs(theCut.startPos.x - oneCut.startPos.x) <= (theCut.areaVe2.x + oneCut.areaVe2.x) * 0.5f &&
           std::fabs(theCut.startPos.y - oneCut.startPos.y) <= (theCut.areaVe2.y + oneCut.areaVe2.y) * 0.5f;
}
