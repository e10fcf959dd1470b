#pragma once
// Quads in submission order, cut into runs that one draw call can take: a run holds up to four textures (the
// sprite shader picks one per quad) and one blend mode, so UI drawn from a sprite atlas and a font atlas in
// alternation still costs one draw.

#include <array>
#include <vector>

#include "engine/render/RenderDevice.h"

class Texture;

class QuadList {
public:
    static constexpr int kTexturesPerRun = 4;

    struct Run {
        int firstQuad = 0;
        int quadCount = 0;
        BlendMode blend = BlendMode::Alpha;
        std::array<const Texture*, kTexturesPerRun> textures{};
        int textureCount = 0;
    };

    // Corners counter-clockwise from the first; a null texture draws the colour alone.
    void Add(const Texture* texture, const Vector3 corners[4], const Vector2 uv[4], Color color, Vector4 clip,
             BlendMode blend);
    void Clear();
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    int SlotFor(const Texture* texture, BlendMode blend);

    std::vector<SpriteVertex> vertices_;
    std::vector<Run> runs_;
};
