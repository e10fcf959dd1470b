#pragma once
// One toast: a coloured strip with a line of text that slides in at an edge of the screen, stays for
// `duringTime` seconds and slides out. Its animation player plays the states "enter" and "exit"; the
// template's clips call EnterDone and ExitDone when they end. The manager hands toasts out and takes them
// back (LTToastManager).
//
// Life of a toast: pool (or new) -> Show under the show canvas (enter) -> duringTime -> Cancel (exit) ->
// ExitDone: back under the manager and into its pool. Cancel during the enter starts the exit at once; the
// scheduled Cancel then finds the exit running and does nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Animator;
class Image;
class RectTransform;
class Text;

class LTToast : public Behaviour {
public:
    enum class Position { Bottom = 0, Top = 1, Custom = 2 };

    static constexpr float DURING_LONG = 1.0f;
    static constexpr float DURING_SHOR = 0.5f;
    static constexpr const char* ENTER_KEY = "enter";
    static constexpr const char* EXIT_KEY = "exit";

    // Set in the template.
    Image* background = nullptr;
    Text* toastStr = nullptr;

    Vector2 customAnchorMin{0.0f, 0.0f};
    Vector2 customAnchorMax{1.0f, 0.0f};
    Vector2 customPivot{0.5f, 0.0f};
    Vector3 customAnchoredPosition3D{0.0f, 0.0f, 0.0f};
    Vector2 customSizeDelta{0.0f, 50.0f};

    RectTransform* rectTransform = nullptr;
    Animator* mAnimator = nullptr;
    float duringTime = DURING_SHOR;
    Position showPosition = Position::Top;
    bool isExit = false;

    void SetColor(Color backColor, Color textColor);
    void SetDuring(float seconds) { duringTime = seconds; }
    void SetText(const std::string& text);
    void SetPositionAndSize(Position position);
    // Stores the custom placement and selects it.
    void SetPositionAndSize(Vector2 min, Vector2 max, Vector2 pivot, Vector3 anchoredPosition, Vector2 size);
    // Applies the selected placement to the rectangle.
    void SetPositionAndSize();
    void Show();
    void Cancel();
    void EnterDone();
    void ExitDone();

protected:
    void Awake() override;
};
