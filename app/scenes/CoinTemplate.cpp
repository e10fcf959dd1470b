/*
 * Builds a pooled coin from a skin captured by value, so mesh and material are looked up when the
 * template's function runs, not when it is made.
 */
#include "scenes/CoinTemplate.h"

#include "art/CoinModel.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "flow/Coin.h"
#include "scenes/EnvironmentTemplate.h"
#include "scenes/GameLooks.h"

namespace CoinTemplate {

Template Make(EnvironmentSkin skin) {
    return {"Coin", [skin](GameObject& root) {
                root.layer(EnvironmentTemplate::kCoinLayer);
                root.AddComponent<MeshRenderer>(GameLooks::Coin(skin), GameLooks::VertexColored());
                root.AddComponent<Rigidbody>(Rigidbody::Desc{false, true, 1.0f});
                root.AddComponent<ConstantForce>();
                // The box is a square as wide as the disc's diameter, so its corners reach past
                // the round rim; its thin axis is y, the coin lying flat.
                const float d = CoinModel::kRadius * 2.0f;
                root.AddComponent<BoxCollider>(BoxCollider::Desc{{0, 0, 0}, {d, CoinModel::kThickness, d}, false});
                root.AddComponent<Coin>();
            }};
}

}  // namespace CoinTemplate
