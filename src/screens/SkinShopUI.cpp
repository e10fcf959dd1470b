/*
 * Works on a previewed product: a cell tap sets previewId, and the action button passes that id to
 * Buy or Select depending on ownership. Ownership lives in the preferences string and is parsed
 * anew when needed, while the selection is read from GameController, so the panel keeps no copy of
 * either. Showing, previewing, buying and selecting call Refresh, which redraws the cells and the
 * preview from that state.
 */
#include "screens/SkinShopUI.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "flow/SkinStore.h"
#include "platform/MiniManage.h"
#include "puzzle/GameAudioController.h"
#include "screens/GameUIController.h"
#include "screens/UIController.h"
#include "ui/LTToastManager.h"
#include "ui/UISubManager.h"

namespace {
constexpr float kFrameSlide = 0.5f;

std::shared_ptr<const SkinProduct> Product(int id) {
    SkinStore* store = SkinStore::Instance();
    return store ? store->FindProduct(id) : nullptr;
}
}  // namespace

std::set<int> SkinShopUI::OwnedIds() {
    std::set<int> ids;
    std::stringstream list(Prefs::GetString(kOwnedKey));
    std::string item;
    // Empty items, items with anything but digits and items of 9 or more characters are dropped;
    // the length limit keeps std::stoi within int. For example, "3,,x7,12" gives {3, 12}.
    while (std::getline(list, item, ','))
        if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos && item.size() < 9)
            ids.insert(std::stoi(item));
    return ids;
}

bool SkinShopUI::IsOwned(const SkinProduct& product) {
    return product.price <= 0 || OwnedIds().contains(product.id);
}

bool SkinShopUI::IsSelected(const SkinProduct& product) {
    // Car skins and other products are held separately, so one of each kind can be selected at the
    // same time.
    const auto& held = product.type == ProductType::CarSkin ? GameController::CharacterSkinProduct()
                                                            : GameController::EnvironmentSkinProduct();
    return held && held->id == product.id;
}

bool SkinShopUI::CanChange() {
    if (GameUIController::isBtnUse && !GameController::isGameStage) return true;
    Log::Info("SkinShopUI: the shop waits while a level comes or goes");
    return false;
}

void SkinShopUI::Init() {
    UIBase<SkinShopUI>::Init();
    AddButtonListener(actionButton, [this] { ActionButtonEvent(); });
    AddButtonListener(closeButton, [this] { Close(); });
    if (SkinStore* store = SkinStore::Instance())
        for (const auto& product : store->products) {
            if (!product) continue;
            // The listener takes the id by value, so it looks the product up again at each tap and
            // holds no pointer into the store.
            const int id = product->id;
            if (UISubManager* cell = GetUISubManager(CellName(id)))
                cell->AddButtonListener("SkinButton_N", [this, id] { Preview(id); });
        }
    IsShowPanel(false);
}

void SkinShopUI::ShowPanelEvent(bool value) {
    UIBase<SkinShopUI>::ShowPanelEvent(value);
    if (!value) return;
    // The car skin in use is the first preview; after that previewId keeps its last value, so
    // reopening the shop shows the same product.
    if (previewId < 0)
        if (auto car = GameController::CharacterSkinProduct()) previewId = car->id;
    Refresh();
    DoFadeFrame(shopMain, {0.0f, 0.0f}, true, kFrameSlide);
}

void SkinShopUI::Preview(int productId) {
    if (!Product(productId)) return;
    GameAudioController::PlayButtonAudio();
    previewId = productId;
    Refresh();
}

void SkinShopUI::ActionButtonEvent() {
    auto product = Product(previewId);
    if (!product) return;
    if (!IsOwned(*product))
        Buy(previewId);
    else
        Select(previewId);
}

bool SkinShopUI::Buy(int productId) {
    auto product = Product(productId);
    // Ownership is tested before the coins, so an owned product is neither charged again nor added
    // to the list twice.
    if (!product || !CanChange() || IsOwned(*product)) return false;
    if (GameController::CoinsCount() < product->price) {
        LTToastManager::Show("金币不足");
        return false;
    }
    GameController::SpendCoins(product->price);
    std::string list = Prefs::GetString(kOwnedKey);
    // The comma goes in only when the list already has text: adding 7 to "4" stores "4,7".
    Prefs::SetString(kOwnedKey, list + (list.empty() ? "" : ",") + std::to_string(productId));
    GameAudioController::PlayButtonAudio();
    MiniManage::ReportEvent("button", "MainPanel", "BuySkin_id" + std::to_string(productId), "0");
    Refresh();
    return true;
}

void SkinShopUI::Select(int productId) {
    auto product = Product(productId);
    SkinStore* store = SkinStore::Instance();
    if (!product || !store || !CanChange() || !IsOwned(*product) || IsSelected(*product)) return;
    store->SelectProduct(productId);
    GameAudioController::PlayButtonAudio();
    Refresh();
}

void SkinShopUI::Close() {
    GameAudioController::PlayButtonAudio();
    IsShowPanel(false);
    if (GameUIController* ui = UIController::GameUI()) ui->SetButton(ui->shopButton, true);
}

void SkinShopUI::Refresh() {
    SkinStore* store = SkinStore::Instance();
    if (!store) return;
    for (const auto& product : store->products) {
        if (!product) continue;
        UISubManager* cell = GetUISubManager(CellName(product->id));
        if (!cell) continue;
        const bool owned = IsOwned(*product);
        cell->SetText("PriceText_N", owned ? "已拥有" : std::to_string(product->price));
        // The two marks exclude each other: a product in use shows only the selected one.
        cell->SetSelfActive("OwnedMark_N", owned && !IsSelected(*product));
        cell->SetSelfActive("SelectedMark_N", IsSelected(*product));
    }
    auto preview = Product(previewId);
    if (!preview) return;
    // The large picture is borrowed from the product's own cell; without a cell or a sprite the
    // previous picture stays.
    if (UISubManager* cell = GetUISubManager(CellName(preview->id)))
        if (auto sprite = cell->GetImageSprite("SkinImage_N")) SetImageSprite(previewImage, sprite);
    SetText(previewName, preview->name);
    const bool owned = IsOwned(*preview);
    SetText(actionText, !owned                 ? "购买  " + std::to_string(preview->price) + " 金币"
                        : IsSelected(*preview) ? std::string("使用中")
                                               : std::string("使用"));
}
