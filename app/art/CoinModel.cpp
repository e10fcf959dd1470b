#include "art/CoinModel.h"

#include <cmath>
#include <vector>

#include "art/MeshBuilder.h"
#include "art/MeshOps.h"

namespace CoinModel {

MeshData Build(EnvironmentSkin skin) {
    const EnvironmentPalette& p = EnvironmentPalettes::For(skin);
    MeshBuilder b;
    const float half = kThickness * 0.5f;
    b.SetColor(p.goldRim);
    b.Cylinder(Vector3(0, -half, 0), kRadius, kThickness, 16);
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = Math::kPi * 0.5f + static_cast<float>(i) * Math::kPi / 5.0f;
        const float r = (i % 2 == 0 ? 0.26f : 0.11f) * kRadius / 0.5f;
        star.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The face sits inside the rim, a little proud of it; the star stands on the face.
        b.SetColor(p.gold);
        const float faceBase = side > 0 ? half - 0.01f : -half - 0.02f;
        b.Cylinder(Vector3(0, faceBase, 0), kRadius * 0.8f, 0.03f, 16);
        b.SetColor(p.goldDark);
        // Star tips toward −z on both faces: up on screen once the coin is turned to face the camera.
        MatrixScope scope(b, MeshOps::Trs(Vector3(0, side * (half + 0.03f), 0), Vector3(-90, 0, 0)));
        b.Extrude(star, 0.03f);
    }
    return b.Take();
}

}  // namespace CoinModel
