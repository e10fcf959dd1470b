// Cost of one physics step on a lot laid out like a level: blocks of 3 × 5 parked cars (1 × 2 boxes sharing
// faces side by side and nose to tail, each with a kinematic body), one obstacle per block in the lanes
// between blocks, a floor under everything. A tenth of the cars move each step.
//   BM_PhysicsStep: the movers rise and settle by a hair, so each re-enters the broadphase and is tested
//   against
//     its face-sharing neighbours without ever touching one: the steady cost of cars in motion.
//   BM_PhysicsStepWithContacts: the movers push 0.1 into the car ahead and back, so each starts a contact
//   every
//     other step and the dispatch runs too.
// The argument is the number of colliders.

#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

void ResetEngine() {
    SceneManager::Reset();
    Lifecycle::Reset();
    Physics::Reset();
}

GameObject* Collider(Vector3 position, Vector3 size, int layer, bool body) {
    GameObject* object = GameObject::Create("box");
    object->layer(layer);
    object->transform().position(position);
    object->AddComponent<BoxCollider>(BoxCollider::Desc{.size = size});
    if (body) object->AddComponent<Rigidbody>();
    return object;
}

// Lays out colliders until there are count of them; returns the cars that move.
std::vector<GameObject*> BuildLot(int count) {
    constexpr int kPerBlock = 16;  // 15 cars and an obstacle
    const int blocks = (count - 1 + kPerBlock - 1) / kPerBlock;
    const int blocksPerRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
    constexpr float kPitchX = 4.0f, kPitchZ = 11.0f;  // a block is 3 × 10 cells, lanes one cell wide
    Collider({blocksPerRow * kPitchX / 2, -0.5f, blocksPerRow * kPitchZ / 2},
             {blocksPerRow * kPitchX + 2, 1, blocksPerRow * kPitchZ + 2}, 0, false);
    std::vector<GameObject*> movers;
    int made = 1, cars = 0;
    for (int b = 0; made < count; ++b) {
        const float x0 = (b % blocksPerRow) * kPitchX, z0 = (b / blocksPerRow) * kPitchZ;
        for (int i = 0; i < 15 && made < count; ++i, ++made) {
            GameObject* car = Collider({x0 + i % 3 + 0.5f, 0.5f, z0 + 2.0f * (i / 3) + 1.0f}, {1, 1, 2}, 8, true);
            if (cars++ % 10 == 0) movers.push_back(car);
        }
        if (made++ < count) Collider({x0 + 3.5f, 0.5f, z0 + 10.5f}, {1, 1, 1}, 9, false);
    }
    return movers;
}

void RunSteps(benchmark::State& state, Vector3 stride) {
    Log::SetConsoleEnabled(false);
    ResetEngine();
    const std::vector<GameObject*> movers = BuildLot(static_cast<int>(state.range(0)));
    Physics::Simulate();  // every collider is new once
    float sign = 1.0f;
    for (auto _ : state) {
        for (GameObject* car : movers) car->transform().Translate(stride * sign);
        Physics::Simulate();
        sign = -sign;
    }
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::colliderCount());
    state.counters["movers"] = static_cast<double>(movers.size());
    state.counters["ns/collider"] =
        benchmark::Counter(static_cast<double>(PhysicsWorld::colliderCount()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ResetEngine();
    Log::SetConsoleEnabled(true);
}

void BM_PhysicsStep(benchmark::State& state) { RunSteps(state, {0, 0.001f, 0}); }
void BM_PhysicsStepWithContacts(benchmark::State& state) { RunSteps(state, {0, 0, 0.1f}); }

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithContacts)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);
