#pragma once
// The by-name widget operations shared by panels (UIBase<T>) and sub-groups (UISubManager). Each takes the
// widget's name, looks it up as a "_N" widget of this registry and performs the single-widget operation of
// its UIBehavior; for a name that is no widget it does nothing beyond the lookup's own warning and returns
// the fallback (none, or -1 for the fill amount).
//
// Routines (the pulse) run on the panel or sub-group, not the widget, so they go on while a hidden panel's
// content is inactive. Starting a widget's pulse again replaces its running one instead of stacking a second
// loop on the same button.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Behaviour;
class GameObject;
class Sprite;
class UIBehavior;

class UIWidgetOperations {
public:
    virtual ~UIWidgetOperations() = default;

    // The registered object (widget or sub-group), or null after the lookup's warning.
    virtual GameObject* GetWidgetObject(const std::string& name) = 0;
    UIBehavior* GetUIBehavior(const std::string& name);

    void MoveRectTransformAnchoredPosition(const std::string& name, Vector2 end, float duration);
    void SetRectPosition(const std::string& name, Vector2 value);
    void SetRectSize(const std::string& name, Vector2 value);
    void SetImageColor(const std::string& name, Color color);
    void SetImageSprite(const std::string& name, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> GetImageSprite(const std::string& name);
    void ImageDOFade(const std::string& name, float alpha, float duration);
    // Every image on the widget and below it, inactive ones included.
    void ChildImageDOFade(const std::string& name, float alpha, float duration);
    void SetImageColorAlpha(const std::string& name, float alpha);
    float GetImageFillAmount(const std::string& name);
    void ChangeImageFillAmount(const std::string& name, float value);
    void AddButtonListener(const std::string& name, std::function<void()> handler);
    void SetButtonActive(const std::string& name, bool active);
    std::optional<std::string> GetText(const std::string& name);
    void SetText(const std::string& name, std::string text);
    void SetTextFontSize(const std::string& name, int size);
    std::optional<std::string> GetInputFieldText(const std::string& name);
    // A frame's entrance (value true) or exit: slide to end and fade its images to 1 or 0.
    void DoFadeFrame(const std::string& name, Vector2 end, bool value, float duration);
    void DOScaleFrame(const std::string& name, float minScale, float maxScale, float duration);
    // Ends the widget's pulse and gives it its own size back.
    void StopScaleFrame(const std::string& name);

protected:
    // The behaviour that runs this registry's routines.
    virtual Behaviour& RoutineRunner() = 0;
    // Runs the routine on the runner in the given slot (a kind and a widget name), stopping the one there.
    void RunWidgetRoutine(const std::string& slot, Routine routine);
    bool RoutineRunning(const std::string& slot) const;

private:
    std::map<std::string, RoutineHandle> routines_;
};
