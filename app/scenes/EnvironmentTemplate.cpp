#include "scenes/EnvironmentTemplate.h"

#include <algorithm>
#include <map>
#include <memory>

#include "art/EnvironmentArt.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Utf8.h"
#include "engine/canvas/WorldSpaceButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentStartPanel.h"
#include "flow/EnvironmentWinPanel.h"
#include "layouts/UiBuilder.h"
#include "layouts/UiPalette.h"
#include "layouts/WorldPanels.h"
#include "puzzle/LevelController.h"
#include "puzzle/PuzzleLayers.h"
#include "scenes/GameLooks.h"

namespace EnvironmentTemplate {

namespace {

// The skin's pieces, uploaded once; never destroyed (they hold GPU buffers, see GameLooks).
struct Meshes {
    std::shared_ptr<Mesh> ground, lotStrip, kerb, road, topBlock, rightBlock, bottomBlock, leftBlock;
};

// Made once per skin and piece, on first use.
const std::shared_ptr<Mesh>& MeshFor(EnvironmentSkin skin, EnvironmentArt::ScenePiece piece) {
    static constexpr const char* kNames[] = {"ground",    "lot strip",   "kerb",         "road",
                                             "top block", "right block", "bottom block", "left block"};
    static auto* cache =
        new std::map<std::pair<EnvironmentSkin, EnvironmentArt::ScenePiece>, std::shared_ptr<Mesh>>();
    std::shared_ptr<Mesh>& mesh = (*cache)[{skin, piece}];
    if (!mesh) mesh = Mesh::Create(EnvironmentArt::BuildPiece(skin, piece), kNames[static_cast<int>(piece)]);
    return mesh;
}

Meshes MeshesFor(EnvironmentSkin skin) {
    using EnvironmentArt::ScenePiece;
    return {MeshFor(skin, ScenePiece::Ground),      MeshFor(skin, ScenePiece::LotStrip),
            MeshFor(skin, ScenePiece::Kerb),        MeshFor(skin, ScenePiece::Road),
            MeshFor(skin, ScenePiece::TopBlock),    MeshFor(skin, ScenePiece::RightBlock),
            MeshFor(skin, ScenePiece::BottomBlock), MeshFor(skin, ScenePiece::LeftBlock)};
}

// The clear colour, sun and ambient light of the skin, applied while its environment is alive.
class EnvironmentLighting : public Behaviour {
public:
    EnvironmentSkin skin = EnvironmentSkin::Day;

protected:
    void OnEnable() override {
        const EnvironmentPalette& p = EnvironmentPalettes::For(skin);
        if (Camera* camera = Camera::main()) camera->backgroundColor(p.sky);
        if (Light* sun = Light::main()) {
            const Vector3 d = glm::normalize(p.sunDirection);
            sun->transform().eulerAngles(
                {std::asin(-d.y) * Math::kRad2Deg, std::atan2(d.x, d.z) * Math::kRad2Deg, 0.0f});
            sun->color(p.sun);
            sun->intensity(p.sunIntensity);
        }
        RenderSettings::current().ambientSky = p.ambientSky;
        RenderSettings::current().ambientGround = p.ambientGround;
    }
};

// The grid lines on the lot's cells, rebuilt whenever the level on the table changes size.
class LotGridView : public Behaviour {
public:
    EnvironmentSkin skin = EnvironmentSkin::Day;

protected:
    void LateUpdate() override {
        const Vector2 size = LevelController::CurrentLevelSize();
        if (size == shown_ || size.x <= 0.0f || size.y <= 0.0f) return;
        shown_ = size;
        auto mesh = Mesh::Create(EnvironmentArt::LotGrid(size, skin), "lot grid");
        if (auto* renderer = gameObject().GetComponent<MeshRenderer>())
            renderer->mesh(std::move(mesh));
        else
            gameObject()
                .AddComponent<MeshRenderer>(std::move(mesh), GameLooks::VertexColored())
                ->castShadows(false);
    }

private:
    Vector2 shown_{0.0f};
};

GameObject* Piece(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, const EnvironmentArt::Placement& at) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().localPosition(at.position);
    object->transform().localEulerAngles({0, at.yaw, 0});
    object->transform().localScale(at.scale);
    if (mesh) object->AddComponent<MeshRenderer>(mesh, material);
    return object;
}

// A piece that lies flat on the ground (ground, road, lot surface): its shadow would fall on itself, so it
// gives the shadow pass nothing to draw.
GameObject* FlatPiece(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                      const std::shared_ptr<Material>& material, const EnvironmentArt::Placement& at) {
    GameObject* object = Piece(name, parent, mesh, material, at);
    if (auto* renderer = object->GetComponent<MeshRenderer>()) renderer->castShadows(false);
    return object;
}

GameObject* Pivot(const char* name, Transform* parent, Vector3 position, float yaw) {
    return Piece(name, parent, nullptr, nullptr, {position, yaw, Vector3(1.0f)});
}

// A road: two pieces end to end, the trigger over its lane along the lot and the end point on the lane.
void Road(const char* name, const char* endPoint, Transform* root, const Meshes& m,
          const EnvironmentArt::Placement& at) {
    GameObject* road = Pivot(name, root, at.position, at.yaw);
    for (int i = 0; i < kRoadPieces; ++i)
        FlatPiece("piece", &road->transform(), m.road, GameLooks::VertexColored(),
                  {{i * EnvironmentArt::kRoadLength, 0, 0}, 0, Vector3(1.0f)});
    const float length = kRoadPieces * EnvironmentArt::kRoadLength;
    road->AddComponent<BoxCollider>(BoxCollider::Desc{{length * 0.5f, 0.75f, EnvironmentArt::kRoadWidth * 0.5f},
                                                      {length, 1.5f, EnvironmentArt::kRoadWidth},
                                                      true});
    Pivot(endPoint, &road->transform(), {kEndPointDistance, 0, EnvironmentArt::kLaneOffset}, 0);
}

void Scenery(Transform* root, EnvironmentSkin skin, const EnvironmentArt::Layout& l) {
    const Meshes m = MeshesFor(skin);
    const auto vc = GameLooks::VertexColored();
    FlatPiece("ground", root, m.ground, vc, {});
    Piece("topEnvironment", root, m.topBlock, vc, l.topEnvironment);
    Piece("rightEnvironment", root, m.rightBlock, vc, l.rightEnvironment);
    Piece("bottomEnvironment", root, m.bottomBlock, vc, l.bottomEnvironment);
    Piece("leftEnvironment", root, m.leftBlock, vc, l.leftEnvironment);

    Road("topRoad", "topRoadEndPoint", root, m, l.topRoad);
    Road("rightRoad", "rightRoadEndPoint", root, m, l.rightRoad);
    Road("bottomRoad", "bottomRoadEndPoint", root, m, l.bottomRoad);
    Road("leftRoad", "leftOutRoadEndPoint", root, m, l.leftRoad);

    // Kerbs: the controller sets their local positions along the sides, so each hangs under what moves with
    // its side: the top one under the top scenery, the right one under a pivot on the bottom road at the
    // lot's bottom-right corner, the bottom one under a pivot turned along x at the bottom edge.
    Piece("leftBorder", root, m.kerb, vc, l.leftBorder);
    Transform* top = root->Find("topEnvironment");
    Piece("topBorder", top, m.kerb, vc, {l.topBorder.position - l.topEnvironment.position, 0, l.topBorder.scale});
    GameObject* rightPivot = Pivot("rightBorderPivot", root->Find("bottomRoad"), {0, 0, -0.25f}, 180);
    Piece("rightBorder", &rightPivot->transform(), m.kerb, vc,
          {{0, 0, l.rightBorder.position.z}, 90, l.rightBorder.scale});
    GameObject* bottomPivot = Pivot("bottomBorderPivot", root, {0, 0, -0.25f}, 90);
    Piece("bottomBorder", &bottomPivot->transform(), m.kerb, vc,
          {{0, 0, l.bottomBorder.position.x}, -90, l.bottomBorder.scale});

    const auto lot = GameLooks::LotPattern(skin);
    FlatPiece("bottomParking", root, m.lotStrip, lot, l.bottomParking);
    FlatPiece("middleParking", root, m.lotStrip, lot, l.middleParking);
    FlatPiece("topParking", root, m.lotStrip, lot, l.topParking);

    // Everything drawn in the plain vertex-coloured look stands still between layout transitions: one batch.
    // (The lot grid swaps its mesh with the lot size and the parking strips change their tiling: left out.)
    std::vector<MeshRenderer*> still;
    for (MeshRenderer* renderer : root->gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (renderer->material() == vc) still.push_back(renderer);
    root->gameObject().AddComponent<StaticBatch>()->pieces(std::move(still));

    GameObject* grid = GameObject::Create("lotGrid", root);
    grid->AddComponent<LotGridView>()->skin = skin;
}

void CoinParts(Transform* root) {
    GameObject* floor = GameObject::Create("Floor", root);
    floor->tag("Floor");
    floor->layer(kFloorLayer);
    floor->AddComponent<BoxCollider>(BoxCollider::Desc{{0, -0.5f, 0}, {2000, 1, 2000}, false});
    GameObject* gather = GameObject::Create("coinsGatherTrigger", root);
    gather->tag("CoinsGatherPoint");
    gather->layer(kCoinLayer);
    gather->transform().localPosition({0, -100, 0});
    gather->AddComponent<BoxCollider>(BoxCollider::Desc{{0, 0, 0}, {1.6f, 1.6f, 1.6f}, true});
}

// A world-space canvas lying on the lot: its rectangle's corner at the lot's (0, 0), so a canvas of
// (W x 100, H x 100) covers a W x H lot and its centre is the lot's.
Canvas* LotCanvas(const char* name, Transform* root) {
    GameObject* object = GameObject::Create(name, root);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetWorldSize({15, 15});
    canvas->rectTransform().pivot({0, 0});
    object->transform().localPosition({0, WorldPanels::kPanelHeight, 0});
    object->transform().localEulerAngles({90, 0, 0});
    object->AddComponent<CanvasGroup>();
    return canvas;
}

// Keeps a label's font in proportion to its rectangle (the panels resize their widgets per lot).
class FitText : public Behaviour {
public:
    float share = 0.6f;

protected:
    void LateUpdate() override {
        auto* label = gameObject().GetComponent<Text>();
        if (!label) return;
        const Rect box = label->rectTransform().rect();
        const float glyphs = static_cast<float>(std::max<std::size_t>(1, Utf8::Length(label->text())));
        const int size = static_cast<int>(std::min(box.height * share, box.width * 0.95f / glyphs));
        if (size > 0 && size != label->fontSize()) label->fontSize(size);
    }
};

void StartPanel(Transform* root) {
    Canvas* canvas = LotCanvas("startCanvas", root);
    Transform* c = &canvas->transform();
    // Init sizes the title and the tap text by the lot; their places are shares of the lot.
    Image* title = Ui::AddImage("titleImage", c, {{0.5f, 0.64f}, {0, 0}, {1200, 600}},
                                Ui::PanelSprite({1, 1, 1, 0.9f}, {0.95f, 0.6f, 0.2f, 1}, 40, 8));
    Text* name = Ui::AddText("titleText", &title->transform(),
                             {{0.05f, 0.3f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0.95f, 0.95f}}, "挪车出库", 200,
                             {0.95f, 0.45f, 0.1f, 1});
    name->gameObject().AddComponent<FitText>()->share = 0.8f;
    Text* line = Ui::AddText("titleLine", &title->transform(),
                             {{0.05f, 0.05f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0.95f, 0.32f}},
                             "把所有车辆开出停车场", 80, {0.2f, 0.25f, 0.35f, 1});
    line->gameObject().AddComponent<FitText>()->share = 0.6f;
    Ui::AddText("tapToPlayText", c, {{0.5f, 0.3f}, {0, 0}, {1200, 240}}, "点击开始游戏", 150, {1, 1, 1, 1});
    canvas->gameObject().SetActive(false);
}

// A lot's canvas unit is about a third of a screen pixel: its buttons take corners, lips and gloss that much
// larger to read like the screen panels' buttons.
constexpr float kLotArtScale = 3.0f;
const Color kVideoButtonFace = UiPalette::kOrange;
const Color kNormalButtonFace = UiPalette::kGreen;

Button* WorldButton(const char* name, Transform* parent, Color face) {
    Button* button = Ui::AddButton(name, parent, {{0.5f, 0.0f}, {0, 0}, {500, 200}, {0.5f, 0.0f}},
                                   Ui::ButtonSprite(face, kLotArtScale));
    GameObject& object = button->gameObject();
    object.tag(WorldSpaceButtons::kTag);
    object.layer(WorldSpaceButtons::kLayer);
    object.AddComponent<BoxCollider>(BoxCollider::Desc{{0, 100, 0}, {500, 200, 0}, true});
    return button;
}

void WinPanel(Transform* root) {
    Canvas* canvas = LotCanvas("winCanvas", root);
    Transform* c = &canvas->transform();
    const Vector2 top(0.5f, 1.0f);
    Ui::AddImage("winBackground", c, Ui::Place::Stretch(),
                 Ui::PanelSprite({0.1f, 0.14f, 0.22f, 0.55f}, {0, 0, 0, 0}, 40, 0))
        ->raycastTarget(false);
    const Color gold{1.0f, 0.85f, 0.2f, 1};
    Ui::AddText("perfectText", c, {top, {0, -150}, {1500, 300}}, "完美过关！", 190, gold);
    Ui::AddImage("coinImage", c, {top, {-150, -600}, {180, 180}}, Ui::IconSprite(Icon::Coin));
    Ui::AddText("coinsText", c, {top, {210, -600}, {450, 210}}, "", 130, gold, Alignment::MiddleLeft);

    Button* x3 = WorldButton("getX3Button", c, kVideoButtonFace);
    Transform* x3t = &x3->transform();
    Ui::AddImage("videoImage", x3t, {{0.5f, 0.5f}, {-195, 0}, {240, 240}}, Ui::IconSprite(Icon::Video));
    Ui::AddText("getX3ButtonText", x3t, {{0.5f, 0.5f}, {195, 0}, {525, 375}}, "5倍", 120, {1, 1, 1, 1});

    Button* normal = WorldButton("getNormalButton", c, kNormalButtonFace);
    Ui::AddText("normalButtonText", &normal->transform(), Ui::Place::Stretch(), "直接领取", 100, {1, 1, 1, 1});
    Ui::AddText("noThanksText", &normal->transform(), {{0.5f, 0.0f}, {0, 70}, {1500, 165}}, "不用了，谢谢", 80,
                {1, 1, 1, 0.85f});
    canvas->gameObject().SetActive(false);
}

void Build(GameObject& root, EnvironmentSkin skin) {
    const EnvironmentArt::Layout layout = EnvironmentArt::LayoutFor({15, 15});
    Transform* t = &root.transform();
    Scenery(t, skin, layout);
    CoinParts(t);
    StartPanel(t);
    WinPanel(t);
    root.AddComponent<EnvironmentLighting>()->skin = skin;
    root.AddComponent<EnvironmentStartPanel>();
    root.AddComponent<EnvironmentWinPanel>();
    root.AddComponent<EnvironmentController>();
}

}  // namespace

Template Make(EnvironmentSkin skin) {
    return {std::string("Environment ") + EnvironmentPalettes::Name(skin),
            [skin](GameObject& root) { Build(root, skin); }};
}

std::vector<SharedPiece> SharedPieces() {
    std::vector<SharedPiece> pieces;
    for (EnvironmentArt::ScenePiece piece : EnvironmentArt::kScenePieces)
        pieces.push_back({"scenery", [piece](EnvironmentSkin skin) { MeshFor(skin, piece); }});
    pieces.insert(
        pieces.end(),
        {
            {"lot pattern", [](EnvironmentSkin skin) { GameLooks::LotPattern(skin); }},
            {"video button", [](EnvironmentSkin) { Ui::ButtonSprite(kVideoButtonFace, kLotArtScale); }},
            {"normal button", [](EnvironmentSkin) { Ui::ButtonSprite(kNormalButtonFace, kLotArtScale); }},
        });
    return pieces;
}

void SetupLayers() {
    LayerMask::SetLayerName(kCoinLayer, "Coin");
    LayerMask::SetLayerName(kFloorLayer, "Floor");
    for (int other : {PuzzleLayers::kClearance, PuzzleLayers::kObstacle, PuzzleLayers::kWorldSpaceButton,
                      PuzzleLayers::kMovable, PuzzleLayers::kHyaline}) {
        Physics::IgnoreLayerCollision(kCoinLayer, other);
        Physics::IgnoreLayerCollision(kFloorLayer, other);
    }
    Physics::IgnoreLayerCollision(PuzzleLayers::kWorldSpaceButton, PuzzleLayers::kMovable);
    Physics::IgnoreLayerCollision(PuzzleLayers::kWorldSpaceButton, PuzzleLayers::kHyaline);
}

}  // namespace EnvironmentTemplate
