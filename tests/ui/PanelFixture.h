#pragma once
// A game scene in miniature: the widget registry, a screen-space canvas and one panel whose tree mixes
// widgets
// ("_N"), sub-groups ("_S"), plain objects and an inactive widget. The panel initialises on the first frame.
//
//   Panel (TestPanel)
//     Main                     <- GO; starts inactive, Init shows it
//       Title_N   (Text)       Play_N (Image, Button)   Bar_N (Image)   Hidden_N (inactive)
//       Prop1_S  [PropButton_N (Image, Button), AddIcon_N (Image), Inner_S [Deep_N]]
//       Prop2_S  [PropButton_N (Image, Button)]
//       Plain    [Cell_N]
//       Dup_N, Dup_N           NameField_N (InputField)   Raw_N (no RectTransform)

#include "engine/app/HeadlessRunner.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "ui/UIBase.h"
#include "ui/UIBehavior.h"
#include "ui/UIManager.h"
#include "ui/UISubManager.h"

class TestPanel : public UIBase<TestPanel> {
public:
    int inits = 0;
    std::vector<bool> shown;

    void ShowPanelEvent(bool value) override {
        UIBase::ShowPanelEvent(value);
        shown.push_back(value);
    }

protected:
    void Init() override {
        UIBase::Init();
        ++inits;
    }
};

struct PanelFixture {
    PanelFixture() {
        EventSystem::Reset();
        runner.app().SetInputDispatcher(&EventSystem::Dispatch);
        manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        GameObject* panelObject = Node("Panel", &canvas->gameObject());
        GameObject* main = Node("Main", panelObject);
        title = Node("Title_N", main)->AddComponent<Text>();
        play = Button("Play_N", main);
        bar = Node("Bar_N", main)->AddComponent<Image>();
        Node("Hidden_N", main)->SetActive(false);
        prop1 = Node("Prop1_S", main);
        propButton1 = Button("PropButton_N", prop1);
        Node("AddIcon_N", prop1)->AddComponent<Image>();
        Node("Deep_N", Node("Inner_S", prop1));
        propButton2 = Button("PropButton_N", Node("Prop2_S", main));
        Node("Cell_N", Node("Plain", main));
        firstDup = Node("Dup_N", main);
        Node("Dup_N", main);
        field = Node("NameField_N", main)->AddComponent<InputField>();
        GameObject::Create("Raw_N", &main->transform());
        main->SetActive(false);
        panel = panelObject->AddComponent<TestPanel>();
    }

    static GameObject* Node(const char* name, GameObject* parent) {
        RectTransform* rect = RectTransform::Create(name, &parent->transform());
        rect->sizeDelta({100, 100});
        return &rect->gameObject();
    }

    static ::Button* Button(const char* name, GameObject* parent) {
        GameObject* object = Node(name, parent);
        object->AddComponent<Image>();
        return object->AddComponent<::Button>();
    }

    // Runs the first frame (the panel's Init) with the log captured from the start.
    void Start() { runner.AdvanceFrames(1); }

    const std::map<std::string, WeakRef<GameObject>>& PanelMap() { return manager->uIDictionary.at("Panel"); }

    HeadlessRunner runner;
    LogCapture log;
    UIManager* manager = nullptr;
    Canvas* canvas = nullptr;
    TestPanel* panel = nullptr;
    Text* title = nullptr;
    ::Button* play = nullptr;
    Image* bar = nullptr;
    GameObject* prop1 = nullptr;
    ::Button* propButton1 = nullptr;
    ::Button* propButton2 = nullptr;
    GameObject* firstDup = nullptr;
    InputField* field = nullptr;
};
