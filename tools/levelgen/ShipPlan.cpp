#include "ShipPlan.h"

#include <cmath>
#include <cstdio>

namespace ShipPlan {
namespace {

struct MainSpec {
    int width, height, cars, depth;
    float obstacles, traps;
    int fieldOfView;
};

// The game frames a main level by its diagonal at the horizontal view of the scene's 50 degrees and then
// shows it at the level's field of view: a narrower one and a squarer lot make the lot fill more of the
// screen. These lots span at least three quarters of the width at pitch 55 and at the later levels' 75; the
// first one's field of view also leaves its lot whole on the start screen.
constexpr MainSpec kMain[kMainGroups] = {
    {18, 20, 6, 1, 0.0f, 0.5f, 45},
    {24, 30, 16, 2, 0.01f, 0.6f, 40},
    {27, 36, 26, 3, 0.015f, 0.65f, 40},
    {33, 42, 40, 4, 0.012f, 0.7f, 40},
};

constexpr int kChallengeCars[] = {10, 14, 18, 22,  26,  30,  35,  40,  46,  52,  58,  64,  70,
                                  78, 86, 94, 102, 110, 118, 126, 134, 142, 150, 156, 162, 170};

std::string Name(const char* format, int a, int b = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

}  // namespace

int MainFieldOfView(int group) { return kMain[group].fieldOfView; }

std::vector<PlannedLevel> Levels() {
    std::vector<PlannedLevel> plan;
    for (int g = 0; g < kMainGroups; ++g) {
        for (int v = 0; v < kDailyVariants; ++v) {
            PlannedLevel p;
            p.file = Name("main/main_%d_v%d.json", g, v);
            p.group = g;
            const MainSpec& s = kMain[g];
            p.params.width = s.width;
            p.params.height = s.height;
            p.params.cars = s.cars;
            p.params.targetDepth = s.depth;
            p.params.obstacleDensity = s.obstacles;
            p.params.trapShare = s.traps;
            p.params.longShare = 0.15f;
            p.params.seed = static_cast<std::uint32_t>(1000 * (g + 1) + 100 * v);
            plan.push_back(p);
        }
    }
    const int count = static_cast<int>(std::size(kChallengeCars));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const int cars = kChallengeCars[i];
        // Lots fill up from about 42% to 58% car cover, at a portrait 0.62 width to height.
        const float area = static_cast<float>(cars) * 18.1f / (0.42f + 0.14f * t);
        PlannedLevel p;
        p.file = Name("challenge/challenge_%02d.json", i);
        p.challenge = true;
        p.group = i;
        p.sprite = Name("challenge_%02d", i);
        p.params.width = 3 * static_cast<int>(std::lround(std::sqrt(area * 0.62f) / 3.0f));
        p.params.height = static_cast<int>(std::ceil(area / static_cast<float>(p.params.width)));
        p.params.cars = cars;
        p.params.longShare = 0.12f + 0.08f * t;
        p.params.obstacleDensity = 0.012f - 0.004f * t;
        p.params.movingShare = i < 4 ? 0.0f : 0.25f;
        p.params.targetDepth = 2 + static_cast<int>(std::lround(8.0f * t));
        p.params.trapShare = 0.6f + 0.18f * t;
        p.params.seed = static_cast<std::uint32_t>(50000 + 100 * i);
        plan.push_back(p);
    }
    return plan;
}

}  // namespace ShipPlan
