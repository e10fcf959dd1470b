/*
 * Draws what the editor adds to the lot: grid, palette, piece models with their veils, and exit
 * numbers. Layout rebuilds the fixed parts for a lot size and then frames the camera, which needs
 * the palette's lower edge. The palette's rectangles are kept after drawing, so PaletteAt and
 * HighlightTool use the same geometry and numbering as the picture. The lot covers x from 0 to its
 * width and z from 0 to its depth, with the palette at negative z.
 */
#include "editorview/EditorView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "layouts/UiBuilder.h"
#include "scenes/GameLooks.h"

namespace {

constexpr float kGroundLift = 0.02f;
constexpr float kVeilHeight = 3.6f;  // above the buses' roofs
constexpr float kGridLine = 0.06f;
constexpr float kPaletteGap = 1.0f;
// Height of the palette's models. The backing lies 0.01 below it and the tool mark 0.005 above it,
// so that these flat sheets do not share one plane and flicker.
constexpr float kPaletteLift = 0.3f;
// Car lengths and obstacle footprints of the palette, as the catalogue's first entries.
constexpr float kCarLengths[3] = {5.0f, 6.0f, 9.0f};
constexpr Vector2 kObstacleSizes[6] = {{3, 1}, {3, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 2}};
// Obstacles are small beside the cars: the palette shows them larger so they are easy to pick.
constexpr float kObstacleZoom = 1.25f;

// Shared looks, made once and kept for the whole run (the render device may be gone at exit).
enum class Look { Grid, Problem, Selection, PaletteBack, Count };

// Makes each material on first use and returns the same one from then on. The reference stays
// valid because the array is never freed. Count is only the array's size and must not be passed
// in.
const std::shared_ptr<Material>& FlatLook(Look look) {
    struct Entry {
        Color color;
        const char* name;
    };
    // Rows follow the order of the Look enum, which is used as the index; a new look needs its row
    // at the same place. Only the palette's backing has an alpha of 1 and is drawn opaque.
    static const Entry kLooks[] = {{{1.0f, 1.0f, 1.0f, 0.35f}, "editor grid"},
                                   {{1.0f, 0.1f, 0.1f, 0.55f}, "editor problem"},
                                   {{1.0f, 0.85f, 0.1f, 0.4f}, "editor selection"},
                                   {{0.12f, 0.16f, 0.24f, 1.0f}, "editor palette"}};
    static auto* materials = new std::shared_ptr<Material>[static_cast<int>(Look::Count)];
    std::shared_ptr<Material>& material = materials[static_cast<int>(look)];
    if (!material) {
        const Entry& e = kLooks[static_cast<int>(look)];
        material = Material::Create("Unlit", e.name);
        material->color(e.color);
        material->transparent(e.color.w < 1.0f);
    }
    return material;
}
const std::shared_ptr<Mesh>& UnitPlane() {
    static auto* mesh = new std::shared_ptr<Mesh>(Mesh::Create(Primitives::Plane({1.0f, 1.0f}), "editor plane"));
    return *mesh;
}

// Lays a flat rectangle parallel to the ground. The shared plane is one unit wide, so the scale
// equals the wanted size, and size.y is the extent along z.
GameObject* Quad(const char* name, Transform& parent, Vector3 centre, Vector2 size,
                 const std::shared_ptr<Material>& look) {
    GameObject* quad = GameObject::Create(name, &parent);
    quad->transform().localPosition(centre);
    quad->transform().localScale({size.x, 1.0f, size.y});
    quad->AddComponent<MeshRenderer>(UnitPlane(), look);
    return quad;
}

// The model of a palette entry under `root`, nose +z.
void AddModel(Transform& root, int entry, int paint) {
    // Entries 0 to 2 are cars and 3 and up are obstacles, so entry 5 is obstacle type 2. The paint
    // number wraps around the list of paints and has no effect on obstacles.
    if (entry < 3) {
        const auto& paints = GameLooks::CarPaints(CarSkin::Classic);
        const auto& material = paints[static_cast<std::size_t>(paint) % paints.size()];
        GameLooks::Car(static_cast<CarType>(entry), CarSkin::Classic).Build(root, [&](const std::string&) {
            return material;
        });
    } else {
        GameLooks::Obstacle(static_cast<ObstacleType>(entry - 3), EnvironmentSkin::Day)
            .Build(root, [](const std::string&) { return GameLooks::VertexColored(); });
    }
}

void DestroyObject(WeakRef<GameObject>& object) {
    if (GameObject* o = object.get()) {
        // Switched off first, so the old object is out of sight at once even if its destruction
        // completes later. A reference that is already empty passes through harmlessly.
        o->SetActive(false);
        Destroy(o);
    }
    object.reset();
}

}  // namespace

// Rebuilding also drops the exit numbers and makes a new, hidden tool mark, so ShowOrder and
// HighlightTool have to be called again afterwards. FrameCamera must stay last, because
// BuildPalette sets the lower edge it reads.
void EditorView::Layout(Vector2Int lot) {
    lot_ = lot;
    DestroyObject(root_);
    DestroyObject(numbers_);
    GameObject* root = GameObject::Create("EditorView");
    root_ = root;
    BuildGrid(root->transform(), lot);
    BuildPalette(root->transform(), lot);
    FrameCamera(lot);
}

void EditorView::BuildGrid(Transform& root, Vector2Int lot) {
    const Vector2 size(lot);
    // Both end lines are included: a lot 15 wide gets 16 column lines.
    for (int x = 0; x <= lot.x; ++x)
        Quad("gridColumn", root, {static_cast<float>(x), kGroundLift, size.y * 0.5f}, {kGridLine, size.y},
             FlatLook(Look::Grid));
    for (int z = 0; z <= lot.y; ++z)
        Quad("gridRow", root, {size.x * 0.5f, kGroundLift, static_cast<float>(z)}, {size.x, kGridLine},
             FlatLook(Look::Grid));
}

// Two rows below the lot, scaled with the lot's width: the cars lying across, then the obstacles.
void EditorView::BuildPalette(Transform& root, Vector2Int lot) {
    palette_.clear();
    // Three lengths and four gaps make 5 + 6 + 9 + 4 = 24 units before scaling. A lot 15 wide
    // gives a scale of 0.625; below 9.6 or above 60 the limits take over.
    const float rowWidth = kCarLengths[0] + kCarLengths[1] + kCarLengths[2] + 4.0f * kPaletteGap;
    paletteScale_ = std::clamp(static_cast<float>(lot.x) / rowWidth, 0.4f, 2.5f);
    const float s = paletteScale_;
    const float carRow = -(2.0f + 1.5f) * s;
    // This is the obstacles' scale, not a coordinate. The deepest obstacle is 2 units, so one z is
    // also the row's half depth. For a lot 15 wide the car row lies at -2.19, the obstacle row at
    // -4.41 and the lower edge at -5.56.
    const float z = s * kObstacleZoom;
    const float obstacleRow = carRow - 1.5f * s - 0.8f * s - z;
    paletteBottom_ = obstacleRow - z - 0.6f * s;
    const float width = std::max(static_cast<float>(lot.x), rowWidth * s) + 2.0f;
    // Centre and depth are chosen so that the backing runs from z = -1 down to paletteBottom_.
    Quad("paletteBack", root,
         {static_cast<float>(lot.x) * 0.5f, kPaletteLift - 0.01f, (paletteBottom_ - 1.0f) * 0.5f},
         {width, -paletteBottom_ - 1.0f}, FlatLook(Look::PaletteBack));
    float x = (static_cast<float>(lot.x) - rowWidth * s) * 0.5f + kPaletteGap * s;
    for (int i = 0; i < 3; ++i) {
        // Cars are pushed before obstacles, so an index in palette_ is also the tool number. The
        // half sizes are already scaled, and half.y runs along z.
        palette_.push_back(
            {{x + kCarLengths[i] * s * 0.5f, kPaletteLift, carRow}, {kCarLengths[i] * s * 0.5f, 1.5f * s}});
        x += (kCarLengths[i] + kPaletteGap) * s;
    }
    float obstaclesWidth = 0.0f;
    for (const Vector2& o : kObstacleSizes) obstaclesWidth += o.x + kPaletteGap;
    // Footprints and gaps add up to 19 units, and 19 * 1.25 = 23.75 stays within the 24 of the car
    // row, so the obstacles fit the same backing. Half a gap remains at each end.
    x = (static_cast<float>(lot.x) - obstaclesWidth * z) * 0.5f + kPaletteGap * 0.5f * z;
    for (const Vector2& o : kObstacleSizes) {
        palette_.push_back({{x + o.x * z * 0.5f, kPaletteLift, obstacleRow}, {o.x * z * 0.5f, o.y * z * 0.5f}});
        x += (o.x + kPaletteGap) * z;
    }
    for (int i = 0; i < kPaletteSize; ++i) {
        GameObject* item = GameObject::Create("palette" + std::to_string(i), &root);
        item->transform().localPosition(palette_[static_cast<std::size_t>(i)].centre);
        item->transform().localScale(Vector3(i < 3 ? s : z));
        // The car models point along z; the quarter turn lays them across, to match the rectangles
        // stored above.
        if (i < 3) item->transform().localEulerAngles({0.0f, 90.0f, 0.0f});
        AddModel(item->transform(), i, i * 2);
    }
    GameObject* mark = Quad("toolMark", root, Vector3(0.0f), {1.0f, 1.0f}, FlatLook(Look::Selection));
    mark->SetActive(false);
    toolMark_ = mark;
}

// A tool outside the palette, such as -1 for none, hides the mark. Before the first Layout there
// is no mark and the call does nothing.
void EditorView::HighlightTool(int tool) {
    GameObject* mark = toolMark_.get();
    if (!mark) return;
    mark->SetActive(tool >= 0 && tool < static_cast<int>(palette_.size()));
    if (!mark->activeSelf()) return;
    const Entry& e = palette_[static_cast<std::size_t>(tool)];
    mark->transform().localPosition({e.centre.x, kPaletteLift + 0.005f, e.centre.z});
    mark->transform().localScale(
        {e.half.x * 2.0f + 0.6f * paletteScale_, 1.0f, e.half.y * 2.0f + 0.6f * paletteScale_});
}

int EditorView::PaletteAt(Vector3 point) const {
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const Entry& e = palette_[i];
        // The margin eases picking. Between cars the margins just meet, as the gap is one scaled
        // unit. Between the rows the gap is 0.8 against margins of 1.0 together, so a thin strip
        // belongs to both, and the car wins because it comes first.
        const float margin = 0.5f * paletteScale_;
        if (std::fabs(point.x - e.centre.x) <= e.half.x + margin &&
            std::fabs(point.z - e.centre.z) <= e.half.y + margin)
            return static_cast<int>(i);
    }
    return -1;
}

// The veil is a child of the piece's object, so it moves and turns with it; a car's footprint is 3
// wide with its length along z. When a piece is both selected and a problem, the problem colour is
// shown.
void EditorView::Dress(GameObject& object, const EditorPiece& piece, bool problem, bool selected) const {
    const int entry = piece.car ? piece.kind : 3 + piece.kind;
    // Paint by place, so neighbouring cars differ and a car keeps its colour while it is dragged.
    AddModel(object.transform(), entry, piece.car ? piece.kind * 3 + piece.col + piece.row : 0);
    if (!problem && !selected) return;
    const Vector2 footprint =
        piece.car ? Vector2(3.0f, kCarLengths[piece.kind]) : kObstacleSizes[static_cast<std::size_t>(piece.kind)];
    Quad(problem ? "problemVeil" : "selectionVeil", object.transform(), {0.0f, kVeilHeight, 0.0f}, footprint,
         problem ? FlatLook(Look::Problem) : FlatLook(Look::Selection));
}

void EditorView::ShowOrder(const EditorDocument& document, const std::vector<int>& exitOrder) {
    // Old numbers go before the check for an empty order, so passing an empty list is the way to
    // clear them.
    DestroyObject(numbers_);
    if (exitOrder.empty()) return;
    GameObject* object = GameObject::Create("exitNumbers");
    numbers_ = object;
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->renderMode(RenderMode::WorldSpace);
    canvas->SetWorldSize(Vector2(document.size()));
    canvas->rectTransform().pivot({0, 0});
    object->transform().position({0.0f, kVeilHeight + 0.05f, 0.0f});
    // Tipped flat over the lot with its pivot in the corner, so the canvas's x follows the world's
    // x and its y follows the world's z. The height keeps it just above the veils.
    object->transform().eulerAngles({90.0f, 0.0f, 0.0f});
    // The exit order counts cars only, while the document mixes cars and obstacles. With an
    // obstacle followed by two cars this list is {1, 2}, and an order of {1, 0} puts the number 1
    // on piece 2.
    std::vector<int> carPieces;
    for (int i = 0; i < static_cast<int>(document.pieces().size()); ++i)
        if (document.pieces()[static_cast<std::size_t>(i)].car) carPieces.push_back(i);
    for (std::size_t n = 0; n < exitOrder.size(); ++n) {
        const auto car = static_cast<std::size_t>(exitOrder[n]);
        // A number without a matching car is skipped; a negative one became very large in the cast
        // and is caught here too.
        if (car >= carPieces.size()) continue;
        const Vector3 at = document.WorldPosition(document.pieces()[static_cast<std::size_t>(carPieces[car])]);
        const float k = Canvas::kWorldUnitsPerMetre;
        Ui::AddImage("badge", &canvas->transform(), {{0, 0}, {at.x * k, at.z * k}, {170, 170}}, Ui::CircleSprite(),
                     {0.1f, 0.14f, 0.22f, 0.85f});
        Ui::AddText("number", &canvas->transform(), {{0, 0}, {at.x * k, at.z * k}, {220, 170}},
                    std::to_string(n + 1), 110, {1, 1, 1, 1});
    }
}

// Straight above, the lot's top edge at the top of the screen: lot and palette fit between the panels.
void EditorView::FrameCamera(Vector2Int lot) const {
    Camera* camera = Camera::main();
    if (!camera) return;
    // Width and height count as at least 1, so a window without a size cannot cause a division by
    // zero.
    const float aspect =
        static_cast<float>(std::max(1, Screen::width())) / static_cast<float>(std::max(1, Screen::height()));
    const float top = static_cast<float>(lot.y) + 1.0f, bottom = paletteBottom_ - 0.5f;
    const float halfWidth = static_cast<float>(lot.x) * 0.5f + 1.5f;
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView() * 0.5f));
    // Height times tan(half fov): how far one unit of normalised screen reaches on the ground.
    const float reach = std::max((top - bottom) / (kBoardTop - kBoardBottom), halfWidth / (0.96f * aspect));
    // Shifts the camera so that the middle of lot and palette falls on the middle of the band
    // between kBoardBottom and kBoardTop. When the depth decides the reach, the lot's top edge
    // lands exactly on kBoardTop.
    const float centreZ = (top + bottom) * 0.5f - (kBoardTop + kBoardBottom) * 0.5f * reach;
    camera->transform().position({static_cast<float>(lot.x) * 0.5f, reach / tanHalf, centreZ});
    camera->transform().eulerAngles({90.0f, 0.0f, 0.0f});
}
