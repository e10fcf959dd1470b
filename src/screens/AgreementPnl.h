#pragma once
// The user-agreement panel of the first scene. A player who agreed before never sees it: it hides itself and
// loads the game scene at once. Otherwise the agree button answers only while the "read" box is ticked;
// agreeing stores "isAgree" = 1 and loads "SceneTest"; disagreeing quits. Where the application cannot quit
// (a browser page), disagreeing shows `quitNotice` instead, which says the game cannot start without the
// agreement and offers to read it again (`readAgain`).
//
// The fields are set by the scene before the panel becomes active.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Button;
class GameObject;

class AgreementPnl : public Behaviour {
public:
    static constexpr const char* kAgreeKey = "isAgree";
    static constexpr const char* kGameScene = "SceneTest";

    GameObject* readImage = nullptr;
    Button* disagree = nullptr;
    Button* agree = nullptr;
    GameObject* selfPnl = nullptr;
    // Shown by disagree where quitting is impossible; readAgain brings the agreement back.
    bool canQuit = true;
    GameObject* quitNotice = nullptr;
    Button* readAgain = nullptr;
    // The tick box's button (a tap toggles the tick).
    Button* readBox = nullptr;

    // A stored value of another type than int reads as not agreed.
    static bool HasAgreed();

    void clickReadBox();
    void clickDisagree();
    void clickAgree();
    void GotoLoading();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::Id readBoxId = 0, agreeId = 0, disagreeId = 0, readAgainId = 0;
};
