// The same seed and the same clock give the same game: the bot plays the shipped main run twice, and every
// frame's hash of the cars' transforms and paints matches between the runs. A difference points at
// order-dependent iteration (a container keyed by address), uninitialised state or a static left over from the
// first run. A third run with another seed paints the cars otherwise, so the seed given is the one the game
// draws from.

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "E2eScene.h"
#include "bot/Bot.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzle/LevelObjectsSpawner.h"
#include "puzzle/MovableController.h"

namespace {

// FNV-1a over the bytes of each active car's position, rotation and paint (its place in the car's colour
// variants, drawn at random), in the spawner's order.
std::uint64_t HashOfCars() {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    for (const MovableController* car : LevelObjectsSpawner::movables) {
        if (!car || !car->gameObject().activeInHierarchy()) continue;
        const Vector3 position = car->transform().position();
        const Quaternion rotation = car->transform().rotation();
        const auto paint = std::find(car->MaterialGroup.begin(), car->MaterialGroup.end(), car->initMaterial) -
                           car->MaterialGroup.begin();
        mix(&position, sizeof position);
        mix(&rotation, sizeof rotation);
        mix(&paint, sizeof paint);
    }
    return hash;
}

std::vector<std::uint64_t> PlayMainRun(std::uint32_t seed) {
    FakeClock clock(1'798'000'000);  // one fixed day, so both runs get the same daily variants
    e2e::GameSceneRun game(e2e::ShippedContent(), {.seed = seed});
    EXPECT_TRUE(game.built);
    std::vector<std::uint64_t> hashes;
    BotOptions options;
    options.challengeLimit = 0;
    options.print = [](const std::string&) {};
    options.afterFrame = [&hashes] { hashes.push_back(HashOfCars()); };
    Bot bot(game.runner, options);
    const BotReport report = bot.Run();
    EXPECT_TRUE(report.ok) << report.failure;
    return hashes;
}

}  // namespace

TEST(Determinism, TwoRunsWithOneSeedMoveAndPaintEveryCarAlikeInEveryFrameAndAnotherSeedDoesNot) {
    const std::vector<std::uint64_t> first = PlayMainRun(20261224);
    const std::vector<std::uint64_t> second = PlayMainRun(20261224);
    ASSERT_GT(first.size(), 600u);
    // The cars really move: the hash changes over the run.
    EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), 300u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame)
        ASSERT_EQ(first[frame], second[frame]) << "the runs part at frame " << frame;
    EXPECT_NE(PlayMainRun(7), first) << "another seed gave the same run: the seed does not reach the game";
}
