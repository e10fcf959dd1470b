#pragma once
// Draws the still pieces of a tree (scenery blocks, ground, roads, kerbs) as one mesh per look, so they cost
// one draw call (and one in the shadow pass) instead of one each. The pieces keep their renderers, switched
// off while the batch stands in for them. When a piece moves, turns, scales or is hidden (a layout
// transition eases the scenery to a new lot size), the pieces draw themselves again at once, and once they
// have all stood still for kSettleFrames frames the batch is made anew from where they stand.
//
// Pieces of one look share material, shadow casting and receiving; a piece with its own property block
// values draws alone. The batch's meshes live in the space of the object that carries this component.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class GameObject;
class MeshRenderer;

class StaticBatch final : public Behaviour {
public:
    static constexpr int kSettleFrames = 5;

    // The renderers to merge. Set before the first frame; pieces that are destroyed later are dropped.
    void pieces(std::vector<MeshRenderer*> renderers);
    bool combined() const { return combined_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Piece {
        WeakRef<MeshRenderer> renderer;
        std::uint32_t version = 0;
        bool active = false;
        bool merged = false;  // its renderer is switched off while the batch draws it
    };

    bool AnyPieceChanged();
    void Combine();
    void Split();

    std::vector<Piece> pieces_;
    WeakRef<GameObject> batch_;
    bool combined_ = false;
    int stillFrames_ = 0;
};
