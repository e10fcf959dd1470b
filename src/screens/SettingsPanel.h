#pragma once
// The settings strip's button. On the home screen it opens and closes the strip of setting buttons (its
// `items`, which pop in one after another and leave in reverse order); inside a level it is the way home,
// except while a skipped level ends. Taps during the strip's animation are ignored.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Button;
class Transform;

class SettingsPanel : public Behaviour {
public:
    static constexpr float kItemStagger = 0.07f;
    static constexpr float kItemScale = 0.25f;

    Button* button = nullptr;
    std::vector<Transform*> items;
    bool isActiveSettingsButton = false;
    bool isAnimationActive = false;

    void OnClick();
    // Folds an open strip away (a level is starting).
    void Close();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Animate(bool open);
    Event<>::Id clickId = 0;
};
