#pragma once
// The loading panel of the game scene: fills its bar for 1 s of game time, then fades its images out over
// 0.5 s, hides the rights notice, switches the game's start stage on and runs the camera's opening zoom on
// itself. The bar's check runs before its growth each frame, so the fade starts the frame the bar is full.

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
