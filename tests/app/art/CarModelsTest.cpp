#include <gtest/gtest.h>

#include <cmath>

#include "MeshChecks.h"
#include "art/CarModels.h"

namespace {

constexpr CarSkin kSkins[] = {CarSkin::Classic, CarSkin::Retro};
constexpr CarType kTypes[] = {CarType::Compact3x5, CarType::Sedan3x6, CarType::Bus3x9};

// The car in the root frame with each vertex coloured by the palette slot it points at.
MeshData Painted(const CarModel& car, int variant = 0) {
    return CarPalette::Baked(car.model.Flatten(), CarPalette::Texture(car.skin, variant));
}

// Rearmost z at which the car still stands `fraction` of its height: where the roof ends at the back.
float RoofRear(const MeshData& mesh, float height, float fraction) {
    float rear = 1e9f;
    for (const Vector3& p : mesh.positions)
        if (p.y >= height * fraction) rear = std::min(rear, p.z);
    return rear;
}

}  // namespace

TEST(CarModels, EveryCarStandsInsideItsFootprintAndFillsIt) {
    struct Expect {
        CarType type;
        Vector2Int footprint;
        const char* name;
    };
    const Expect table[] = {{CarType::Compact3x5, {3, 5}, "Movable3x5"},
                            {CarType::Sedan3x6, {3, 6}, "Movable3x6"},
                            {CarType::Bus3x9, {3, 9}, "Movable3x9"}};
    for (const Expect& e : table) {
        EXPECT_EQ(CarModels::Footprint(e.type), e.footprint);
        EXPECT_STREQ(CarModels::Name(e.type), e.name);
        for (CarSkin skin : kSkins) {
            const CarModel car = CarModels::Build(e.type, skin);
            const Bounds b = MeshOps::ComputeBounds(car.model.Flatten());
            const float halfWidth = e.footprint.x * 0.5f, halfLength = e.footprint.y * 0.5f;
            SCOPED_TRACE(std::string(e.name) + (skin == CarSkin::Retro ? " retro" : " classic"));
            // A gap to the neighbours all round, centred on the root (the placement rule's footprint centre).
            EXPECT_LE(b.max().x, halfWidth - 0.05f);
            EXPECT_GE(b.min().x, -halfWidth + 0.05f);
            EXPECT_LE(b.max().z, halfLength - 0.05f);
            EXPECT_GE(b.min().z, -halfLength + 0.05f);
            EXPECT_NEAR(b.center.x, 0.0f, 0.02f);
            EXPECT_NEAR(b.center.z, 0.0f, 0.05f);
            // Wheels on the ground, and the car uses its cells.
            EXPECT_NEAR(b.min().y, 0.0f, 1e-4f);
            EXPECT_GT(b.size().x, e.footprint.x * 0.85f);
            EXPECT_GT(b.size().z, e.footprint.y * 0.9f);
            EXPECT_EQ(car.bounds.min(), b.min());
            EXPECT_EQ(car.bounds.max(), b.max());
        }
    }
}

TEST(CarModels, PartsAreSoundClosedMeshes) {
    for (CarType type : kTypes)
        for (CarSkin skin : kSkins) {
            const CarModel car = CarModels::Build(type, skin);
            ASSERT_EQ(car.model.parts.size(), 2u);
            for (const ModelPart& part : car.model.parts) {
                const auto problems = MeshProblems(part.mesh);
                EXPECT_TRUE(problems.empty())
                    << CarModels::Name(type) << " " << part.name << ": " << problems.front();
            }
        }
}

TEST(CarModels, BodyHangsAtTheTiltYawWithTheNoseForward) {
    for (CarType type : kTypes)
        for (CarSkin skin : kSkins) {
            const CarModel car = CarModels::Build(type, skin);
            SCOPED_TRACE(CarModels::Name(type));
            const ModelPart* body = car.model.Part("body");
            const ModelPart* wheels = car.model.Part("wheels");
            ASSERT_NE(body, nullptr);
            ASSERT_NE(wheels, nullptr);
            // The hit tilt keeps the body at local yaw 90 and restores the saved angles: the rest pose must
            // be that.
            EXPECT_EQ(body->localEuler, Vector3(0, 90, 0));
            EXPECT_EQ(body->parent, -1);
            EXPECT_EQ(wheels->localEuler, Vector3(0.0f));
            // In the root frame head lamps are at the front (+z), tail lamps at the back; in the body's own
            // frame the nose points along −x.
            const MeshData painted = Painted(car);
            const Color head = CarPalette::SlotColor(skin, 0, CarSlot::Headlight);
            const Color tail = CarPalette::SlotColor(skin, 0, CarSlot::Taillight);
            int heads = 0, tails = 0;
            for (std::size_t i = 0; i < painted.vertexCount(); ++i) {
                if (glm::length(painted.colors[i] - head) < 0.01f) {
                    EXPECT_GT(painted.positions[i].z, 0.0f);
                    ++heads;
                }
                if (glm::length(painted.colors[i] - tail) < 0.01f) {
                    EXPECT_LT(painted.positions[i].z, 0.0f);
                    ++tails;
                }
            }
            EXPECT_GT(heads, 0);
            EXPECT_GT(tails, 0);
            const Bounds local = MeshOps::ComputeBounds(body->mesh);
            EXPECT_NEAR(local.size().x, car.bounds.size().z, 0.3f);  // length along the body's x
            EXPECT_LT(local.max().x - 0.0f, -local.min().x + 0.3f);  // and centred on its pivot
            EXPECT_LT(car.hitPoint.z, car.footprint.y * 0.5f);
            EXPECT_GT(car.hitPoint.z, car.footprint.y * 0.4f);
            EXPECT_LT(car.exhaustPoint.z, 0.0f);
        }
}

TEST(CarModels, TheThreeSilhouettesDiffer) {
    for (CarSkin skin : kSkins) {
        const CarModel compact = CarModels::Build(CarType::Compact3x5, skin);
        const CarModel sedan = CarModels::Build(CarType::Sedan3x6, skin);
        const CarModel bus = CarModels::Build(CarType::Bus3x9, skin);
        const float hc = compact.bounds.size().y, hs = sedan.bounds.size().y, hb = bus.bounds.size().y;
        // The bus stands tallest and is taller than it is wide; the sedan is the lowest.
        EXPECT_GT(hb, hc + 0.6f);
        EXPECT_GT(hb, bus.bounds.size().x);
        EXPECT_LT(hs, hc);
        EXPECT_LT(compact.bounds.size().y, compact.bounds.size().x);
        // Where the roof ends at the back, as a share of the half length: the hatchback's roof runs almost to
        // its tail, the sedan's stops well before its trunk, the bus's runs to the end.
        auto roofShare = [](const CarModel& car) {
            const MeshData body =
                MeshOps::Transformed(car.model.Part("body")->mesh, car.model.PartToModel(car.model.Find("body")));
            // Ignore roof racks and air units: measure the glasshouse's height band.
            return -RoofRear(body, car.bounds.size().y, 0.7f) / (car.footprint.y * 0.5f);
        };
        EXPECT_GT(roofShare(compact), 0.6f);
        EXPECT_LT(roofShare(sedan), 0.5f);
        EXPECT_GT(roofShare(bus), 0.85f);
        EXPECT_EQ(compact.wheelCount, 4);
        EXPECT_EQ(sedan.wheelCount, 4);
        EXPECT_EQ(bus.wheelCount, 6);
        EXPECT_GT(bus.windowCount, sedan.windowCount);
    }
}

TEST(CarModels, SkinsChangeTheBodyNotJustTheColours) {
    for (CarType type : kTypes) {
        const CarModel classic = CarModels::Build(type, CarSkin::Classic);
        const CarModel retro = CarModels::Build(type, CarSkin::Retro);
        EXPECT_NE(classic.model.Part("body")->mesh.triangleCount(), retro.model.Part("body")->mesh.triangleCount())
            << CarModels::Name(type);
        EXPECT_EQ(classic.footprint, retro.footprint);
    }
}

TEST(CarPalette, EachSkinOffersEightOrMoreDistinctSaturatedPaints) {
    for (CarSkin skin : kSkins) {
        const int count = CarPalette::PaintCount(skin);
        EXPECT_GE(count, 8);
        for (int i = 0; i < count; ++i) {
            const Color c = CarPalette::PaintColor(skin, i);
            const float saturation = std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z});
            EXPECT_GT(saturation, 0.3f) << i;
            for (int j = 0; j < i; ++j)
                EXPECT_GT(glm::length(Vector3(c - CarPalette::PaintColor(skin, j))), 0.15f) << i << " " << j;
        }
        EXPECT_EQ(CarPalette::PaintColor(skin, count), CarPalette::PaintColor(skin, 0));  // variants wrap
        EXPECT_EQ(CarPalette::PaintColor(skin, -1), CarPalette::PaintColor(skin, count - 1));
    }
}

TEST(CarPalette, TextureSlotsHoldTheirColourUnderTheSlotUv) {
    for (CarSkin skin : kSkins)
        for (int variant : {0, 5}) {
            const PixelImage texture = CarPalette::Texture(skin, variant);
            ASSERT_EQ(texture.width, CarPalette::kTextureSize);
            ASSERT_EQ(texture.height, CarPalette::kTextureSize);
            for (int s = 0; s < static_cast<int>(CarSlot::Count); ++s) {
                const CarSlot slot = static_cast<CarSlot>(s);
                const Vector2 uv = CarPalette::SlotUv(slot);
                const Color expected = CarPalette::SlotColor(skin, variant, slot);
                // The texel under the uv and its neighbours (what bilinear filtering reads) hold the slot.
                const int cx = static_cast<int>(uv.x * texture.width),
                          cy = static_cast<int>(uv.y * texture.height);
                for (int dy = -1; dy <= 0; ++dy)
                    for (int dx = -1; dx <= 0; ++dx)
                        EXPECT_LT(glm::length(texture.At(cx + dx, cy + dy) - expected), 0.01f) << s;
            }
            // Only the paint slots change between variants.
            const PixelImage other = CarPalette::Texture(skin, variant + 1);
            EXPECT_NE(texture.rgba, other.rgba);
            EXPECT_EQ(CarPalette::SlotColor(skin, variant, CarSlot::Glass),
                      CarPalette::SlotColor(skin, variant + 1, CarSlot::Glass));
        }
}

TEST(CarPalette, PaintMaskTintedByAVariantIsThatVariantsTexture) {
    // The two ways to colour a variant must agree: mask × mix(1, paint, mask alpha) == the variant's texture.
    for (CarSkin skin : kSkins) {
        const PixelImage mask = CarPalette::PaintMask(skin);
        for (int variant = 0; variant < CarPalette::PaintCount(skin); ++variant) {
            const PixelImage full = CarPalette::Texture(skin, variant);
            const Vector3 paint(CarPalette::PaintColor(skin, variant));
            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x) {
                    const Color m = mask.At(x, y);
                    const Vector3 tinted = Vector3(m) * (Vector3(1.0f) + (paint - Vector3(1.0f)) * m.w);
                    ASSERT_LT(glm::length(tinted - Vector3(full.At(x, y))), 0.015f) << x << "," << y;
                }
        }
        // Only paint is tinted: glass and lights keep their colour whatever the paint.
        const Vector2 glass = CarPalette::SlotUv(CarSlot::Glass) * static_cast<float>(CarPalette::kTextureSize);
        EXPECT_EQ(mask.AlphaAt(static_cast<int>(glass.x), static_cast<int>(glass.y)), 0);
        const Vector2 paint = CarPalette::SlotUv(CarSlot::Paint) * static_cast<float>(CarPalette::kTextureSize);
        EXPECT_EQ(mask.AlphaAt(static_cast<int>(paint.x), static_cast<int>(paint.y)), 255);
    }
}

TEST(CarPalette, AtlasShowsEachVariantThroughItsScaleAndOffset) {
    for (CarSkin skin : kSkins) {
        const PixelImage atlas = CarPalette::Atlas(skin);
        ASSERT_EQ(atlas.width, CarPalette::kTextureSize * CarPalette::PaintCount(skin));
        for (int variant = 0; variant < CarPalette::PaintCount(skin); ++variant) {
            const Vector4 st = CarPalette::AtlasScaleOffset(skin, variant);
            for (int s = 0; s < static_cast<int>(CarSlot::Count); ++s) {
                const Vector2 uv =
                    CarPalette::SlotUv(static_cast<CarSlot>(s)) * Vector2(st.x, st.y) + Vector2(st.z, st.w);
                // Bilinear filtering reads the two texels either side of the sample point: both in the slot.
                const float px = uv.x * atlas.width - 0.5f, py = uv.y * atlas.height - 0.5f;
                for (int x : {static_cast<int>(std::floor(px)), static_cast<int>(std::ceil(px))})
                    for (int y : {static_cast<int>(std::floor(py)), static_cast<int>(std::ceil(py))})
                        ASSERT_LT(glm::length(atlas.At(x, y) -
                                              CarPalette::SlotColor(skin, variant, static_cast<CarSlot>(s))),
                                  0.01f)
                            << variant << " slot " << s;
            }
        }
    }
}

TEST(CarPalette, CarMeshesAreWhiteUntilBaked) {
    const CarModel car = CarModels::Build(CarType::Sedan3x6, CarSkin::Classic);
    for (const Color& c : car.model.Part("body")->mesh.colors) EXPECT_EQ(c, Color(1.0f));
    // Baked with a variant, the paint covers a good share of the car's surface.
    const MeshData painted = Painted(car, 3);
    double paint = 0, total = 0;
    for (std::size_t i = 0; i < painted.indices.size(); i += 3) {
        const Vector3 a = painted.positions[painted.indices[i]], b = painted.positions[painted.indices[i + 1]],
                      c = painted.positions[painted.indices[i + 2]];
        const double area = glm::length(glm::cross(b - a, c - a)) * 0.5;
        total += area;
        if (glm::length(painted.colors[painted.indices[i]] - CarPalette::PaintColor(CarSkin::Classic, 3)) < 0.01f)
            paint += area;
    }
    EXPECT_GT(paint / total, 0.25);
}
