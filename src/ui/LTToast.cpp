/*
 * Places a toast at an edge of the screen and drives it through its enter and exit states. Show
 * moves it under the show canvas and plays the enter state, EnterDone schedules Cancel, Cancel
 * plays the exit state, and ExitDone hands the toast back to the manager. The flag isExit lets one
 * showing start its exit only once, and Show clears it for the next use.
 */
#include "ui/LTToast.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "ui/LTToastManager.h"

namespace {

struct Placement {
    Vector2 anchorMin, anchorMax, pivot;
    Vector3 anchoredPosition;
    Vector2 sizeDelta;
};

// The anchors span x from 0 to 1 and the size adds 0 to that, so the strip is as wide as its
// parent and 50 high. Pivot y 1 hangs it down from the top edge.
constexpr Placement kTop{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0, 0}, {0, 50}};
constexpr Placement kBottom{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0, 0}, {0, 50}};

void Apply(RectTransform& rect, const Placement& p) {
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.pivot(p.pivot);
    rect.anchoredPosition({p.anchoredPosition.x, p.anchoredPosition.y});
    rect.sizeDelta(p.sizeDelta);
}

}  // namespace

void LTToast::Awake() {
    rectTransform = gameObject().GetComponent<RectTransform>();
    mAnimator = gameObject().GetComponent<Animator>();
}

void LTToast::SetColor(Color backColor, Color textColor) {
    if (background) background->color(backColor);
    if (toastStr) toastStr->color(textColor);
}

void LTToast::SetText(const std::string& text) {
    if (toastStr) toastStr->text(text);
}

void LTToast::SetPositionAndSize(Position position) {
    showPosition = position;
    SetPositionAndSize();
}

void LTToast::SetPositionAndSize(Vector2 min, Vector2 max, Vector2 pivot, Vector3 anchoredPosition, Vector2 size) {
    customAnchorMin = min;
    customAnchorMax = max;
    customPivot = pivot;
    customAnchoredPosition3D = anchoredPosition;
    customSizeDelta = size;
    SetPositionAndSize(Position::Custom);
}

// Does nothing until Awake has found the rectangle; Show applies the stored choice again.
void LTToast::SetPositionAndSize() {
    if (!rectTransform) return;
    switch (showPosition) {
        case Position::Bottom:
            Apply(*rectTransform, kBottom);
            return;
        case Position::Custom:
            Apply(*rectTransform,
                  {customAnchorMin, customAnchorMax, customPivot, customAnchoredPosition3D, customSizeDelta});
            return;
        case Position::Top:
            Apply(*rectTransform, kTop);
            return;
    }
    // Reached only when showPosition holds a number outside the three enum values.
    Log::Error("检测到未定义位置，采用默认位置");
    Apply(*rectTransform, kTop);
}

void LTToast::Show() {
    isExit = false;
    LTToastManager* manager = LTToastManager::Instance();
    if (manager && manager->_ShowCanvas) transform().SetParent(&manager->_ShowCanvas->transform(), false);
    gameObject().SetActive(true);
    transform().localScale(Vector3(1.0f));
    SetPositionAndSize();
    if (mAnimator) mAnimator->Play(ENTER_KEY);
}

void LTToast::EnterDone() {
    // The toast can be destroyed during the wait, for instance when the pool is full, so the
    // callback holds a weak handle.
    WeakRef<LTToast> self(this);
    Tween::DelayedCall(duringTime, [self] {
        if (self) self->Cancel();
    }).SetTarget(this);
}

void LTToast::Cancel() {
    if (isExit) return;
    isExit = true;
    if (mAnimator) mAnimator->Play(EXIT_KEY);
}

void LTToast::ExitDone() {
    LTToastManager* manager = LTToastManager::Instance();
    if (!manager) return;
    // The move comes before ReturnToast, which may destroy the toast.
    transform().SetParent(&manager->transform(), false);
    manager->ReturnToast(this);
}
