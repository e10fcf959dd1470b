/*
 * Holds the panel code that needs no knowledge of the panel's type. RegisterTree collects the
 * active objects of a panel and attaches a component according to each name's ending, and those
 * components register themselves. Lookup and SetSelfActive later find the objects by name through
 * UIManager.
 */
#include "ui/UIBase.h"

#include <vector>

#include "ui/UIBehavior.h"
#include "ui/UISubManager.h"

namespace UIPanel {

namespace {

bool EndsWith(const std::string& name, const char* suffix) { return name.ends_with(suffix); }

// Parents go into the list before their children. An inactive object ends the walk for its whole
// subtree, so nothing beneath it is registered.
void CollectActive(GameObject& object, std::vector<WeakRef<GameObject>>& out) {
    if (!object.activeInHierarchy()) return;
    out.emplace_back(&object);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectActive(t.GetChild(i)->gameObject(), out);
}

}  // namespace

bool RegisterTree(GameObject& panel, WeakRef<GameObject>& GO) {
    Transform& t = panel.transform();
    if (t.childCount() == 0) {
        Log::Warning("缺少子物体");
        return false;
    }
    // A content object that is already set is kept as it is. Otherwise the first child is taken
    // and activated before the walk, which would skip it if it were inactive.
    if (!GO) {
        GO = WeakRef<GameObject>(&t.GetChild(0)->gameObject());
        GO->SetActive(true);
    }
    // Collected first, attached after: an object's registration is complete before the next is looked at,
    // and parents come first, so a sub-group exists before the widgets inside it register.
    std::vector<WeakRef<GameObject>> objects;
    CollectActive(panel, objects);
    for (const WeakRef<GameObject>& ref : objects) {
        GameObject* object = ref.get();
        // Attaching a component runs its Awake, so each handle is checked again when its turn
        // comes.
        if (!object) continue;
        if (EndsWith(object->name(), "_N"))
            object->AddComponent<UIBehavior>();
        else if (EndsWith(object->name(), "_S"))
            object->AddComponent<UISubManager>();
    }
    return true;
}

GameObject* Lookup(const std::string& panelName, const std::string& widgetName) {
    if (UIManager* manager = UIManager::Instance()) return manager->GetWidgetObject(panelName, widgetName);
    Log::Warning("该UI未注册" + widgetName);
    return nullptr;
}

UISubManager* SubManagerOf(GameObject* object) { return object ? object->GetComponent<UISubManager>() : nullptr; }

// The sub-group is tried first; a name that matches neither kind changes nothing.
void SetSelfActive(UIWidgetOperations& panel, const std::string& name, bool value) {
    if (UISubManager* group = SubManagerOf(panel.GetWidgetObject(name)))
        group->gameObject().SetActive(value);
    else if (UIBehavior* widget = panel.GetUIBehavior(name))
        widget->SetSelfActive(value);
}

}  // namespace UIPanel
