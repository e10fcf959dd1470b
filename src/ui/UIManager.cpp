/*
 * Keeps one widget map per panel name and leaves the adding and finding rules to UIRegistry.
 */
#include "ui/UIManager.h"

#include "ui/UIRegistry.h"

void UIManager::RegisterWidget(const std::string& panelName, GameObject* object) {
    UIRegistry::Register(uIDictionary[panelName], object);
}

GameObject* UIManager::GetWidgetObject(const std::string& panelName, const std::string& widgetName) {
    // Uses find because operator[] would add an empty panel entry for every unknown name.
    auto it = uIDictionary.find(panelName);
    return UIRegistry::Find(it == uIDictionary.end() ? nullptr : &it->second, widgetName);
}
