#pragma once
// Hands out toasts made from one template and keeps up to `_ToastPoolSize` of them for reuse (oldest first).
// One component in the scene; the show canvas and the template are set before it wakes. Without either it
// logs "未绑定Canvas" or "未绑定Toast" and shows nothing.
//
// The ShowToast forms: text alone, with a duration, with colours, with colours and a duration (all at the top
// edge), and with colours, a duration and a delay (at the bottom edge, and returned to the pool after the
// delay as well). A toast already in the pool is never queued twice, so the delayed return and the exit's
// return of the same toast leave one entry.

#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class Canvas;
class LTToast;

class LTToastManager : public Behaviour {
public:
    static LTToastManager* mInstance;
    static LTToastManager* Instance() { return mInstance; }

    Canvas* _ShowCanvas = nullptr;
    Template _PreToast;
    int _ToastPoolSize = 5;
    std::deque<LTToast*> toastPool;

    LTToast* GetToast();
    void ReturnToast(LTToast* toast);
    Routine ReturnToast(LTToast* toast, float delayTime);

    LTToast* ShowToast(const std::string& str);
    LTToast* ShowToast(const std::string& str, float duringTime);
    LTToast* ShowToast(const std::string& str, Color backColor, Color textColor);
    LTToast* ShowToast(const std::string& str, Color backColor, Color textColor, float duringTime);
    LTToast* ShowToast(const std::string& str, Color backColor, Color textColor, float duringTime,
                       float delayTime);

    // Shows a toast when a manager exists; the game's refusals go through here.
    static void Show(const std::string& str);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LTToast* Present(const std::string& str, Color backColor, Color textColor, float duringTime, bool atBottom);
    bool ready = false;
};
