/*
 * Offers the reward boxes between levels: the first box opened is free, and opening it puts a
 * video in front of those still closed. ShowPanel waits, opens or closes the panel, has InitBox
 * rebuild boxList from the scene and then sizes everything to the current level. A click goes
 * through BoxClickEvent to BoxOpen, or by way of WatchAD and UnLockBox when the box is marked.
 * boxList holds that state, and its indexes tie clicks, rewards and scene groups together, so
 * InitBox has to run before Init(level).
 */
#include "progression/LuckyBoxUI.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "flow/GameController.h"
#include "level/Level.h"
#include "platform/ADManager.h"
#include "platform/MiniManage.h"
#include "platform/RecordManager.h"
#include "puzzle/LevelController.h"
#include "puzzle/UITouchHandler.h"
#include "ui/UISubManager.h"

namespace {

constexpr float kBoxFadeSeconds = 1.0f;

// A box group is told by the end of its name: "Box1_S" counts, "Box1_N" does not.
bool IsGroupName(const std::string& name) {
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "_S") == 0;
}

// The panel object and its active descendants, parents before children, children in order.
void CollectGroups(Transform& node, std::vector<Box>& boxes) {
    // An inactive object hides its whole subtree, so the boxes under it get no index.
    if (!node.gameObject().activeSelf()) return;
    if (IsGroupName(node.gameObject().name())) boxes.push_back({node.gameObject().name(), false, false});
    for (int i = 0; i < node.childCount(); ++i) CollectGroups(*node.GetChild(i), boxes);
}

void Size(RectTransform* rect, Vector2 size, std::optional<Vector2> position = std::nullopt) {
    if (!rect) return;
    rect->sizeDelta(size);
    if (position) rect->anchoredPosition(*position);
}

RectTransform* RectOf(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

// A world-space button's collider follows its rectangle.
void FitCollider(GameObject* object, Vector2 size) {
    if (!object) return;
    if (auto* collider = object->GetComponent<BoxCollider>()) collider->size({size.x, size.y, 0.0f});
}

}  // namespace

void LuckyBoxUI::Init() {
    UIBase<LuckyBoxUI>::Init();
    bounsList = {100, 200, 500};
    InitBox();
    AddButtonListener(ForgetBoxButton, [this] { ForgetBoxButtonEvent(); });
    AddButtonListener(ShareButton, [this] { SharedButtonEvent(); });
    IsShowPanel(false);
}

Routine LuckyBoxUI::ShowPanel(bool value, float delayTime) {
    // Touch stays off through the delay and the layout, and comes back after a close as well as
    // after an opening.
    UITouchHandler::Enabled = false;
    co_await WaitForSeconds{delayTime};
    IsShowPanel(value);
    if (value) MiniManage::showInterstitialAd();
    // Follows IsShowPanel because CollectGroups passes over inactive objects; the sizing below
    // then walks the fresh list.
    InitBox();
    if (const Level* level = LevelController::CurrentLevel) Init(*level);
    UITouchHandler::Enabled = true;
    // The way home, shut while the box was on its way, answers on the box (it closes the box).
    if (value) GameController::isReturnActive = true;
}

void LuckyBoxUI::ShowPanelLater(bool value, float delayTime) { StartCoroutine(ShowPanel(value, delayTime)); }

UISubManager* LuckyBoxUI::BoxGroup(int j) {
    if (j < 0 || j >= static_cast<int>(boxList.size())) return nullptr;
    return GetUISubManager(boxList[static_cast<std::size_t>(j)].boxName);
}

void LuckyBoxUI::InitBox() {
    // Open flags and video marks go with the old list, so each showing starts with closed, free
    // boxes.
    boxList.clear();
    CollectGroups(transform(), boxList);
    for (int j = 0; j < static_cast<int>(boxList.size()); ++j) {
        UISubManager* group = BoxGroup(j);
        if (!group) continue;
        const std::string& name = boxList[static_cast<std::size_t>(j)].boxName;
        // InitBox runs on every showing, but a group is wired once by name: with two listeners,
        // one tap on a marked box would ask for two videos. The listener keeps the index j of that
        // first wiring, so the groups have to keep their order.
        if (std::find(wiredBoxes.begin(), wiredBoxes.end(), name) == wiredBoxes.end()) {
            group->AddButtonListener(BoxButton, [this, j] { BoxClickEvent(j); });
            wiredBoxes.push_back(name);
        }
        group->SetSelfActive(ADImage, false);
        group->SetSelfActive(GetCoinPanel, false);
        group->SetImageSprite(BoxButton, boxOffSprite);
        // Set to transparent first, so the fade starts from nothing on a repeated showing too.
        group->SetImageColorAlpha(BoxButton, 0.0f);
        group->ImageDOFade(BoxButton, 1.0f, kBoxFadeSeconds);
    }
}

void LuckyBoxUI::Init(const Level& level) {
    const Vector2 lot = level.size;
    // u is a tenth of the panel's short side and c a box's width. For a 4 by 6 lot the panel is
    // 400 by 600, u is 40 and c is 100; three cells with gaps of 25 take 350 of the row's 400.
    const float u = 10.0f * std::min(lot.x, lot.y);
    const float c = 2.5f * u;
    Size(luckyBoxRect.get(), lot * 100.0f);
    if (Text* title = luckyBoxText.get()) {
        Size(&title->rectTransform(), {10 * u, 2 * u}, Vector2(0, -u));
        // Cut to a whole number: u = 40 gives 50.4, so size 50.
        title->fontSize(static_cast<int>(2 * u * 126 / 200));
    }
    if (RectTransform* row = BoxRect.get()) {
        Size(row, {10 * u, 1.25f * u}, Vector2(0, 1.3f * u));
        if (auto* grid = row->gameObject().GetComponent<GridLayoutGroup>()) {
            grid->cellSize({c, c * 7 / 8});
            grid->spacing({c / 4, 0});
        }
    }
    for (int j = 0; j < static_cast<int>(boxList.size()); ++j) {
        UISubManager* group = BoxGroup(j);
        if (!group) continue;
        FitCollider(group->GetWidgetObject(BoxButton), {c, c * 7 / 8});
        Size(RectOf(group->GetWidgetObject(GetCoinPanel)), {c, c / 2}, Vector2(-c / 10, c / 4));
        Size(RectOf(group->GetWidgetObject(CoinImage)), {c / 2, c / 2 * 1.2f}, Vector2(c / 4, 0));
        Size(RectOf(group->GetWidgetObject(GetCoinText)), {c, c / 2}, Vector2(0, 0));
        if (GameObject* text = group->GetWidgetObject(GetCoinText))
            if (auto* label = text->GetComponent<Text>()) label->fontSize(static_cast<int>(2 * u * 126 / 400));
        Size(RectOf(group->GetWidgetObject(ADImage)), {4 * c / 9, 5 * c / 9}, Vector2(c / 10, 0));
    }
    if (RectTransform* column = ButtonsRect.get()) {
        Size(column, {10 * u, 10 * u / 3}, Vector2(0, 2.5f * u));
        if (auto* stack = column->gameObject().GetComponent<VerticalLayoutGroup>()) stack->spacing(5 * u / 12);
    }
    // The column's layout group places the two buttons; they only take their size.
    const Vector2 button(4 * u, 5 * u / 3);
    for (const std::string& name : {ForgetBoxButton, ShareButton}) {
        GameObject* object = GetWidgetObject(name);
        Size(RectOf(object), button);
        FitCollider(object, button);
    }
}

void LuckyBoxUI::BoxClickEvent(int j) {
    if (j < 0 || j >= static_cast<int>(boxList.size())) return;
    const Box& box = boxList[static_cast<std::size_t>(j)];
    if (box.isOpen) return;
    if (box.isNeedWatchAD)
        WatchAD(j);
    else
        BoxOpen(box);
}

void LuckyBoxUI::BoxOpen(const Box& cur) {
    const Box opened = cur;  // cur may be an element of boxList, which changes below
    if (opened.isOpen) return;
    for (int i = 0; i < static_cast<int>(boxList.size()); ++i) {
        Box& box = boxList[static_cast<std::size_t>(i)];
        UISubManager* group = BoxGroup(i);
        if (box == opened) {
            box.isOpen = true;
            if (group) {
                group->SetImageSprite(BoxButton, boxOnSprite);
                group->SetSelfActive(GetCoinPanel, true);
            }
            GetBouns(i);
            MiniManage::ReportEvent("button", "GamePanel", "OpenBoxButton", "0");
        } else if (!box.isOpen) {
            // Opening box 0 of three marks 1 and 2; after the video for 1, box 2 just stays
            // marked.
            box.isNeedWatchAD = true;
            if (group) group->SetSelfActive(ADImage, true);
        }
    }
}

void LuckyBoxUI::GetBouns(int i) {
    if (bounsList.empty()) return;
    // The amount is not taken out of the list, so two boxes can both give 500.
    const int amount = bounsList[static_cast<std::size_t>(Random::Range(0, static_cast<int>(bounsList.size())))];
    if (UISubManager* group = BoxGroup(i)) group->SetText(GetCoinText, "x" + std::to_string(amount));
    GameController::CollectCoins(amount);
}

void LuckyBoxUI::WatchAD(int j) {
    WeakRef<LuckyBoxUI> self(this);
    // No handler is passed for a video that is not watched: the box stays marked and can be
    // clicked again.
    ADManager::WatchAD(
        [self, j] {
            if (self) self->UnLockBox(j);
        },
        "GamePanel", "UnLockLuckyBoxVideo_Start", "1");
}

void LuckyBoxUI::UnLockBox(int j) {
    // Checked again because boxList may have been rebuilt while the video ran, and a second reward
    // for an open box must pay nothing.
    if (j < 0 || j >= static_cast<int>(boxList.size()) || boxList[static_cast<std::size_t>(j)].isOpen) return;
    Box& box = boxList[static_cast<std::size_t>(j)];
    box.isNeedWatchAD = false;
    if (UISubManager* group = BoxGroup(j)) group->SetSelfActive(ADImage, false);
    BoxOpen(box);
    MiniManage::ReportEvent("video", "GamePanel", "UnLockLuckyBoxVideo_Success", "2");
}

void LuckyBoxUI::ForgetBoxButtonEvent() {
    // Without this a second click would call NextLevelNew again.
    if (!isShowPanel) return;
    Log::Info("不领取宝箱");
    IsShowPanel(false);
    MiniManage::ReportEvent("button", "GamePanel", "DoNotOpenBoxButton", "0");
    GameController::NextLevelNew();
}

void LuckyBoxUI::SharedButtonEvent() {
    MiniManage::ReportEvent("button", "GamePanel", "ShareButton", "0");
    // The recording is stopped before sharing; the panel stays open, so boxes can still be opened
    // afterwards.
    RecordManager::StopRecord();
    MiniManage::shareRecord(nullptr, nullptr);
}
