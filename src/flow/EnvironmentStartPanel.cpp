/*
 * Sizes the menu panel from the lot's dimensions, fades it through its canvas group and pulses the
 * tap text with a coroutine. Delayed fade-ins and the pulse are each tracked by a handle, so a new
 * request can cancel the first or avoid doubling the second. Fading changes only the alpha; the
 * canvas object stays active.
 */
#include "flow/EnvironmentStartPanel.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "flow/SceneSearch.h"
#include "level/Level.h"

namespace {
void Resize(Graphic* graphic, Vector2 size) {
    if (graphic) graphic->rectTransform().sizeDelta(size);
}
}  // namespace

EnvironmentStartPanel::Sizes EnvironmentStartPanel::SizesFor(float width, float height) {
    // The shorter side sets the scale so that the title fits lots of either orientation. A 6 x 9
    // lot gives s = 6, a canvas of 600 x 900 and a title of 480 x 240.
    const float s = width > height ? height : width;
    Sizes sizes{};
    sizes.canvasWidth = width * 100.0f;
    sizes.canvasHeight = height * 100.0f;
    sizes.titleWidth = 80.0f * s;
    sizes.titleHeight = 40.0f * s;
    sizes.tapWidth = 80.0f * s;
    sizes.tapHeight = 16.0f * s;
    // The font follows the text box's height, with the fraction cut off: a height of 96 gives
    // 60.48, so 60.
    sizes.tapFontSize = static_cast<int>(sizes.tapHeight / 200.0f * 126.0f);
    return sizes;
}

void EnvironmentStartPanel::FindWidgets() {
    const Transform& root = transform();
    FindIfUnset(startCanvas, root, "startCanvas");
    // Group and rect are taken from the canvas, so this has to follow the canvas lookup.
    if (startCanvas) {
        if (!startCanvasGroup) startCanvasGroup = startCanvas->gameObject().GetComponent<CanvasGroup>();
        if (!startCanvasRect) startCanvasRect = &startCanvas->rectTransform();
    }
    FindIfUnset(titleImage, root, "titleImage");
    FindIfUnset(tapToPlayText, root, "tapToPlayText");
}

void EnvironmentStartPanel::Awake() { FindWidgets(); }

float EnvironmentStartPanel::Alpha() const { return startCanvasGroup ? startCanvasGroup->alpha() : 0.0f; }

void EnvironmentStartPanel::Init(const Level& level, bool flag) {
    if (!flag && startCanvasGroup) startCanvasGroup->alpha(1.0f);
    const Sizes sizes = SizesFor(level.Size().x, level.Size().y);
    if (startCanvasRect) startCanvasRect->sizeDelta({sizes.canvasWidth, sizes.canvasHeight});
    Resize(titleImage, {sizes.titleWidth, sizes.titleHeight});
    Resize(tapToPlayText, {sizes.tapWidth, sizes.tapHeight});
    if (tapToPlayText) tapToPlayText->fontSize(sizes.tapFontSize);
}

void EnvironmentStartPanel::Init(const EnvironmentStartPanel& reference) {
    // The active state is copied first, because the last line of this method reads it to decide
    // whether the pulse should run.
    if (startCanvas && reference.startCanvas)
        startCanvas->gameObject().SetActive(reference.startCanvas->gameObject().activeSelf());
    if (startCanvasRect && reference.startCanvasRect)
        startCanvasRect->sizeDelta(reference.startCanvasRect->sizeDelta());
    if (startCanvasGroup && reference.startCanvasGroup)
        startCanvasGroup->alpha(reference.startCanvasGroup->alpha());
    if (titleImage && reference.titleImage) Resize(titleImage, reference.titleImage->rectTransform().sizeDelta());
    if (tapToPlayText && reference.tapToPlayText) {
        Resize(tapToPlayText, reference.tapToPlayText->rectTransform().sizeDelta());
        tapToPlayText->fontSize(reference.tapToPlayText->fontSize());
    }
    if (startCanvas && startCanvas->gameObject().activeInHierarchy()) StartTapTextScale();
}

void EnvironmentStartPanel::FadeOut(float blendDuration) {
    // A fade-in still waiting for its delay must not bring the panel back over the level that just started.
    if (fadeRoutine.running()) StopCoroutine(fadeRoutine);
    if (!startCanvasGroup) return;
    // Ends a fade-in that is already moving; stopping the routine above only covers one still
    // waiting.
    Tween::KillAll(startCanvasGroup);
    UITween::Fade(*startCanvasGroup, 0.0f, blendDuration);
}

void EnvironmentStartPanel::FadeIn(float blendDuration, float duration) {
    // Only the latest request counts: an earlier one still in its delay is dropped.
    if (fadeRoutine.running()) StopCoroutine(fadeRoutine);
    fadeRoutine = StartCoroutine(FadeInlate(blendDuration, duration));
}

Routine EnvironmentStartPanel::FadeInlate(float blendDuration, float delayTime) {
    co_await WaitForSeconds{delayTime};
    if (!startCanvasGroup) co_return;
    // Done after the delay, not before, so that a fade begun in the meantime does not compete with
    // this one.
    Tween::KillAll(startCanvasGroup);
    UITween::Fade(*startCanvasGroup, 1.0f, blendDuration);
}

void EnvironmentStartPanel::StartTapTextScale() {
    // A second loop would start competing scale tweens on the same text.
    if (!tapTextRoutine.running()) tapTextRoutine = StartCoroutine(TapTextScale());
}

Routine EnvironmentStartPanel::TapTextScale() {
    if (!tapToPlayText) co_return;
    Transform& text = tapToPlayText->transform();
    // Activity is checked once per cycle, which is 1.5 + 1.5 = 3 seconds with the default
    // durations. After the loop ends, StartTapTextScale can start a new one.
    while (gameObject().activeInHierarchy()) {
        Tween::Scale(text, growthScale, growthDuration).SetEase(growthEasing);
        co_await WaitForSeconds{growthDuration};
        Tween::Scale(text, shrinkageScale, shrinkageDuration).SetEase(shrinkageEasing);
        co_await WaitForSeconds{shrinkageDuration};
    }
}
