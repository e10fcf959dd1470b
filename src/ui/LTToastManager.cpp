/*
 * Creates, reuses and retires toasts for the rest of the game. A ShowToast call goes through
 * Present, which takes a toast from the pool or instantiates the template, fills it in and shows
 * it; ReturnToast later queues it again or destroys it. Nothing is shown until Awake has found
 * both the canvas and the template and set ready.
 */
#include "ui/LTToastManager.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/LTToast.h"

LTToastManager* LTToastManager::mInstance = nullptr;

namespace {
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void LTToastManager::Awake() {
    mInstance = this;
    toastPool.clear();
    if (!_ShowCanvas) {
        Log::Error("未绑定Canvas");
        return;
    }
    if (!_PreToast) {
        Log::Error("未绑定Toast");
        return;
    }
    ready = true;
    // Makes one toast ahead of the first request and puts it in the pool. If the template gives
    // none, ReturnToast ignores the null.
    ReturnToast(GetToast());
}

void LTToastManager::OnDestroy() {
    // The test keeps a manager that is destroyed late from clearing the pointer to one that woke
    // after it.
    if (mInstance == this) mInstance = nullptr;
}

// Returns null when the template can't be instantiated or carries no LTToast, so callers must
// check.
LTToast* LTToastManager::GetToast() {
    if (!toastPool.empty()) {
        LTToast* toast = toastPool.front();
        toastPool.pop_front();
        return toast;
    }
    GameObject* object = Instantiate(_PreToast, &transform());
    LTToast* toast = object ? object->GetComponent<LTToast>() : nullptr;
    if (object && !toast) Log::Error("LTToastManager: the toast template has no LTToast");
    return toast;
}

void LTToastManager::ReturnToast(LTToast* toast) {
    if (!toast) return;
    // One toast may be returned twice, by its exit and by the delayed return. A second entry would
    // hand the same object to two callers.
    if (std::find(toastPool.begin(), toastPool.end(), toast) != toastPool.end()) return;
    // With a pool size of 5, a toast returned while five are waiting is destroyed.
    if (static_cast<int>(toastPool.size()) < _ToastPoolSize)
        toastPool.push_back(toast);
    else
        Destroy(&toast->gameObject());
}

Routine LTToastManager::ReturnToast(LTToast* toast, float delayTime) {
    WeakRef<LTToast> handle(toast);
    co_await WaitForSeconds{delayTime};
    if (!handle) co_return;
    ReturnToast(handle.get());
    // The handle is tested again because ReturnToast may just have destroyed the toast.
    if (handle) handle->gameObject().SetActive(false);
}

LTToast* LTToastManager::Present(const std::string& str, Color backColor, Color textColor, float duringTime,
                                 bool atBottom) {
    if (!ready) return nullptr;
    LTToast* toast = GetToast();
    if (!toast) return nullptr;
    toast->SetColor(backColor, textColor);
    toast->SetText(str);
    toast->SetDuring(duringTime);
    // The position is only stored here; Show applies it, so it must be set before that call.
    toast->showPosition = atBottom ? LTToast::Position::Bottom : LTToast::Position::Top;
    toast->Show();
    return toast;
}

LTToast* LTToastManager::ShowToast(const std::string& str) { return ShowToast(str, LTToast::DURING_SHOR); }

LTToast* LTToastManager::ShowToast(const std::string& str, float duringTime) {
    return Present(str, kBlack, kWhite, duringTime, false);
}

LTToast* LTToastManager::ShowToast(const std::string& str, Color backColor, Color textColor) {
    return Present(str, backColor, textColor, LTToast::DURING_SHOR, false);
}

LTToast* LTToastManager::ShowToast(const std::string& str, Color backColor, Color textColor, float duringTime) {
    return Present(str, backColor, textColor, duringTime, false);
}

LTToast* LTToastManager::ShowToast(const std::string& str, Color backColor, Color textColor, float duringTime,
                                   float delayTime) {
    LTToast* toast = Present(str, backColor, textColor, duringTime, true);
    if (toast) StartCoroutine(ReturnToast(toast, delayTime));
    return toast;
}

void LTToastManager::Show(const std::string& str) {
    if (mInstance)
        mInstance->ShowToast(str);
    else
        Log::Warning("LTToastManager: no toast manager; not shown: " + str);
}
