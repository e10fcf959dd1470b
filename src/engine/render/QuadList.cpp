/*
 * Turns quads into sprite vertices and groups them into runs. Only the last run can take another
 * quad, which keeps submission order.
 */
#include "engine/render/QuadList.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/Texture.h"

void QuadList::Add(const Texture* texture, const Vector3 corners[4], const Vector2 uv[4], Color color,
                   Vector4 clip, BlendMode blend) {
    if (!texture) texture = Texture::white().get();
    // Must come before the vertices are pushed: a new run takes the current quadCount() as its
    // firstQuad. It also leaves runs_ non-empty for the count below.
    const float slot = static_cast<float>(SlotFor(texture, blend));
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i],
                             uv[i],
                             {UnitToByte(color.x), UnitToByte(color.y), UnitToByte(color.z), UnitToByte(color.w)},
                             slot,
                             clip});
    ++runs_.back().quadCount;
}

void QuadList::Clear() {
    vertices_.clear();
    runs_.clear();
}

int QuadList::SlotFor(const Texture* texture, BlendMode blend) {
    if (!runs_.empty() && runs_.back().blend == blend) {
        Run& run = runs_.back();
        for (int i = 0; i < run.textureCount; ++i)
            if (run.textures[i] == texture) return i;
        if (run.textureCount < kTexturesPerRun) {
            run.textures[run.textureCount] = texture;
            return run.textureCount++;
        }
    }
    // Reached on the first quad, a blend change or a fifth texture.
    Run run;
    run.firstQuad = quadCount();
    run.blend = blend;
    run.textures[0] = texture;
    run.textureCount = 1;
    runs_.push_back(run);
    return 0;
}
