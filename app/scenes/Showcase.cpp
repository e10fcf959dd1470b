/*
 * Builds a display scene of cars, obstacles and coins on a parking lot, with a button panel that
 * plays their effects. BuildScene makes the looks and the lot's size first, since the other steps
 * take their materials and positions from them. BuildCars and BuildObstacles fill the lists in
 * ShowcaseEffects, and the buttons later act on those lists. With a car count set, the scene stops
 * after the environment and cars, leaving a plain field of vehicles.
 */
#include "scenes/Showcase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "art/CarModels.h"
#include "art/CarPalette.h"
#include "art/CoinModel.h"
#include "art/EnvironmentArt.h"
#include "art/EnvironmentPalette.h"
#include "art/ImageTexture.h"
#include "art/ObstacleModels.h"
#include "art/SpriteArt.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "flow/CarController.h"
#include "flow/MouseController.h"
#include "level/Placement.h"
#include "scenes/GameLooks.h"

namespace {

// The options the registered scene is built from. They live outside the scene so that a change
// made by the skin button outlasts the reload it triggers.
ShowcaseOptions current;

constexpr float kCameraFov = 45.0f;
constexpr float kCameraPitch = 55.0f;
// These strings name the button objects and are also what ShowcaseEffects::Press compares against.
// Their order has to match the captions and colours in BuildPanel.
const std::vector<std::string> kButtonNames = {"hit", "transparent", "grey", "skin"};

// ---- models ----

// A model's parts uploaded once, so every instance of a car type shares its meshes (and its batch).
struct PreparedModel {
    struct Part {
        std::string name;
        int parent;
        Vector3 position, euler;
        std::shared_ptr<Mesh> mesh;
    };
    std::vector<Part> parts;
};

PreparedModel Prepare(const Model& model, const std::string& name) {
    PreparedModel prepared;
    for (const ModelPart& p : model.parts)
        prepared.parts.push_back(
            {p.name, p.parent, p.localPosition, p.localEuler, Mesh::Create(p.mesh, name + "/" + p.name)});
    return prepared;
}

using MaterialFor = std::function<std::shared_ptr<Material>(const std::string& part)>;

// Creates one instance: a root at the given pose with the parts below it. The material function is
// asked once for each part that has a mesh.
GameObject* Spawn(const PreparedModel& model, const std::string& name, Vector3 position, float yaw,
                  const MaterialFor& material, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform().localPosition(position);
    root->transform().localEulerAngles({0, yaw, 0});
    std::vector<GameObject*> parts;
    for (const PreparedModel::Part& p : model.parts) {
        // Parents are looked up among the parts made so far, so a parent must come before its
        // children in the list; otherwise the part hangs from the root.
        Transform* holder = p.parent >= 0 && p.parent < static_cast<int>(parts.size())
                                ? &parts[p.parent]->transform()
                                : &root->transform();
        GameObject* part = GameObject::Create(p.name, holder);
        part->transform().localPosition(p.position);
        part->transform().localEulerAngles(p.euler);
        if (p.mesh) part->AddComponent<MeshRenderer>(p.mesh, material(p.name));
        parts.push_back(part);
    }
    return root;
}

// ---- looks ----

struct Looks {
    EnvironmentSkin environment = EnvironmentSkin::Day;
    CarSkin carSkin = CarSkin::Classic;
    const EnvironmentPalette* palette = nullptr;
    std::shared_ptr<Material> vertexColored;
    std::vector<std::shared_ptr<Material>> carPaints;
    std::shared_ptr<Material> hyaline;
};

// Every colour variant's palette side by side in one texture; each variant's material picks its part through
// _MainTex_ST, so cars of every colour draw in one batch per car type.
std::vector<std::shared_ptr<Material>> CarPaints(CarSkin skin) {
    const int n = CarPalette::PaintCount(skin);
    const int size = CarPalette::kTextureSize;
    PixelImage atlas(size * n, size);
    for (int v = 0; v < n; ++v) {
        const PixelImage palette = CarPalette::Texture(skin, v);
        // Copied row by row because an atlas row is n palettes wide. Row y of variant v starts at
        // pixel y * size * n + v * size, and a pixel takes four bytes.
        for (int y = 0; y < size; ++y)
            std::memcpy(&atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + v * size) * 4],
                        &palette.rgba[static_cast<std::size_t>(y) * size * 4], static_cast<std::size_t>(size) * 4);
    }
    const auto texture = ToTexture(atlas);
    std::vector<std::shared_ptr<Material>> paints;
    for (int v = 0; v < n; ++v) {
        auto paint = Material::Create("Lit", "car paint " + std::to_string(v));
        paint->mainTexture(texture);
        // Scales u by 1/n and shifts it by v/n. With four variants, variant 2 samples u from 0.5
        // to 0.75.
        paint->SetVector(Shader::MainTexStId(), Vector4(1.0f / n, 1.0f, static_cast<float>(v) / n, 0.0f));
        paints.push_back(paint);
    }
    return paints;
}

Looks MakeLooks(bool dusk) {
    Looks looks;
    looks.environment = dusk ? EnvironmentSkin::Dusk : EnvironmentSkin::Day;
    looks.carSkin = dusk ? CarSkin::Retro : CarSkin::Classic;
    looks.palette = &EnvironmentPalettes::For(looks.environment);
    looks.vertexColored = Material::Create("Lit", "vertex coloured");
    looks.carPaints = CarPaints(looks.carSkin);
    looks.hyaline = Material::Create("Lit", "hyaline");
    looks.hyaline->color({0.55f, 0.85f, 1.0f, 0.45f});
    looks.hyaline->transparent(true);
    return looks;
}

// ---- scene pieces ----

void BuildLighting(const EnvironmentPalette& p) {
    GameObject* sun = GameObject::Create("Sun");
    // Normalised so that asin below gets a value between -1 and 1.
    const Vector3 d = glm::normalize(p.sunDirection);
    // Turns the direction the light travels into pitch and yaw. Straight down gives a pitch of 90;
    // a direction falling equally along -y and +z gives pitch 45 and yaw 0.
    sun->transform().eulerAngles({std::asin(-d.y) * Math::kRad2Deg, std::atan2(d.x, d.z) * Math::kRad2Deg, 0});
    Light* light = sun->AddComponent<Light>();
    light->color(p.sun);
    light->intensity(p.sunIntensity);
    light->shadowStrength(0.55f);
    RenderSettings& settings = RenderSettings::current();
    // Back to the defaults first, so settings left by an earlier scene do not carry over into this
    // one.
    settings = RenderSettings{};
    settings.ambientSky = p.ambientSky;
    settings.ambientGround = p.ambientGround;
}

// The width the camera must frame so that the whole lot is in view, near edge included (a large lot is deeper
// than the game's framing of width + 5 shows).
float FramingWidth(Vector2 lot, float hfov) {
    // The lowest visible ray points down at pitch plus half the field of view, 55 + 22.5 = 77.5
    // degrees, and meets the ground nearest the camera. The view is narrowest there, so that edge
    // decides whether the lot fits.
    const float pitch = kCameraPitch * Math::kDeg2Rad, half = kCameraFov * 0.5f * Math::kDeg2Rad;
    const float t = std::tan(hfov / 2.0f);
    // Per unit of camera height: how far before the centre the bottom of the screen meets the ground, and the
    // half width seen there.
    const float nearDepth = 1.0f / std::tan(pitch) - 1.0f / std::tan(pitch + half);
    const float nearHalfWidth = std::cos(half) / std::sin(pitch + half) * t;
    // The height has to satisfy both the half width and the half depth of the lot, with 5 percent
    // to spare. A 15 by 26 lot needs about 42.6 for its width and 27.2 for its depth, so the width
    // decides and the height becomes about 44.7.
    const float height = 1.05f * std::max(lot.x * 0.5f / nearHalfWidth, lot.y * 0.5f / nearDepth);
    // Converts that height back to the width seen at the lot's centre, whose distance is height /
    // sin(pitch). For the 15 by 26 lot this is about 20.3, slightly more than the 20 of width + 5.
    return std::max(lot.x + 5.0f, height * 2.0f * t / std::sin(pitch));
}

// The game's menu framing: pitch 55, standing on the line of sight through the lot's centre at the distance
// where the horizontal field of view spans the lot's width + 5 (or more, when the lot would not fit).
void BuildCamera(Vector2 lot, const EnvironmentPalette& p) {
    // The horizontal field of view for a 45 degree vertical one on a 750 by 1670 screen, about 21
    // degrees. The aspect is fixed here and does not follow the window.
    const float hfov = 2.0f * std::atan(std::tan(kCameraFov * Math::kPi / 360.0f) * 750.0f / 1670.0f);
    const Vector3 forward = Math::Euler(kCameraPitch, 0, 0) * Vector3(0, 0, 1);
    const Vector3 center(lot.x * 0.5f, 0.0f, lot.y * 0.5f);
    // The distance at which the width fills the view is width / (2 tan(hfov / 2)); its share along
    // the view direction's y is the camera's height.
    const float h = std::abs(forward.y * FramingWidth(lot, hfov) / (2.0f * std::tan(hfov / 2.0f)));
    GameObject* object = GameObject::Create("Main Camera");
    object->tag("MainCamera");
    // forward.y is negative, so this steps back from the centre along the line of sight. With the
    // 15 by 26 lot the camera stands about 44.7 up and 31.3 before the centre, at z of about
    // -18.3.
    object->transform().position(
        {center.x + forward.x * h / forward.y, center.y + h, center.z + forward.z * h / forward.y});
    object->transform().eulerAngles({kCameraPitch, 0, 0});
    Camera* camera = object->AddComponent<Camera>();
    camera->fieldOfView(kCameraFov);
    camera->backgroundColor(p.sky);
}

void BuildEnvironment(const Looks& looks, Vector2 size, Transform* root) {
    const EnvironmentArt::Pieces pieces = EnvironmentArt::Build(looks.environment);
    const EnvironmentArt::Layout layout = EnvironmentArt::LayoutFor(size);
    auto put = [&](const char* name, const std::shared_ptr<Mesh>& mesh, const EnvironmentArt::Placement& at,
                   const std::shared_ptr<Material>& material) {
        GameObject* object = GameObject::Create(name, root);
        object->transform().localPosition(at.position);
        object->transform().localEulerAngles({0, at.yaw, 0});
        object->transform().localScale(at.scale);
        object->AddComponent<MeshRenderer>(mesh, material);
    };
    const auto& vc = looks.vertexColored;
    put("Ground", Mesh::Create(pieces.ground, "ground"), {}, vc);
    put("TopEnvironment", Mesh::Create(pieces.topBlock, "top block"), layout.topEnvironment, vc);
    put("RightEnvironment", Mesh::Create(pieces.rightBlock, "right block"), layout.rightEnvironment, vc);
    put("BottomEnvironment", Mesh::Create(pieces.bottomBlock, "bottom block"), layout.bottomEnvironment, vc);
    put("LeftEnvironment", Mesh::Create(pieces.leftBlock, "left block"), layout.leftEnvironment, vc);
    // The kerb, road and strip meshes are each uploaded once and placed several times, which lets
    // the copies share a mesh.
    const auto kerb = Mesh::Create(pieces.kerb, "kerb");
    for (const auto* border : {&layout.leftBorder, &layout.rightBorder, &layout.topBorder, &layout.bottomBorder})
        put("Border", kerb, *border, vc);
    const auto road = Mesh::Create(pieces.road, "road");
    for (const auto* at : {&layout.topRoad, &layout.rightRoad, &layout.bottomRoad, &layout.leftRoad})
        put("Road", road, *at, vc);

    auto lot = Material::Create("Lot", "parking pattern");
    lot->mainTexture(ToTexture(pieces.lotPattern, true));
    lot->SetVector("_Tiling", Vector4(layout.tiling, 0.0f, 0.0f));
    lot->SetFloat("_BlendCoef", 0.0f);
    const auto strip = Mesh::Create(pieces.lotStrip, "lot strip");
    for (const auto* at : {&layout.bottomParking, &layout.middleParking, &layout.topParking})
        put("Parking", strip, *at, lot);
    put("LotGrid", Mesh::Create(EnvironmentArt::LotGrid(size, looks.environment), "lot grid"), {}, vc);
}

// An obstacle hit: the body wobbles on its ground pivot and a lid or flap swings open and shut.
std::shared_ptr<AnimationClip> HitClip(const PreparedModel& model) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Hit";
    clip->length = 0.6f;
    clip->tracks.push_back(
        {"body",
         AnimatedProperty::LocalEulerAngles,
         {{0.0f, {0, 0, 0}}, {0.12f, {-14, 0, 0}}, {0.3f, {8, 0, 0}}, {0.45f, {-3, 0, 0}}, {0.6f, {0, 0, 0}}},
         true});
    for (const auto& part : model.parts) {
        // A lid or flap gets a second track next to the body's. Its path expects it directly under
        // "body", and its keys are offsets from its own rest angle, so it closes where it started.
        if (part.name != "lid" && part.name != "flap") continue;
        const float open = part.name == "lid" ? 70.0f : -60.0f;
        clip->tracks.push_back({"body/" + part.name,
                                AnimatedProperty::LocalEulerAngles,
                                {{0.0f, part.euler}, {0.2f, part.euler + Vector3(open, 0, 0)}, {0.6f, part.euler}},
                                true});
    }
    return clip;
}

// The game's exhaust trail, running from the start so the showcase's cars smoke without driving.
ParticleSettings ShowcaseExhaust() {
    ParticleSettings s = GameLooks::Exhaust();
    s.playOnAwake = true;
    return s;
}

std::shared_ptr<AnimationClip> SpinClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Spin";
    clip->length = 2.0f;
    clip->loop = true;
    // Just the yaw changes, by one full turn, so the last key shows the same pose as the first and
    // the loop has no jump.
    clip->tracks.push_back({"", AnimatedProperty::LocalEulerAngles, {{0.0f, {90, 0, 0}}, {2.0f, {90, 360, 0}}}});
    return clip;
}

// ---- cars ----

struct ParkingSpot {
    CarType type;
    Vector3 position;  // footprint centre on the ground
    float yaw;
};

// The display set: a row of each size across the lot. A car count instead fills columns of mixed sizes.
std::vector<ParkingSpot> ParkingSpots(const ShowcaseOptions& options, Vector2 lot) {
    std::vector<ParkingSpot> slots;
    if (options.carCount <= 0) {
        // The z of each row's centre, in CarType order. On the 15 wide lot a row has five cars, at
        // x 1.5, 4.5, 7.5, 10.5 and 13.5.
        const float rows[kCarTypeCount] = {2.6f, 8.2f, 16.0f};
        for (int t = 0; t < kCarTypeCount; ++t)
            for (int column = 0; column < static_cast<int>(lot.x / 3); ++column)
                slots.push_back({static_cast<CarType>(t), {column * 3.0f + 1.5f, 0, rows[t]}, 0.0f});
        return slots;
    }
    // LotSize gives at least five columns for a positive car count, so the divisions by this
    // number below are sound.
    const int columns = static_cast<int>(lot.x / 3);
    // The length already taken in each column, measured from z 0.
    std::vector<float> fill(columns, 0.0f);
    for (int i = 0; i < options.carCount; ++i) {
        const int column = i % columns;
        // The type changes after each full row: with twenty columns, cars 0 to 19 are the first
        // type and 20 to 39 the second. A column therefore takes the sizes in turn.
        const auto type = static_cast<CarType>((i / columns) % kCarTypeCount);
        const float length = static_cast<float>(CarModels::Footprint(type).y);
        // The position is the car's centre, half a length beyond what is taken. A 5 long car
        // followed by a 6 long one puts their centres at z 2.5 and 8.
        slots.push_back({type, {column * 3.0f + 1.5f, 0, fill[column] + length * 0.5f}, 0.0f});
        fill[column] += length;
    }
    return slots;
}

// ---- the panel ----

// What the panel's buttons act on.
class ShowcaseEffects : public Behaviour {
public:
    // These lists are filled while the scene is built and hold plain pointers to objects of that
    // same scene.
    std::vector<Animator*> obstacles;
    std::vector<ParticleSystem*> sparks;
    std::vector<MeshRenderer*> bodies;
    // Runs parallel to bodies: entry i is the paint that bodies[i] gets back after being
    // transparent.
    std::vector<std::shared_ptr<Material>> bodyMaterials;
    std::shared_ptr<Material> hyaline;

    void Press(const std::string& name) {
        Log::Info("Showcase: button " + name + " clicked");
        if (name == "hit") Hit();
        if (name == "transparent") ToggleTransparent();
        if (name == "grey") grey_ = !grey_;
        if (name == "skin") {
            // Changed before the load, because the registered builder reads the options when it
            // runs. The rebuilt scene starts with new effects, so grey and transparent are off
            // again.
            current.dusk = !current.dusk;
            SceneManager::LoadScene(Showcase::kSceneName);
        }
    }

protected:
    // The grey look fades in and out over a second, as a car does when it may not be picked.
    void Update() override {
        const float target = grey_ ? 1.0f : 0.0f;
        // The property blocks are written just while the fade is running. The exact comparison
        // works because MoveTowards ends on the target itself; a press in mid-fade turns back from
        // the level reached so far.
        if (greyLevel_ == target) return;
        greyLevel_ = Math::MoveTowards(greyLevel_, target, Time::deltaTime());
        MaterialPropertyBlock block;
        for (MeshRenderer* body : bodies) {
            // The block is read before one value is changed, so whatever else was set on that
            // renderer is kept.
            body->GetPropertyBlock(block);
            block.SetFloat(Shader::GrayscaleIntensityId(), greyLevel_);
            body->SetPropertyBlock(block);
        }
    }

private:
    void Hit() {
        // Hashed once for all presses. The text has to match the trigger BuildObstacles binds on
        // each animator.
        static const int trigger = Animator::StringToHash("Collided Trigger");
        for (Animator* a : obstacles) a->SetTrigger(trigger);
        for (ParticleSystem* s : sparks) s->Play();
    }

    // Every third car turns transparent, as the transparency prop makes one car.
    void ToggleTransparent() {
        transparent_ = !transparent_;
        for (std::size_t i = 0; i < bodies.size(); i += 3)
            bodies[i]->material(transparent_ ? hyaline : bodyMaterials[i]);
    }

    bool transparent_ = false;
    bool grey_ = false;
    float greyLevel_ = 0.0f;
};

std::shared_ptr<Sprite> NineSliceSprite(const NineSlice& art, const std::string& name) {
    // The border is passed in the order left, bottom, right, top.
    return Sprite::Create(ToTexture(art.image), Vector4(art.left, art.bottom, art.right, art.top), name);
}

Text* Label(Transform* parent, const std::string& text, int size, Color color, Vector2 position, Vector2 box) {
    RectTransform* rect = RectTransform::Create("Label", parent);
    rect->anchoredPosition(position);
    rect->sizeDelta(box);
    Text* label = rect->gameObject().AddComponent<Text>();
    label->text(text);
    label->fontSize(size);
    label->color(color);
    label->alignment(Alignment::MiddleCenter);
    return label;
}

void BuildPanel(ShowcaseEffects& effects) {
    Canvas* canvas = GameObject::Create("ShowcaseCanvas")->AddComponent<Canvas>();
    canvas->sortingOrder(10);
    RectTransform* banner = RectTransform::Create("Banner", &canvas->transform());
    banner->anchoredPosition({0, 735});
    banner->sizeDelta({520, 100});
    Image* bannerBack = banner->gameObject().AddComponent<Image>();
    bannerBack->sprite(
        NineSliceSprite(SpriteArt::Panel({96, 96}, {{0.1f, 0.14f, 0.22f, 0.72f}, {0, 0, 0, 0}, 40, 0}), "banner"));
    bannerBack->type(ImageType::Sliced);
    // The banner is no target for the pointer, so it does not block presses on what lies behind
    // it.
    bannerBack->raycastTarget(false);
    Label(&banner->transform(), "车辆与障碍物一览", 52, {1, 1, 1, 1}, {0, 0}, {520, 90});

    RectTransform* panel = RectTransform::Create("Panel", &canvas->transform());
    panel->anchoredPosition({0, -690});
    panel->sizeDelta({700, 200});
    Image* back = panel->gameObject().AddComponent<Image>();
    back->sprite(
        NineSliceSprite(SpriteArt::Panel({128, 128}, {{1, 1, 1, 0.92f}, {0.16f, 0.2f, 0.3f, 1}, 36, 5}), "panel"));
    back->type(ImageType::Sliced);

    const char* captions[] = {"碰撞", "透明", "变灰", "换肤"};
    const Color faces[] = {
        {1.0f, 0.55f, 0.25f, 1}, {0.3f, 0.7f, 1.0f, 1}, {0.55f, 0.6f, 0.68f, 1}, {0.4f, 0.8f, 0.4f, 1}};
    for (int i = 0; i < 4; ++i) {
        RectTransform* rect = RectTransform::Create(kButtonNames[i], &panel->transform());
        // Centres at -255, -85, 85 and 255: buttons 150 wide with gaps of 20, evenly placed about
        // the panel's middle.
        rect->anchoredPosition({-255.0f + 170.0f * i, 0});
        rect->sizeDelta({150, 130});
        Image* image = rect->gameObject().AddComponent<Image>();
        image->sprite(NineSliceSprite(SpriteArt::Button({96, 96}, faces[i]), "button"));
        image->type(ImageType::Sliced);
        Button* button = rect->gameObject().AddComponent<Button>();
        const std::string name = kButtonNames[i];
        // The name is copied because the local string ends with this pass of the loop. The effects
        // are held by reference and so must live as long as the button, which they do as part of
        // the same scene.
        button->onClick().Add([&effects, name] { effects.Press(name); });
        Label(&rect->transform(), captions[i], 44, {1, 1, 1, 1}, {0, 6}, {150, 80});
    }
}

void LogButtonRectangles() {
    for (const std::string& name : kButtonNames) {
        GameObject* button = GameObject::Find(name);
        // The panel is optional, so a button that is not found is skipped.
        if (!button) continue;
        // Corners 0 and 2 lie opposite each other and so describe the whole rectangle; their
        // fractions are cut off for the log.
        const auto corners = button->GetComponent<RectTransform>()->GetWorldCorners();
        Log::Info("Showcase: button " + name + " at " + std::to_string(static_cast<int>(corners[0].x)) + ", " +
                  std::to_string(static_cast<int>(corners[0].y)) + " to " +
                  std::to_string(static_cast<int>(corners[2].x)) + ", " +
                  std::to_string(static_cast<int>(corners[2].y)));
    }
}

// Logs where the buttons ended up once the first layout has run.
class PanelReporter : public Behaviour {
protected:
    void Start() override {
        // Forces the layout now, since the corners read next would otherwise depend on whether a
        // layout had already run.
        Canvas::UpdateAllLayouts();
        LogButtonRectangles();
    }
};

void BuildTitle(Vector2 lot) {
    Canvas* canvas = GameObject::Create("TitleCanvas")->AddComponent<Canvas>();
    canvas->renderMode(RenderMode::WorldSpace);
    // Two wider than the lot but never more than 17, which the display lot's width of 15 just
    // reaches.
    const Vector2 size(std::min(lot.x + 2.0f, 17.0f), 4.0f);
    canvas->SetWorldSize(size);
    // Lies flat beyond the lot's far edge, slightly above the ground's height of 0. It is 4 deep,
    // so on a lot 26 deep it covers z 26.5 to 30.5.
    canvas->transform().position({lot.x * 0.5f, 0.08f, lot.y + 2.5f});
    canvas->transform().eulerAngles({90, 0, 0});
    RectTransform* panel = RectTransform::Create("Panel", &canvas->transform());
    panel->SetAnchors({0, 0}, {1, 1});
    panel->sizeDelta({0, 0});
    Image* back = panel->gameObject().AddComponent<Image>();
    back->sprite(NineSliceSprite(SpriteArt::Panel({128, 128}, {{1, 1, 1, 0.85f}, {0.95f, 0.6f, 0.2f, 1}, 40, 8}),
                                 "title panel"));
    back->type(ImageType::Sliced);
    // The label boxes are given at 100 canvas units to one world unit of width, so a title 17 wide
    // gets a box of 1700.
    Label(&canvas->transform(), "挪车出库", 150, {0.95f, 0.45f, 0.1f, 1}, {0, 55}, {size.x * 100, 200});
    Label(&canvas->transform(), "把所有车辆开出停车场", 84, {0.2f, 0.25f, 0.35f, 1}, {0, -115},
          {size.x * 100, 110});
}

void BuildCoins(const Looks& looks, Vector2 lot, Transform* root) {
    const auto mesh = Mesh::Create(CoinModel::Build(looks.environment), "coin");
    const auto spin = SpinClip();
    // Two coins flanking the title, one above it.
    const Vector3 places[] = {
        {-0.6f, 1.4f, lot.y + 2.5f}, {lot.x + 0.6f, 1.4f, lot.y + 2.5f}, {lot.x * 0.5f, 2.6f, lot.y + 5.2f}};
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = GameObject::Create("Coin", root);
        coin->transform().localPosition(places[i]);
        coin->AddComponent<MeshRenderer>(mesh, looks.vertexColored);
        Animator* animator = coin->AddComponent<Animator>();
        animator->AddClip(spin);
        // The speeds are 1, 1.15 and 1.3, so coins sharing one clip drift out of step; a turn
        // takes about 2, 1.74 and 1.54 seconds.
        animator->speed(1.0f + 0.15f * i);
        animator->defaultClip("Spin");
    }
}

void BuildObstacles(const Looks& looks, Vector2 lot, Transform* root, ShowcaseEffects& effects) {
    const float xs[kObstacleTypeCount] = {1.5f, 4.5f, 7.0f, 9.0f, 11.5f, 14.0f};
    // The x positions above are laid out for a lot 15 wide and stretch with the actual width.
    const float scale = lot.x / 15.0f;
    for (int t = 0; t < kObstacleTypeCount; ++t) {
        const auto type = static_cast<ObstacleType>(t);
        const ObstacleModel art = ObstacleModels::Build(type, looks.environment);
        const PreparedModel model = Prepare(art.model, ObstacleModels::Name(type));
        const Vector2Int footprint = ObstacleModels::Footprint(type);
        // The obstacle's far side stays one unit inside the lot's far edge: on a lot 26 deep, a
        // footprint 1 deep is centred at z 24.5.
        GameObject* obstacle = Spawn(
            model, ObstacleModels::Name(type), {xs[t] * scale, 0, lot.y - 1.0f - footprint.y * 0.5f}, 0,
            [&](const std::string&) { return looks.vertexColored; }, root);
        Animator* animator = obstacle->AddComponent<Animator>();
        animator->AddClip(HitClip(model));
        animator->BindTrigger("Collided Trigger", "Hit");
        effects.obstacles.push_back(animator);
        GameObject* sparks = GameObject::Create("Sparks", &obstacle->transform());
        // The emitter sits at the edge of the footprint facing the cars, and the half turn in yaw
        // sends the sparks toward them.
        sparks->transform().localPosition({0, 0.6f, -footprint.y * 0.5f});
        sparks->transform().localEulerAngles({-60, 180, 0});
        effects.sparks.push_back(sparks->AddComponent<ParticleSystem>(GameLooks::Sparks()));
    }
}

// The click-and-release mover on a display car: press it, release further along or against its nose, and it
// slides along its axis.
void MakeClickMovable(GameObject& car, const ParkingSpot& slot) {
    // Car lengths in CarType order; the box is 0.4 shorter, so a 5 long car gets a 4.6 long
    // collider and cars in line do not touch.
    constexpr float kLengths[kCarTypeCount] = {5.0f, 6.0f, 9.0f};
    const float length = kLengths[static_cast<int>(slot.type)];
    BoxCollider::Desc box;
    // Half the box's height of 1.5, so the box stands on the ground.
    box.center = {0.0f, 0.75f, 0.0f};
    box.size = {2.6f, 1.5f, length - 0.4f};
    car.AddComponent<BoxCollider>(box);
    auto* mover = car.AddComponent<CarController>();
    // Points along the car's own nose: a yaw of 0 gives +z.
    mover->moveToward = RotateYaw(slot.yaw, {0.0f, 0.0f, 1.0f});
    mover->moveSpeed = 4.0f;
}

void BuildCars(const Looks& looks, const ShowcaseOptions& options, Vector2 lot, Transform* root,
               ShowcaseEffects& effects) {
    std::vector<PreparedModel> models;
    std::vector<Vector3> exhausts;
    // Each type is built and uploaded once, whatever the number of cars. Both lists are indexed by
    // the type's value.
    for (int t = 0; t < kCarTypeCount; ++t) {
        const CarModel car = CarModels::Build(static_cast<CarType>(t), looks.carSkin);
        models.push_back(Prepare(car.model, CarModels::Name(car.type)));
        exhausts.push_back(car.exhaustPoint);
    }
    const auto slots = ParkingSpots(options, lot);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ParkingSpot& slot = slots[i];
        // Steps three paints per car and one more after every fifth car, so rows of five do not
        // repeat each other. With five paints, cars 0 to 4 would take 0, 3, 1, 4, 2 and car 5
        // would take 1 instead of starting at 0 again.
        const auto& paint = looks.carPaints[(i * 3 + i / 5) % looks.carPaints.size()];
        GameObject* car = Spawn(
            models[static_cast<int>(slot.type)], CarModels::Name(slot.type), slot.position, slot.yaw,
            [&](const std::string&) { return paint; }, root);
        // The renderer and its paint are added together, which keeps the two lists in step even if
        // a model has no "body".
        if (Transform* body = car->transform().Find("body")) {
            effects.bodies.push_back(body->gameObject().GetComponent<MeshRenderer>());
            effects.bodyMaterials.push_back(paint);
        }
        // In the display set of fifteen this picks cars 2, 7 and 12, the middle one of each row.
        if (options.carCount == 0 && i % 5 == 2) {
            GameObject* exhaust = GameObject::Create("Exhaust", &car->transform());
            exhaust->transform().localPosition(exhausts[static_cast<int>(slot.type)]);
            exhaust->transform().localEulerAngles({0, 180, 0});
            exhaust->AddComponent<ParticleSystem>(ShowcaseExhaust());
        }
        if (options.carCount == 0) MakeClickMovable(*car, slot);
    }
    effects.hyaline = looks.hyaline;
}

void BuildScene(const ShowcaseOptions& options) {
    const Looks looks = MakeLooks(options.dusk);
    const Vector2 lot = Showcase::LotSize(options);
    BuildLighting(*looks.palette);
    BuildCamera(lot, *looks.palette);
    GameObject* world = GameObject::Create("Showcase");
    // Created before the pieces, since they register themselves with it and the panel's buttons
    // refer to it.
    auto* effects = world->AddComponent<ShowcaseEffects>();
    BuildEnvironment(looks, lot, &world->transform());
    BuildCars(looks, options, lot, &world->transform(), *effects);
    if (options.carCount > 0) return;
    world->AddComponent<MouseController>();
    BuildObstacles(looks, lot, &world->transform(), *effects);
    BuildCoins(looks, lot, &world->transform());
    if (!options.ui) return;
    BuildTitle(lot);
    BuildPanel(*effects);
    // Added after the panel, because it looks the buttons up by name.
    world->AddComponent<PanelReporter>();
}

}  // namespace

void Showcase::Build(const ShowcaseOptions& options) {
    current = options;
    // The lambda reads the stored options at each load instead of capturing a copy, so a skin
    // switched from the panel takes effect.
    SceneManager::RegisterScene(kSceneName, [](Scene&) { BuildScene(current); });
    BuildScene(current);
}

Vector2 Showcase::LotSize(const ShowcaseOptions& options) {
    if (options.carCount <= 0) return {15.0f, 26.0f};
    // Up to twenty columns of cars of the three sizes in turn (5 + 6 + 9 cells over three rows).
    const int columns = std::min(20, std::max(5, options.carCount / 5));
    // Rounded up so a last, partly filled row still counts. 12 cars give 5 columns and 3 rows; 100
    // cars give 20 columns and 5 rows.
    const int rows = (options.carCount + columns - 1) / columns;
    // Three cars in a column take 20 units, so a row counts for 20 / 3 on average, with one unit
    // to spare. 100 cars get a lot 60 wide and 35 deep, and their fullest columns use 5 + 6 + 9 +
    // 5 + 6 = 31 of it.
    return {columns * 3.0f, std::ceil(rows * 20.0f / 3.0f) + 1.0f};
}

const std::vector<std::string>& Showcase::ButtonNames() { return kButtonNames; }
