/*
 * Plays a timed tip on a frame whose labels slide in from the right. Init must run first: it
 * stores where each label rests and parks it 1200 units away, and ShowTips starts from those
 * stored places, so repeated showings do not drift.
 */
#include "progression/TipUI.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/UITween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

namespace {
constexpr float kGlowAfter = 2.0f;
constexpr float kHideAfter = 2.0f;
}  // namespace

// Children without a RectTransform are left out the same way on both calls, so an index here
// matches iniTpos; a missing frame or group gives an empty list.
std::vector<RectTransform*> TipUI::Labels() {
    std::vector<RectTransform*> labels;
    GameObject* frame = GetWidgetObject(tipFrame);
    Transform* group = frame ? frame->transform().Find("labels") : nullptr;
    if (!group) return labels;
    for (int i = 0; i < group->childCount(); ++i)
        if (auto* rect = group->GetChild(i)->gameObject().GetComponent<RectTransform>()) labels.push_back(rect);
    return labels;
}

void TipUI::SetGlow(bool value) {
    GameObject* frame = GetWidgetObject(tipFrame);
    if (Transform* glow = frame ? frame->transform().Find("guangDI") : nullptr)
        glow->gameObject().SetActive(value);
}

void TipUI::Init() {
    UIBase<TipUI>::Init();
    IsShowPanel(true);
    Log::Info("tip 初始化");
    iniTpos.clear();
    for (RectTransform* label : Labels()) {
        const Vector2 rest = label->anchoredPosition();
        iniTpos.push_back(rest);
        label->anchoredPosition({rest.x + kOffScreen, rest.y});
    }
    SetSelfActive(tipFrame, false);
}

Routine TipUI::ShowTips() {
    SetSelfActive(tipFrame, true);
    SetGlow(false);
    const std::vector<RectTransform*> labels = Labels();
    for (std::size_t i = 0; i < labels.size() && i < iniTpos.size(); ++i) {
        labels[i]->anchoredPosition({iniTpos[i].x + kOffScreen, iniTpos[i].y});
        // Label i waits 0.2 * i s and slides for 0.3 s: label 2 starts at 0.4 s and rests at 0.7
        // s, before the glow at 2 s.
        Sequence::Create()
            .AppendInterval(kLabelGap * static_cast<float>(i))
            .Append(UITween::AnchorPos(*labels[i], iniTpos[i], kLabelSlide));
    }
    co_await WaitForSeconds{kGlowAfter};
    SetGlow(true);
    co_await WaitForSeconds{kHideAfter};
    SetSelfActive(tipFrame, false);
}
