/*
 * Acts as a small registry for the widgets inside one sub-group. It enters its own object with
 * UIManager when it wakes, collects its widgets in its own map, and runs their routines itself.
 */
#include "ui/UISubManager.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "ui/IUIBase.h"
#include "ui/UIBehavior.h"
#include "ui/UIManager.h"

void UISubManager::RegisterWidget(GameObject* object) { UIRegistry::Register(uIDictionary, object); }

// Without a panel above it, the sub-group stays unregistered and logs nothing.
void UISubManager::Init() {
    auto* panel = gameObject().GetComponentInParent<IUIBase>();
    if (!panel) return;
    if (UIManager* manager = UIManager::Instance())
        manager->RegisterWidget(panel->Name(), &gameObject());
    else
        Log::Error("UIManager未创建,无法注册" + gameObject().name());
}

GameObject* UISubManager::GetWidgetObject(const std::string& name) {
    return UIRegistry::Find(&uIDictionary, name);
}

void UISubManager::SetSelfActive(const std::string& name, bool value) {
    if (UIBehavior* w = GetUIBehavior(name)) w->SetSelfActive(value);
}

void UISubManager::DOMoveFrame(const std::string& name, Vector2 start, Vector2 end, float duration) {
    UIBehavior* w = GetUIBehavior(name);
    if (!w) return;
    const std::string slot = "move:" + name;
    // Stopping the old slide's routine would leave its sequence moving the rectangle, so the
    // tweens on that rectangle are killed first.
    if (RoutineRunning(slot))
        if (auto* rect = w->gameObject().GetComponent<RectTransform>()) Tween::KillAll(rect);
    RunWidgetRoutine(slot, w->DOMoveFrame(start, end, duration));
}
