/*
 * Connects the skin products to the puzzle's template lookups and decides which product of each
 * kind is in use. The lookups set in Awake choose the product anew at each call, so a later change
 * of selection, or of the controller's product, takes effect without registering again. A pick
 * made through SelectProduct is held in memory and goes before the stored id.
 */
#include "flow/SkinStore.h"

#include <string>

#include "common/PrefKey.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "puzzle/SkinTemplates.h"

const Template* SkinProduct::ObjectAt(int shopIndex) const {
    if (shopIndex < 0 || shopIndex >= static_cast<int>(objects.size())) return nullptr;
    return &objects[static_cast<std::size_t>(shopIndex)];
}

namespace {
// The controller's product once it has taken one; the store's selection before that.
std::shared_ptr<const SkinProduct> CarSkin() {
    if (GameController::characterSkinProduct) return GameController::characterSkinProduct;
    SkinStore* store = SkinStore::Instance();
    return store ? store->SelectedCarSkin() : nullptr;
}

std::shared_ptr<const SkinProduct> EnvironmentSkin() {
    if (GameController::environmentSkinProduct) return GameController::environmentSkinProduct;
    SkinStore* store = SkinStore::Instance();
    return store ? store->SelectedEnvironmentSkin() : nullptr;
}
}  // namespace

void SkinStore::Awake() {
    Singleton<SkinStore>::Awake();
    // A store that is not the registered instance leaves the shared lookups as they are.
    if (Instance() != this) return;
    // The pointer handed out lies inside the product and does not own it, so it is good only while
    // the store or the controller still holds that product.
    SkinTemplates::SetCarLookup([](int shopIndex) -> const Template* {
        auto product = CarSkin();
        return product ? product->ObjectAt(shopIndex) : nullptr;
    });
    SkinTemplates::SetObstacleLookup([](int shopIndex) -> const Template* {
        auto product = EnvironmentSkin();
        return product ? product->ObjectAt(shopIndex) : nullptr;
    });
    SkinTemplates::SetEnvironmentLookup([]() -> const Template* {
        auto product = EnvironmentSkin();
        return product && product->environment ? &product->environment : nullptr;
    });
    SkinTemplates::movableinitObjects = movableinitObjects;
}

std::shared_ptr<const SkinProduct> SkinStore::FindProduct(int id) const {
    for (const auto& product : products)
        if (product && product->id == id) return product;
    return nullptr;
}

// One pass does both jobs: a matching id returns at once, and the first product of the kind is
// kept as the fallback. With car ids 3 and 5, a stored 5 gives 5, and a stored 9 gives 3 with a
// warning.
std::shared_ptr<const SkinProduct> SkinStore::Selected(ProductType type, int storedId) const {
    std::shared_ptr<const SkinProduct> first;
    for (const auto& product : products) {
        if (!product || product->type != type) continue;
        if (product->id == storedId) return product;
        if (!first) first = product;
    }
    // 0 is what the callers read when no preference is stored, so falling back from it is normal
    // and stays silent.
    if (storedId != 0 && first)
        Log::Warning("SkinStore: there is no skin " + std::to_string(storedId) + "; " + first->name + " is used");
    return first;
}

std::shared_ptr<const SkinProduct> SkinStore::SelectedCarSkin() const {
    // -1 means nothing was picked yet; an id from 0 up overrides the preference.
    return Selected(ProductType::CarSkin,
                    selectedCarId >= 0 ? selectedCarId : TypedPrefs::GetInt(PrefKey::CarSkinID, 0));
}

std::shared_ptr<const SkinProduct> SkinStore::SelectedEnvironmentSkin() const {
    return Selected(ProductType::EnvironmentSkin, selectedEnvironmentId >= 0
                                                      ? selectedEnvironmentId
                                                      : TypedPrefs::GetInt(PrefKey::EnvironmentSkinID, 0));
}

void SkinStore::SelectProduct(int id) {
    std::shared_ptr<const SkinProduct> product = FindProduct(id);
    if (!product) {
        Log::Warning("SkinStore: there is no product " + std::to_string(id));
        return;
    }
    // The selection changes before the event is raised, so a listener that asks the store already
    // gets the new product. A product of type Other changes neither selection but still raises the
    // event.
    if (product->type == ProductType::CarSkin) selectedCarId = id;
    if (product->type == ProductType::EnvironmentSkin) selectedEnvironmentId = id;
    productSelected.Invoke(product);
}
