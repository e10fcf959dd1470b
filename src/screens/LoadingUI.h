#pragma once
// The loading panel of the game scene: fills its bar for 1 s of game time, then switches the game's start
// stage on and runs the camera's opening zoom on itself. Now: that. Later work completes the fade of its
// images and its texts.

#include <memory>
#include <string>

#include "ui/UIBase.h"

class Timer;

class LoadingUI : public UIBase<LoadingUI> {
public:
    std::string LoadingImage = "LoadingImage_N";
    bool isLoad = false;
    float loadTime = 1.5f;
    float loadingProgress = 0.0f;
    std::shared_ptr<Timer> loadingTimer;

    bool IsLoad() const { return isLoad; }
    void IsLoad(bool value) { LoadingEvent(value); }
    void LoadingEvent(bool value);
    void Loading();
    void CheckIsLoad();
    void HideLoadingInterface();

protected:
    void Init() override;
};
