#pragma once
// The scene's widget registry: panel name -> widget name -> UI object. Exactly one lives in the game scene
// and it exists before any panel initialises. Registries only grow; a widget destroyed later is found missing
// at lookup time, through its weak handle.

#include <map>
#include <string>

#include "common/Singleton.h"
#include "engine/core/Object.h"

class GameObject;

class UIManager : public Singleton<UIManager> {
public:
    // Under the object's own name; a name already there keeps its first object ("已注册该UI" + name).
    void RegisterWidget(const std::string& panelName, GameObject* object);
    // The object, or null with "该UI未注册" + widget name when the panel or widget is unknown or the object
    // has since been destroyed.
    GameObject* GetWidgetObject(const std::string& panelName, const std::string& widgetName);

    std::map<std::string, std::map<std::string, WeakRef<GameObject>>> uIDictionary;
};
