// Cost of the tween runner: stepping many live tweens (cars bouncing in), and creating and finishing them.

#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<GameObject*> MakeObjects(int count) {
    TweenRunner::Reset();
    SceneManager::Reset();
    Lifecycle::Reset();
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(GameObject::Create("car"));
    return objects;
}

// Long tweens that never finish during the run: the pure per-frame cost.
void StepLiveTweens(benchmark::State& state) {
    std::vector<GameObject*> cars = MakeObjects(static_cast<int>(state.range(0)));
    for (GameObject* car : cars) {
        Tween::Move(car->transform(), Vector3(10, 0, 10), 1e9f).SetEase(Ease::SineInOut);
        Tween::Scale(car->transform(), 2.0f, 1e9f).SetEase(Ease::BackOut);
    }
    for (auto _ : state) TweenRunner::StepFrame(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cars.size()) * 2);
    TweenRunner::Reset();
}
BENCHMARK(StepLiveTweens)->Arg(100)->Arg(1000)->Arg(10000);

// A wave of short scale tweens: created, run to the end in one step, freed.
void CreateAndFinishTweens(benchmark::State& state) {
    std::vector<GameObject*> cars = MakeObjects(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (GameObject* car : cars) Tween::Scale(car->transform(), 1.0f, 0.0f).SetEase(Ease::BackOut);
        TweenRunner::StepFrame(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cars.size()));
    TweenRunner::Reset();
}
BENCHMARK(CreateAndFinishTweens)->Arg(1000);

}  // namespace
