#pragma once
// The store of skin products as the game flow sees it: products of two kinds, the selected car skin and
// environment skin, an event raised when the player selects a product, and the car definition list whose
// entry 1 is the shorter car the shorten prop puts in place of a long one. The scene assembly fills the
// products (their visual objects are templates and their prices); the shop screen (SkinShopUI) sells them.
// A stored id the store no longer holds reads as the first product of its kind, with a warning.
//
// When the store is created it tells the puzzle's SkinTemplates where the visual objects are: the car skin
// and environment skin that the game controller holds (GameController::characterSkinProduct and
// environmentSkinProduct), falling back to the store's own selection before the controller has taken one.

#include <memory>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "level/ElementDefinitions.h"

enum class ProductType { CarSkin, EnvironmentSkin, Other };

struct SkinProduct {
    int id = 0;
    ProductType type = ProductType::CarSkin;
    std::string name;
    // Coins the shop asks for it; 0: every player owns it.
    int price = 0;
    // Car skin: the car objects by shop index. Environment skin: the obstacle objects by shop index.
    std::vector<Template> objects;
    // Environment skin: the environment object (root with an EnvironmentController).
    Template environment;

    // The object at a shop index, or null outside the list.
    const Template* ObjectAt(int shopIndex) const;
};

class SkinStore : public Singleton<SkinStore> {
public:
    std::vector<std::shared_ptr<const SkinProduct>> products;
    // Entry 1 must be a car definition shorter than the long cars it replaces.
    std::vector<std::shared_ptr<const MovableObject>> movableinitObjects;

    // The selected product of each kind: the one whose id is stored under CarSkinID / EnvironmentSkinID, else
    // the first of its kind; null when the store has none of that kind.
    std::shared_ptr<const SkinProduct> SelectedCarSkin() const;
    std::shared_ptr<const SkinProduct> SelectedEnvironmentSkin() const;
    std::shared_ptr<const SkinProduct> FindProduct(int id) const;

    // The player picked a product: it becomes the store's selection of its kind and productSelected is
    // raised with it. An id the store does not hold is logged and changes nothing.
    void SelectProduct(int id);
    Event<std::shared_ptr<const SkinProduct>> productSelected;

protected:
    void Awake() override;

private:
    std::shared_ptr<const SkinProduct> Selected(ProductType type, int storedId) const;
    int selectedCarId = -1;
    int selectedEnvironmentId = -1;
};
