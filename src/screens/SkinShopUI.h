#pragma once
// The skin shop: one cell per skin product of the store (car skins and environment skins) with its picture,
// price, and owned and selected marks; a tap on a cell previews the product above the cells, and the action
// button buys the previewed product for its price ("金币不足" when the coins are short) or, once owned,
// selects it. A selected skin is stored by the game flow and used from the next level on; the shop opens on
// the home screen only, so no car on the table is replaced.
//
// Owned products are stored under "OwnedSkins" (their ids, comma separated); products with price 0 are
// owned by everyone. While a level's objects are still being taken away (the menu buttons not yet usable)
// or a level runs, the shop changes nothing.
//
// The scene names each product's cell "Skin<id>_S" with the widgets "SkinImage_N", "PriceText_N",
// "OwnedMark_N", "SelectedMark_N" and "SkinButton_N".

#include <set>
#include <string>

#include "ui/UIBase.h"

struct SkinProduct;

class SkinShopUI : public UIBase<SkinShopUI> {
public:
    static constexpr const char* kOwnedKey = "OwnedSkins";

    std::string shopMain = "ShopMain_N";
    std::string previewImage = "PreviewImage_N";
    std::string previewName = "PreviewName_N";
    std::string actionButton = "ActionButton_N";
    std::string actionText = "ActionText_N";
    std::string closeButton = "CloseShopButton_N";

    int previewId = -1;

    static std::string CellName(int productId) { return "Skin" + std::to_string(productId) + "_S"; }
    static bool IsOwned(const SkinProduct& product);
    static bool IsSelected(const SkinProduct& product);

    void Preview(int productId);
    // Buys the previewed product when it is not owned, else selects it.
    void ActionButtonEvent();
    // False (with the "金币不足" toast when coins are short) when nothing was bought.
    bool Buy(int productId);
    void Select(int productId);
    void Close();
    void Refresh();

    void ShowPanelEvent(bool value) override;

protected:
    void Init() override;

private:
    static std::set<int> OwnedIds();
    static bool CanChange();
};
