#pragma once
// The settings strip's look: its background slides down when the strip opens and back up when it closes
// (vertical strips only), and its button shows the settings picture on the home screen and the home picture
// inside a level.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class Image;
class Sprite;

class SettingsPanelUI : public UIBase<SettingsPanelUI> {
public:
    enum class MoveDirection { vertical = 0, horizontal = 1 };
    static constexpr Vector2 kOpenPosition{0.0f, 32.0f};
    static constexpr Vector2 kClosedPosition{0.0f, 250.0f};

    bool isStartStage = false;
    std::string settingoutImage = "SettingoutImage_N";
    MoveDirection moveDirection = MoveDirection::vertical;
    Image* settingButton = nullptr;
    std::shared_ptr<Sprite> settingSprite;
    std::shared_ptr<Sprite> homeSprite;

    // Waits 0 s (opening) or 0.35 s (closing, while the strip's buttons leave), then slides the background.
    Routine SetBGImage(bool value);
    void StartStageEvent(bool value);

protected:
    void Init() override;
};
