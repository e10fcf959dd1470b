#include <memory>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "layouts/MenuLayouts.h"
#include "layouts/UiBuilder.h"
#include "ui/LTToast.h"
#include "ui/LTToastManager.h"

namespace GameScreens {

namespace {

constexpr int kToastSortingOrder = 50;
constexpr float kEnterLength = 0.2f;
constexpr float kExitLength = 0.2f;
// The strip sits this far inside the screen's edge, clear of the notch and the home indicator.
constexpr float kToastHeight = 96.0f;

// The toast unfolds from its edge (a vertical scale, which the rectangle's placement leaves alone) and folds
// back; the clips' last key tells the toast the state is over.
std::shared_ptr<const AnimationClip> Fold(const char* name, float from, float to, float length,
                                          void (LTToast::*done)()) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->tracks.push_back(
        {"", AnimatedProperty::LocalScale, {{0.0f, {1.0f, from, 1.0f}}, {length, {1.0f, to, 1.0f}}}, true});
    clip->events.push_back({length, [done](GameObject& toast) {
                                if (auto* component = toast.GetComponent<LTToast>()) (component->*done)();
                            }});
    return clip;
}

Template ToastTemplate() {
    auto enter = Fold(LTToast::ENTER_KEY, 0.0f, 1.0f, kEnterLength, &LTToast::EnterDone);
    auto exit = Fold(LTToast::EXIT_KEY, 1.0f, 0.0f, kExitLength, &LTToast::ExitDone);
    return {"Toast", [enter, exit](GameObject& object) {
                auto* rect = object.AddComponent<RectTransform>();
                rect->sizeDelta({0, kToastHeight});
                Image* background = object.AddComponent<Image>();
                background->sprite(Ui::WhiteSprite());
                background->raycastTarget(false);
                Text* text =
                    Ui::AddText("ToastText", &object.transform(), Ui::Place::Stretch(), "", 36, Color(1.0f));
                auto* animator = object.AddComponent<Animator>();
                animator->AddClip(enter);
                animator->AddClip(exit);
                animator->unscaledTime(true);
                auto* toast = object.AddComponent<LTToast>();
                toast->background = background;
                toast->toastStr = text;
            }};
}

}  // namespace

void Toasts() {
    Canvas* canvas = GameObject::Create("ToastCanvas")->AddComponent<Canvas>();
    canvas->sortingOrder(kToastSortingOrder);
    GameObject* object = GameObject::Create("LTToastManager");
    object->SetActive(false);  // the canvas and the template are in place before the manager wakes
    auto* manager = object->AddComponent<LTToastManager>();
    manager->_ShowCanvas = canvas;
    manager->_PreToast = ToastTemplate();
    object->SetActive(true);
}

}  // namespace GameScreens
