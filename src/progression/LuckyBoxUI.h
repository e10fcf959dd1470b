#pragma once
// The lucky box after a skipped level: a row of closed boxes (the "_S" sub-groups of the panel, in tree
// order), the first one the player opens free, every box still closed after that opened by a rewarded video;
// each box gives 100, 200 or 500 coins with equal chance. The panel lies over the lot on a world-space
// canvas, laid out by the lot's size; its buttons carry colliders, as the board's pointer handler clicks
// them by a physics ray. The leave button starts the next level.
//
// Paying once: a box pays only as it turns from closed to open, so a second click, a second video answer or
// a tap on an open box gives nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/UIBase.h"

class Level;
class RectTransform;
class Sprite;
class Text;

struct Box {
    std::string boxName;  // the name of the box's sub-group object
    bool isOpen = false;
    bool isNeedWatchAD = false;
    bool operator==(const Box&) const = default;
};

class LuckyBoxUI : public UIBase<LuckyBoxUI> {
public:
    // In every box's sub-group.
    std::string BoxButton = "BoxButton_N";
    std::string ADImage = "ADImage_N";
    std::string GetCoinPanel = "GetCoinPanel_N";
    std::string CoinImage = "CoinImage_N";
    std::string GetCoinText = "GetCoinText_N";
    // The panel's own.
    std::string ForgetBoxButton = "ForgetBoxButton_N";
    std::string ShareButton = "ShareButton_N";

    // Set by the scene.
    std::shared_ptr<Sprite> boxOnSprite, boxOffSprite;
    WeakRef<RectTransform> luckyBoxRect, BoxRect, ButtonsRect;
    WeakRef<Text> luckyBoxText;

    std::vector<Box> boxList;
    std::vector<int> bounsList;

    // A routine: run it on the panel (ShowPanelLater does).
    Routine ShowPanel(bool value, float delayTime);
    void ShowPanelLater(bool value, float delayTime);
    void InitBox();
    // Lays the panel out over the lot of the level.
    void Init(const Level& level);
    void BoxClickEvent(int j);
    void BoxOpen(const Box& cur);
    void GetBouns(int i);
    void WatchAD(int j);
    void UnLockBox(int j);
    void ForgetBoxButtonEvent();
    void SharedButtonEvent();

protected:
    void Init() override;

private:
    UISubManager* BoxGroup(int j);
    // Boxes whose button already calls BoxClickEvent.
    std::vector<std::string> wiredBoxes;
};
