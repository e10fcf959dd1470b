// The UI's per-frame costs on a screen-space canvas of 300 widgets (30 panels of a backing image, a button
// image and a label, in groups, as the game's screens are built):
//   BM_UiHitTest      one pointer's hit test (EventSystem::RaycastTopmost): the walk over the canvas, the
//                     targets' rectangles, the top-most hit.
//   BM_UiTextLayout   laying out the labels of a frame whose texts did not change.
// Goal: a hit test at most 20 us.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kPanels = 100;  // three widgets each

struct Screen300 {
    Screen300() {
        Log::SetConsoleEnabled(false);
        Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        for (int i = 0; i < kPanels; ++i) {
            RectTransform* panel = RectTransform::Create("panel" + std::to_string(i), &canvas->transform());
            panel->anchoredPosition({(i % 5) * 140.0f - 280.0f, (i / 5) * 80.0f - 760.0f});
            panel->sizeDelta({130, 70});
            panel->gameObject().AddComponent<CanvasGroup>();
            panel->gameObject().AddComponent<Image>();
            RectTransform* button = RectTransform::Create("button", &panel->transform());
            button->sizeDelta({60, 50});
            button->gameObject().AddComponent<Image>();
            RectTransform* label = RectTransform::Create("label", &button->transform());
            label->sizeDelta({60, 50});
            Text* text = label->gameObject().AddComponent<Text>();
            text->text("第 " + std::to_string(i) + " 关");
            text->raycastTarget(false);
        }
        runner.AdvanceFrames(2);
    }
    ~Screen300() { Log::SetConsoleEnabled(true); }

    HeadlessRunner runner;
};

void BM_UiHitTest(benchmark::State& state) {
    Screen300 screen;
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTopmost({400.0f, 900.0f}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiTextLayout(benchmark::State& state) {
    Screen300 screen;
    for (auto _ : state) Renderer::Render();
}
BENCHMARK(BM_UiTextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
