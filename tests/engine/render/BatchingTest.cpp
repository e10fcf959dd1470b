// The renderer's decisions on the null device: what is drawn, in how many calls.

#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"

namespace {

// Sets up a camera and a shared car mesh on the null device. Tests place renderers, call
// Renderer::Render and read Renderer::stats, which describes the latest render, so a test that
// renders twice must check the first result before the second call.
class Batching : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the runner is already there when
    // the camera is created.
    Batching() {
        Renderer::SetOutput(RenderOutput{});
        GameObject* camera = GameObject::Create("Camera");
        camera->transform().position({0, 80, -60});
        // Pitched down by 50 degrees from a height of 80, the view axis meets the ground 80 /
        // tan(50) = 67 ahead, near z = 7.
        camera->transform().eulerAngles({50, 0, 0});
        camera->AddComponent<Camera>()->fieldOfView(60);
    }

    // The mesh may be null; the visibility test uses that to get a renderer with nothing to draw.
    MeshRenderer* Car(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vector3 at) {
        GameObject* car = GameObject::Create("Car");
        car->transform().position(at);
        return car->AddComponent<MeshRenderer>(mesh, material);
    }

    // n cars in a grid around the origin, the camera's focus.
    std::vector<MeshRenderer*> Cars(int n, const std::shared_ptr<Mesh>& mesh,
                                    const std::vector<std::shared_ptr<Material>>& materials) {
        // Rows hold 20 cars, 2 apart from x = -19 to 19, and rows are 3 apart: car 21 stands at
        // (-17, 0, 3). Materials are dealt out in turn, so the list must not be empty.
        std::vector<MeshRenderer*> cars;
        for (int i = 0; i < n; ++i)
            cars.push_back(Car(mesh, materials[i % materials.size()], {(i % 20) * 2.0f - 19, 0, (i / 20) * 3.0f}));
        return cars;
    }

    // Declared ahead of the mesh because members are built in this order: the runner comes first
    // and goes last.
    HeadlessRunner runner_{1, 750, 1670};
    std::shared_ptr<Mesh> box_ = Mesh::Create(Primitives::Box({1.8f, 1, 2.6f}), "car");
};

TEST_F(Batching, RunsHeadlessOnTheNullDevice) {
    EXPECT_FALSE(RenderDevice::current().hasGpu());
    Cars(3, box_, {Material::Create("Lit")});
    Renderer::Render();
    EXPECT_EQ(Renderer::stats().visibleRenderers, 3);
    EXPECT_EQ(Renderer::stats().drawCalls, 1);
    // A box has 6 faces of 2 triangles each, so 12 per car.
    EXPECT_EQ(Renderer::stats().triangles, 3 * 12);
}

TEST_F(Batching, IdenticalCarsDrawInOneCallWhateverTheirTintColourAndGrey) {
    // Colour variants of one look, and per-car tint, flash and grey through property blocks.
    auto red = Material::Create("Lit", "red");
    red->color({1, 0, 0, 1});
    auto blue = red->Clone("blue");
    blue->color({0, 0, 1, 1});
    blue->SetVector(Shader::MainTexStId(), {0.5f, 1, 0.5f, 0});  // the other half of a shared palette
    // Red and blue alternate along the grid, so one draw call cannot come from lucky runs of the
    // same material.
    const auto cars = Cars(400, box_, {red, blue});
    MaterialPropertyBlock block;
    block.SetFloat(Shader::GrayscaleIntensityId(), 0.5f);
    block.SetColor(Shader::AlbedoId(), Color(0.1f));
    // Every third car gets the block, 134 of the 400, so cars with and without one have to share
    // the call.
    for (int i = 0; i < 400; i += 3) cars[i]->SetPropertyBlock(block);

    Renderer::Render();
    EXPECT_EQ(Renderer::stats().visibleRenderers, 400);
    EXPECT_EQ(Renderer::stats().drawCalls, 1);

    GameObject::Create("Sun")->AddComponent<Light>();
    Renderer::Render();
    EXPECT_EQ(Renderer::stats().drawCalls, 2);  // the shadow pass needs one more for the mesh
    // drawCalls counts both passes, one for the camera and one for the shadow; shadowDrawCalls
    // holds the shadow share alone.
    EXPECT_EQ(Renderer::stats().shadowDrawCalls, 1);
}

TEST_F(Batching, WhatCannotShareAStateDrawsApart) {
    auto material = Material::Create("Lit");
    auto textured = material->Clone("textured");
    textured->mainTexture(Texture::FromRgba(1, 1, {10, 20, 30, 255}));
    auto otherMesh = Mesh::Create(Primitives::Box({1, 1, 1}), "other");
    const auto cars = Cars(10, box_, {material});
    Cars(10, box_, {textured});
    Cars(10, otherMesh, {material});
    // A block holding a per-draw property takes its renderer out of the batch.
    MaterialPropertyBlock own;
    own.SetVector("_Tiling", {2, 1, 0, 0});
    // The first car leaves the first group, which keeps its other nine.
    cars[0]->SetPropertyBlock(own);
    // Transparent renderers draw one by one, after the opaque ones, each as a depth pass and a colour pass.
    auto glass = material->Clone("glass");
    glass->transparent(true);
    Cars(3, box_, {glass});

    Renderer::Render();
    // Three groups differ in mesh or texture, one car has its own tiling, and three glass cars
    // take two passes each: 3 + 1 + 6 = 10 calls.
    EXPECT_EQ(Renderer::stats().drawCalls, 3 + 1 + 3 * 2);
    EXPECT_EQ(Renderer::stats().visibleRenderers, 33);
}

// Each renderer but the first fails for a different reason: position, disabled component, inactive
// object, masked layer or missing mesh.
TEST_F(Batching, InvisibleRenderersAreNotDrawn) {
    auto material = Material::Create("Lit");
    MeshRenderer* visible = Car(box_, material, {0, 0, 0});
    // Seen from the camera at (0, 80, -60) this car is 10 higher and 20 further back, which is
    // behind the view plane.
    MeshRenderer* behind = Car(box_, material, {0, 90, -80});
    MeshRenderer* disabled = Car(box_, material, {2, 0, 0});
    disabled->enabled(false);
    MeshRenderer* inactive = Car(box_, material, {4, 0, 0});
    inactive->gameObject().SetActive(false);
    MeshRenderer* hiddenLayer = Car(box_, material, {6, 0, 0});
    hiddenLayer->gameObject().layer(5);
    // Clears bit 5 alone, so the other layers stay visible.
    Camera::main()->cullingMask(~(1u << 5));
    Car(nullptr, material, {8, 0, 0});

    Renderer::Render();
    EXPECT_EQ(Renderer::stats().visibleRenderers, 1);
    EXPECT_TRUE(visible->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(hiddenLayer->isVisible());

    // Visibility is worked out anew on each render, so the car appears as soon as it is enabled.
    disabled->enabled(true);
    Renderer::Render();
    EXPECT_EQ(Renderer::stats().visibleRenderers, 2);
}

TEST_F(Batching, SpritesShareADrawUpToFourTexturesAndParticlesDrawInOne) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 5; ++i) textures.push_back(Texture::FromRgba(1, 1, {255, 255, 255, 255}));
    SpriteBatch& sprites = Renderer::sprites();
    // The textures are interleaved, A B C D three times over. Twelve quads in one call show that
    // the batch keeps four textures bound together instead of breaking at each change.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 4; ++i)
            sprites.DrawRect(textures[i].get(), {0, 0}, {10, 10}, {0, 0}, {1, 1}, Color(1));
    Renderer::Render();
    EXPECT_EQ(Renderer::stats().spriteDrawCalls, 1);
    EXPECT_EQ(Renderer::stats().spriteQuads, 12);
    EXPECT_EQ(Renderer::sprites().quadCount(), 0) << "the batch is cleared after drawing";

    // The fifth texture no longer fits beside the other four and starts a second call.
    for (int i = 0; i < 5; ++i) sprites.DrawRect(textures[i].get(), {0, 0}, {10, 10}, {0, 0}, {1, 1}, Color(1));
    for (int i = 0; i < 2; ++i) {
        ParticleSettings settings;
        settings.bursts = {{0.0f, 20}};
        // No frame is advanced between Play and the render, so a burst at time 0 must already be
        // out: 2 systems of 20 give 40 particles.
        GameObject::Create("Sparks")->AddComponent<ParticleSystem>(settings)->Play();
    }
    Renderer::Render();
    EXPECT_EQ(Renderer::stats().particles, 40);
    // Two calls for the five sprites and one shared by both particle systems.
    EXPECT_EQ(Renderer::stats().spriteDrawCalls, 2 + 1);
}

TEST(Shader, PropertyIdsAreStableAndDistinct) {
    const int albedo = Shader::PropertyToID("_Albedo");
    EXPECT_EQ(Shader::PropertyToID("_Albedo"), albedo);
    EXPECT_EQ(Shader::AlbedoId(), albedo);
    EXPECT_NE(Shader::PropertyToID("_GrayscaleIntensity"), albedo);
    // Names are case-sensitive, and an id that was never handed out yields an empty name.
    EXPECT_NE(Shader::PropertyToID("_albedo"), albedo);
    EXPECT_EQ(Shader::PropertyName(albedo), "_Albedo");
    EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST(Material, ReadsItsValuesThenTheShaderDefaultsAndFallsBackToLit) {
    auto lot = Material::Create("Lot");
    // Nothing has been set yet, so this value comes from the shader.
    EXPECT_EQ(lot->GetVector(Shader::PropertyToID("_Tiling")), Vector4(1, 1, 0, 0));
    lot->SetVector("_Tiling", {3, 1, 0, 0});
    lot->SetFloat("_BlendCoef", 1.0f);
    EXPECT_EQ(lot->GetVector(Shader::PropertyToID("_Tiling")), Vector4(3, 1, 0, 0));
    EXPECT_EQ(lot->GetFloat(Shader::PropertyToID("_BlendCoef")), 1.0f);
    EXPECT_EQ(lot->color(), Color(1));
    // Per-draw values split batches; per-instance ones do not.
    auto other = lot->Clone("other");
    other->color({1, 0, 0, 1});
    EXPECT_TRUE(lot->BatchesWith(*other));
    // The signature has to agree with BatchesWith: equal for materials that batch, different once
    // the blend value parts them.
    EXPECT_EQ(lot->batchSignature(), other->batchSignature());
    other->SetFloat("_BlendCoef", 0.5f);
    EXPECT_FALSE(lot->BatchesWith(*other));
    EXPECT_NE(lot->batchSignature(), other->batchSignature());

    LogCapture log;
    // An unknown shader name still yields a usable material, and the log names the shader that was
    // asked for.
    auto unknown = Material::Create("NoSuchShader", "broken");
    EXPECT_EQ(unknown->shader().name(), "Lit");
    EXPECT_TRUE(log.ContainsFragment("NoSuchShader"));
}

// The word in `what` is also the text the log message must contain, so rewording a message in
// Mesh::Create can break a row here. The three faults are an index beyond the vertices, 35 indices
// where 36 make whole triangles, and one colour fewer than there are vertices.
TEST(Mesh, RefusesInconsistentDataWithAClearMessage) {
    struct Case {
        const char* what;
        MeshData data;
    };
    MeshData good = Primitives::Box({1, 1, 1});
    MeshData badIndex = good;
    badIndex.indices.back() = 999;
    MeshData notTriangles = good;
    notTriangles.indices.pop_back();
    MeshData shortColours = good;
    shortColours.colors.pop_back();
    const Case cases[] = {{"index", badIndex}, {"triangles", notTriangles}, {"colours", shortColours}};
    for (const Case& c : cases) {
        // A fresh capture per row, so a message from an earlier row cannot satisfy a later check.
        LogCapture log;
        EXPECT_EQ(Mesh::Create(c.data, "broken"), nullptr) << c.what;
        EXPECT_TRUE(log.ContainsFragment(c.what)) << c.what;
    }
    MeshData bare;
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Positions and indices are enough. The three corners lie in the ground plane, so the bounds
    // have no height.
    bare.indices = {0, 2, 1};
    auto mesh = Mesh::Create(bare);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->data().normals.size(), 3u) << "missing attributes are filled in";
    EXPECT_EQ(mesh->bounds().size(), Vector3(1, 0, 1));
}

TEST(Texture, RefusesPixelsThatDoNotMatchTheSize) {
    LogCapture log;
    // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes, and 15 are refused.
    EXPECT_EQ(Texture::FromRgba(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::FromRgba(0, 0, {}), nullptr);
    EXPECT_EQ(Texture::LoadPng("/nonexistent/file.png"), nullptr);
    // Counted before the SetPixels calls below: one error for each refused creation.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    auto texture = Texture::FromRgba(1, 2, std::vector<std::uint8_t>(8, 7));
    ASSERT_NE(texture, nullptr);
    // A refused update leaves the texture as it was, while a matching one may change its shape: 8
    // bytes serve both 1 x 2 and 2 x 1.
    EXPECT_FALSE(texture->SetPixels(4, 4, {}));
    EXPECT_EQ(texture->width(), 1);
    EXPECT_TRUE(texture->SetPixels(2, 1, std::vector<std::uint8_t>(8, 9)));
    EXPECT_EQ(texture->width(), 2);
}

}  // namespace

TEST_F(Batching, ModelsSmallOnScreenDrawTheirLowDetailMeshAndShadowsAlwaysDo) {
    // A 12-triangle box whose stand-in is a 2-triangle plate, coarse below a fifth of the screen's height.
    auto box = Mesh::Create(Primitives::Box({1.8f, 1, 2.6f}), "detailed car");
    box->SetLowDetail(Mesh::Create(Primitives::Plane({1.8f, 2.6f}), "coarse car"), 0.2f);
    auto material = Material::Create("Lit");
    MeshRenderer* car = Car(box, material, {0, 0, 0});

    struct Case {
        Vector3 camera;  // looking along +z from there
        bool sun;
        int cameraTriangles;
    };
    // Rows with a sun must stay last: the light is created once, at the first such row, and is not
    // removed again.
    const Case cases[] = {
        {{0, 0.5f, -4}, false, 12},   // close: the car covers most of the screen's height
        {{0, 0.5f, -200}, false, 2},  // far: a few pixels
        {{0, 0.5f, -4}, true, 12},    // close with a shadow pass, which draws the plate
        {{0, 0.5f, -200}, true, 2},
    };
    GameObject& eye = Camera::main()->gameObject();
    GameObject* sun = nullptr;
    for (const Case& c : cases) {
        eye.transform().position(c.camera);
        eye.transform().eulerAngles({0, 0, 0});
        if (c.sun && !sun) {
            sun = GameObject::Create("Sun");
            sun->AddComponent<Light>();
        }
        Renderer::Render();
        ASSERT_TRUE(car->isVisible());
        // The shadow pass uses the plate at either distance, so the close view with a sun counts
        // 12 + 2 = 14 triangles and the far one 2 + 2 = 4.
        const int shadowTriangles = c.sun ? 2 : 0;
        EXPECT_EQ(Renderer::stats().triangles, c.cameraTriangles + shadowTriangles)
            << "camera at z " << c.camera.z << (c.sun ? " with a sun" : "");
    }
}

// The batch replaces the pieces' own draws once they have kept still for kSettleFrames frames. A
// change to one piece dissolves the whole batch: the pieces draw themselves again until the
// waiting time has passed, and then a new batch is formed from what is left.
TEST_F(Batching, StillPiecesDrawAsOneBatchUntilOneMovesAndAgainOnceTheySettle) {
    auto material = Material::Create("Lit");
    GameObject* scenery = GameObject::Create("Scenery");
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 3; ++i) {
        auto mesh = Mesh::Create(Primitives::Box({1, 1 + i * 0.5f, 1}), "piece");  // three meshes: three draws
        GameObject* piece = GameObject::Create("piece", &scenery->transform());
        piece->transform().localPosition({i * 3.0f - 3.0f, 0, 0});
        pieces.push_back(piece->AddComponent<MeshRenderer>(mesh, material));
    }
    StaticBatch* batch = scenery->AddComponent<StaticBatch>();
    batch->pieces(pieces);
    // Frames have to be advanced before rendering, because rendering alone does not let the pieces
    // settle.
    const auto drawsAfter = [&](int frames) {
        runner_.AdvanceFrames(frames);
        Renderer::Render();
        return Renderer::stats().drawCalls;
    };

    EXPECT_EQ(drawsAfter(1), 3) << "not settled yet";
    EXPECT_EQ(drawsAfter(StaticBatch::kSettleFrames), 1);
    // One call but still 36 triangles: the batch joins the geometry and drops none of it.
    EXPECT_EQ(Renderer::stats().triangles, 3 * 12);
    // While the batch draws, the pieces' own renderers are switched off, otherwise they would be
    // drawn twice.
    EXPECT_FALSE(pieces[0]->enabled());

    pieces[1]->transform().localPosition({0, 0, 5});
    EXPECT_EQ(drawsAfter(1), 3) << "a moving piece draws itself";
    // Piece 0 did not move, yet its renderer is back on, since the joined mesh cannot be drawn in
    // part.
    EXPECT_TRUE(pieces[0]->enabled());
    EXPECT_EQ(drawsAfter(StaticBatch::kSettleFrames), 1);

    pieces[2]->gameObject().SetActive(false);
    EXPECT_EQ(drawsAfter(1), 2) << "a hidden piece leaves the batch";
    EXPECT_EQ(drawsAfter(StaticBatch::kSettleFrames), 1);
    // The new batch holds the two pieces still active, 24 triangles.
    EXPECT_EQ(Renderer::stats().triangles, 2 * 12);

    batch->enabled(false);
    // Two and not three: the hidden piece stays inactive when its siblings are handed back.
    EXPECT_EQ(drawsAfter(1), 2) << "a switched-off batch gives the pieces back";
}
