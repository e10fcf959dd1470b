#pragma once
// The reward panel of a skipped level, lying over the lot: "perfect", a coin counter, the x3 (video) button
// and the normal button. Its buttons are world-space buttons: the touch handler clicks them through their
// colliders tagged "WorldSpaceButton" on layer 10. Widgets the template's factory leaves unset are found by
// name among the environment's descendants when the component is created ("winCanvas", "perfectText",
// "coinImage", "coinsText", "getX3Button", "getX3ButtonText", "videoImage", "noThanksText",
// "getNormalButton").

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class BoxCollider;
class Button;
class Canvas;
class CanvasGroup;
class EnvironmentController;
class Image;
class Level;
class RectTransform;
class Text;

class EnvironmentWinPanel : public Behaviour {
public:
    static constexpr float kFadeDuration = 0.5f;

    Canvas* winCanvas = nullptr;
    CanvasGroup* winCanvasGroup = nullptr;
    RectTransform* winCanvasRect = nullptr;
    Text* perfectText = nullptr;
    Image* coinImage = nullptr;
    Text* coinsText = nullptr;
    Button* getX3Button = nullptr;
    Text* getX3ButtonText = nullptr;
    Image* videoImage = nullptr;
    Text* noThanksText = nullptr;
    Button* getNormalButton = nullptr;
    BoxCollider* buttonCollider = nullptr;
    bool isBouncingCoin = false;

    // Where flying coins head: the world position of the coin icon.
    Vector3 CoinGatherPoint() const;

    void Show(const Level& level);
    void ShowButtons();
    void ShowGetNormalButton(float delayTime);
    void HideWinCanvas();
    void GetNormalButtonEvent();
    void Init();
    void Init(const EnvironmentWinPanel& reference);

    bool IsCanvasShown() const;
    // The coins that have reached the panel so far, beside its coin icon.
    void ShowCollected(int amount);

    // Widget sizes for a lot of W x H: a = min(W, H) x 10 canvas units.
    struct Sizes {
        float a;
        Vector2 canvas, perfect, perfectPos, coinImage, coinImagePos, coinsText, coinsTextPos, button, x3Pos,
            normalPos, videoImage, videoImagePos, x3Text, x3TextPos, noThanks, noThanksPos;
        int perfectFont, coinsFont, x3Font, noThanksFont;
    };
    static Sizes SizesFor(float width, float height);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindWidgets();
    EnvironmentController* Environment() const;
    Image* X3Image() const;
    Image* NormalImage() const;
    BoxCollider* NormalCollider() const;
    Event<>::Id normalClickId = 0;
    Event<>::Id x3ClickId = 0;
};
