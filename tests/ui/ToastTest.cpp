/*
 * Checks the toast manager's pool and a toast's life from show to return, using short clips built
 * in code. ShowToast takes a toast from the pool and puts it under the canvas. The events at the
 * ends of the enter and exit clips call back into LTToast, and once the exit is over the toast
 * goes back to the pool under the manager. Time moves only when a test advances the runner.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "ui/LTToast.h"
#include "ui/LTToastManager.h"

namespace {

constexpr float kClip = 0.2f;

// The event at the clip's end finds the LTToast on the animated object and calls `done` on it. No
// toast is captured, so one clip can serve every toast, but the LTToast must sit on the same
// object as the Animator.
std::shared_ptr<const AnimationClip> Clip(const char* name, void (LTToast::*done)()) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = kClip;
    clip->events.push_back({kClip, [done](GameObject& object) { (object.GetComponent<LTToast>()->*done)(); }});
    return clip;
}

Template ToastTemplate() {
    auto enter = Clip(LTToast::ENTER_KEY, &LTToast::EnterDone);
    auto exit = Clip(LTToast::EXIT_KEY, &LTToast::ExitDone);
    // The lambda holds shared pointers to both clips, so they live as long as the template and are
    // shared by the toasts made from it.
    return {"Toast", [enter, exit](GameObject& object) {
                object.AddComponent<RectTransform>();
                auto* background = object.AddComponent<Image>();
                auto* text = RectTransform::Create("Text", &object.transform())->gameObject().AddComponent<Text>();
                auto* animator = object.AddComponent<Animator>();
                animator->AddClip(enter);
                animator->AddClip(exit);
                auto* toast = object.AddComponent<LTToast>();
                toast->background = background;
                toast->toastStr = text;
            }};
}

struct ToastScene {
    explicit ToastScene(bool withCanvas = true, bool withTemplate = true) {
        canvas = GameObject::Create("ShowCanvas")->AddComponent<Canvas>();
        GameObject* object = GameObject::Create("LTToastManager");
        // Kept inactive while the settings are filled in, so the manager starts up at
        // SetActive(true) with them in place, or reports the one left out.
        object->SetActive(false);
        manager = object->AddComponent<LTToastManager>();
        if (withCanvas) manager->_ShowCanvas = canvas;
        if (withTemplate) manager->_PreToast = ToastTemplate();
        object->SetActive(true);
    }
    HeadlessRunner runner;
    // Built before the constructor body runs, so it catches errors logged while the manager
    // starts.
    LogCapture log;
    Canvas* canvas = nullptr;
    LTToastManager* manager = nullptr;
};

}  // namespace

TEST(LTToastManager, StartsWithOneToastAndFailsClearlyWithoutItsSceneSettings) {
    ToastScene good;
    EXPECT_EQ(good.manager->toastPool.size(), 1u);
    ToastScene noCanvas(false, true);
    EXPECT_TRUE(noCanvas.log.Contains(LogLevel::Error, "未绑定Canvas"));
    EXPECT_EQ(noCanvas.manager->ShowToast("x"), nullptr);
    ToastScene noTemplate(true, false);
    EXPECT_TRUE(noTemplate.log.Contains(LogLevel::Error, "未绑定Toast"));
    EXPECT_EQ(noTemplate.manager->ShowToast("x"), nullptr);
}

TEST(LTToastManager, KeepsFiveToastsAndDestroysASixthReturnedOne) {
    ToastScene s;
    std::vector<LTToast*> toasts;
    // The pool starts with one toast, so the manager has to create the others.
    for (int i = 0; i < 6; ++i) toasts.push_back(s.manager->GetToast());
    // A weak reference lets the test see that the toast was destroyed without touching a dangling
    // pointer.
    WeakRef<LTToast> sixth(toasts[5]);
    for (LTToast* toast : toasts) s.manager->ReturnToast(toast);
    // Gives the destruction of the surplus toast a frame to take effect.
    s.runner.AdvanceFrames(1);
    EXPECT_EQ(s.manager->toastPool.size(), 5u);
    EXPECT_FALSE(sixth);
}

TEST(LTToast, DefaultFormSitsAtTheTopFullWidthAndComesBackToThePoolAfterItsTime) {
    ToastScene s;
    LTToast* toast = s.manager->ShowToast("金币不足");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(s.manager->toastPool.empty());
    EXPECT_EQ(toast->transform().parent(), &s.canvas->transform());
    RectTransform* rect = toast->rectTransform;
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 1));
    // The anchors stretch the toast across the parent's width, so an x of 0 means exactly that
    // width; 50 is the height.
    EXPECT_EQ(rect->sizeDelta(), Vector2(0, 50));
    EXPECT_EQ(toast->toastStr->text(), "金币不足");
    EXPECT_EQ(toast->background->color(), Color(0, 0, 0, 1));
    // Enter 0.2 s, stay 0.5 s, exit 0.2 s.
    s.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(toast->isExit);
    s.runner.AdvanceSeconds(0.4f);
    EXPECT_TRUE(toast->isExit);
    s.runner.AdvanceSeconds(0.2f);
    EXPECT_EQ(toast->transform().parent(), &s.manager->transform());
    ASSERT_EQ(s.manager->toastPool.size(), 1u);
    EXPECT_EQ(s.manager->toastPool.front(), toast);
}

TEST(LTToast, CancelDuringTheEnterExitsAtOnceAndTheScheduledCancelDoesNothing) {
    ToastScene s;
    LTToast* toast = s.manager->ShowToast("取消看视频获得奖励");
    // Well inside the 0.2 s enter clip.
    s.runner.AdvanceSeconds(0.05f);
    toast->Cancel();
    EXPECT_TRUE(toast->isExit);
    EXPECT_EQ(toast->mAnimator->currentClip(), LTToast::EXIT_KEY);
    s.runner.AdvanceSeconds(0.3f);  // exit over: back in the pool
    EXPECT_EQ(s.manager->toastPool.size(), 1u);
    s.runner.AdvanceSeconds(1.0f);  // the enter's own cancel time passes without a second exit
    EXPECT_EQ(s.manager->toastPool.size(), 1u);
    EXPECT_FALSE(toast->mAnimator->isPlaying());
}

TEST(LTToast, CustomPlacementAndTheBottomFormWithItsDelayedReturn) {
    ToastScene s;
    LTToast* toast = s.manager->GetToast();
    toast->SetPositionAndSize({0.1f, 0.4f}, {0.9f, 0.4f}, {0.5f, 0.5f}, {0, 20, 0}, {0, 80});
    // Giving explicit anchors, pivot, position and size switches the toast to Custom placement.
    EXPECT_EQ(toast->showPosition, LTToast::Position::Custom);
    EXPECT_EQ(toast->rectTransform->anchorMin(), Vector2(0.1f, 0.4f));
    EXPECT_EQ(toast->rectTransform->anchoredPosition(), Vector2(0, 20));
    EXPECT_EQ(toast->rectTransform->sizeDelta(), Vector2(0, 80));
    // Returned by hand, so that the ShowToast below can reuse it and the pool count stays at one.
    s.manager->ReturnToast(toast);

    LTToast* bottom = s.manager->ShowToast("金币不足", Color(1, 0, 0, 1), Color(1), 0.3f, 0.1f);
    EXPECT_EQ(bottom->rectTransform->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(bottom->rectTransform->pivot(), Vector2(0.5f, 0));
    // 0.15 s is shorter than the enter clip, so this return cannot have come from the end of an
    // exit clip.
    s.runner.AdvanceSeconds(0.15f);  // the delayed return: in the pool, hidden
    EXPECT_EQ(s.manager->toastPool.size(), 1u);
    EXPECT_FALSE(bottom->gameObject().activeSelf());
    // Long enough for the clips and any scheduled cancel to run out; a second return would raise
    // the count to 2.
    s.runner.AdvanceSeconds(1.0f);
    EXPECT_EQ(s.manager->toastPool.size(), 1u);  // never queued twice
}
