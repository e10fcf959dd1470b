#pragma once
// The component the panel attaches to every object whose name ends in "_S" (a sub-group of widgets, such as
// one prop button with its icon). When attached it registers its object with UIManager under the nearest
// panel's Name; the "_N" widgets inside it register here instead, so they are reached only through the
// sub-group: GetUISubManager(name) on the panel, then the sub-group's own by-name operations.

#include <string>

#include "engine/core/Behaviour.h"
#include "ui/UIRegistry.h"
#include "ui/UIWidgetOperations.h"

class UISubManager : public Behaviour, public UIWidgetOperations {
public:
    void RegisterWidget(GameObject* object);
    // Registers this sub-group with the nearest panel (run when attached).
    void Init();
    GameObject* GetWidgetObject(const std::string& name) override;

    // Widgets only.
    void SetSelfActive(const std::string& name, bool value);
    // Starts the widget's slide routine, run by this sub-group.
    void DOMoveFrame(const std::string& name, Vector2 start, Vector2 end, float duration);

    UIRegistry::Map uIDictionary;

protected:
    void Awake() override { Init(); }
    Behaviour& RoutineRunner() override { return *this; }
};
