#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "art/CoinModel.h"
#include "art/MeshOps.h"

TEST(CoinModel, IsAFlatClosedDiscWithAFaceOnEachSide) {
    for (EnvironmentSkin skin : {EnvironmentSkin::Day, EnvironmentSkin::Dusk}) {
        const MeshData coin = CoinModel::Build(skin);
        const auto problems = MeshProblems(coin);
        EXPECT_TRUE(problems.empty()) << problems.front();
        const Bounds b = MeshOps::ComputeBounds(coin);
        EXPECT_NEAR(b.max().x, CoinModel::kRadius, 0.01f);
        EXPECT_NEAR(b.min().z, -CoinModel::kRadius, 0.02f);
        EXPECT_LT(b.size().y, CoinModel::kThickness + 0.15f);
        EXPECT_NEAR(b.center.y, 0.0f, 0.01f);  // both faces alike: the coin may land either way up
        // Turned 90 degrees about x, as the car's coin animation shows it, a face looks at the camera (−z).
        const MeshData shown = MeshOps::Transformed(coin, MeshOps::Trs(Vector3(0.0f), {90, 0, 0}));
        int facing = 0;
        for (const Vector3& n : shown.normals) facing += n.z < -0.99f;
        EXPECT_GT(facing, 30);
    }
}
