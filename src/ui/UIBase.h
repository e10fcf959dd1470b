#pragma once
// The panel base: class SettingUI : public UIBase<SettingUI>. A panel reaches its widgets by name only.
// Before its first frame it runs Init, which walks its own tree and attaches UIBehavior to "_N" objects and
// UISubManager to "_S" objects (those active at that moment), each registering itself as it is attached.
// Panel code then calls the by-name operations with the names it keeps in string fields.
//
// A panel's visibility is the active flag of GO, its root content object; the panel's own object stays
// active, so the routines it runs (pulses) go on while it is hidden. Overrides of Init, Start and
// ShowPanelEvent call the base first.

#include <string>

#include "common/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/IUIBase.h"
#include "ui/UIManager.h"
#include "ui/UIWidgetOperations.h"

class UIBehavior;
class UISubManager;

// The parts of UIBase that do not depend on the panel's type.
namespace UIPanel {
// Init's walk: false (with "缺少子物体") when the panel object has no child.
bool RegisterTree(GameObject& panel, WeakRef<GameObject>& GO);
GameObject* Lookup(const std::string& panelName, const std::string& widgetName);
UISubManager* SubManagerOf(GameObject* object);
void SetSelfActive(UIWidgetOperations& panel, const std::string& name, bool value);
}  // namespace UIPanel

template <typename T>
class UIBase : public Singleton<T>, public IUIBase, public UIWidgetOperations {
public:
    // The name of the panel's own object (not GO's): the panel's registry key.
    std::string Name() const override { return this->gameObject().name(); }
    bool IsShowPanel() const { return isShowPanel; }
    void IsShowPanel(bool value) { ShowPanelEvent(value); }

    virtual void ShowPanelEvent(bool value) {
        isShowPanel = value;
        if (GameObject* content = GO.get())
            content->SetActive(value);
        else
            Log::Warning("没有子物体");
    }

    GameObject* GetWidgetObject(const std::string& name) override { return UIPanel::Lookup(Name(), name); }
    UISubManager* GetUISubManager(const std::string& name) { return UIPanel::SubManagerOf(GetWidgetObject(name)); }
    // A sub-group's object if the name is one, else a widget's (an unknown name is looked up, and warned
    // about, both ways).
    void SetSelfActive(const std::string& name, bool value) { UIPanel::SetSelfActive(*this, name, value); }

    bool isShowPanel = false;
    // The panel's root content object; when unset, Init takes the panel object's first child.
    WeakRef<GameObject> GO;

protected:
    void Awake() override { Singleton<T>::Awake(); }
    void Start() override { Init(); }
    virtual void Init() { UIPanel::RegisterTree(this->gameObject(), GO); }
    Behaviour& RoutineRunner() override { return *this; }
};
