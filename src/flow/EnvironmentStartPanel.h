#pragma once
// The world-space panel over the lot in the main menu: the title image and a pulsing tap-to-play text. It is
// laid out for the lot size of the level behind it and faded in and out by the start stage. Widgets the
// template's factory leaves unset are found by name among the environment's descendants when the component
// is created ("startCanvas", "titleImage", "tapToPlayText").

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

class Canvas;
class CanvasGroup;
class Image;
class Level;
class RectTransform;
class Text;

class EnvironmentStartPanel : public Behaviour {
public:
    Canvas* startCanvas = nullptr;
    CanvasGroup* startCanvasGroup = nullptr;
    RectTransform* startCanvasRect = nullptr;
    Image* titleImage = nullptr;
    Text* tapToPlayText = nullptr;

    float growthDuration = 1.5f;
    float shrinkageDuration = 1.5f;
    float growthScale = 0.9f;
    float shrinkageScale = 0.6f;
    Ease growthEasing = Ease::SineInOut;
    Ease shrinkageEasing = Ease::SineInOut;

    // Sizes for the lot; flag false also makes the canvas opaque.
    void Init(const Level& level, bool flag);
    void Init(const EnvironmentStartPanel& reference);
    void FadeOut(float blendDuration);
    void FadeIn(float blendDuration, float duration);
    Routine FadeInlate(float blendDuration, float delayTime);
    // Pulses the tap text while the panel object is active in the scene.
    Routine TapTextScale();
    // Starts the pulse unless it runs already.
    void StartTapTextScale();

    float Alpha() const;

    // Title and tap text sizes and the tap text's font size for a lot of W x H (canvas units).
    struct Sizes {
        float canvasWidth, canvasHeight;
        float titleWidth, titleHeight;
        float tapWidth, tapHeight;
        int tapFontSize;
    };
    static Sizes SizesFor(float width, float height);

protected:
    void Awake() override;

private:
    void FindWidgets();
    RoutineHandle tapTextRoutine;
    RoutineHandle fadeRoutine;
};
