/*
 * Keeps UI trees laid out, turns them into world-space quads for drawing and finds the graphics
 * under a screen point. Drawing and hit testing both run UpdateLayout first and then walk the tree
 * in the same order, hit testing reading the result backwards, so the graphic seen on top is the
 * first one hit. Enabled canvases register in a list shared by the whole file, from which
 * RootCanvases picks and sorts the roots. Setters that affect scaling bump LayoutVersion, which
 * keeps the next UpdateLayout from returning early.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasRenderer.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LayoutVersion.h"
#include "engine/core/Log.h"

namespace {

std::vector<WeakRef<Canvas>> enabledCanvases;
// Raised before use, so orders start at 1. A canvas that is disabled and enabled again gets a new
// number and moves on top of others with the same sortingOrder.
unsigned enableCounter = 0;

struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// Calls fn for every component of type T on the object (no list is built: this runs for every UI object
// every frame).
template <typename T, typename Fn>
void ForEach(const GameObject& object, Fn fn) {
    for (const auto& c : object.components())
        if (auto* t = ComponentCast<T>(c.get())) fn(*t);
}

// The state comes in by value, so a group affects its own object and what lies below but never a
// sibling. A 0.5 group inside another 0.5 group yields 0.25.
WalkState Enter(const GameObject& object, WalkState state) {
    ForEach<CanvasGroup>(object, [&](CanvasGroup& group) {
        state.alpha *= group.alpha();
        state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts();
    });
    return state;
}

// Visits every active object of the tree in drawing order with the combined group state.
template <typename Visit>
void Walk(GameObject& object, WalkState state, Visit& visit) {
    // Returning here cuts off the whole subtree, so children of an inactive object are not visited
    // even if they are active themselves.
    if (!object.activeSelf()) return;
    state = Enter(object, state);
    visit(object, state);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), state, visit);
}

// Works strictly downwards: the groups on an object run first, then each child is placed, and only
// then is that child's own subtree handled, so nothing is placed against a parent that is still to
// move. The root itself is not placed here.
void LayoutTree(GameObject& object) {
    if (!object.activeSelf()) return;
    ForEach<LayoutGroup>(object, [](LayoutGroup& group) {
        if (group.enabled()) group.ApplyLayout();
    });
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (auto* rect = child.GetComponent<RectTransform>()) rect->ApplyPlacement();
        LayoutTree(child);
    }
}

Vector3 ToWorld(const Matrix4& m, Vector2 p) { return Vector3(m * Vector4(p, 0.0f, 1.0f)); }

}  // namespace

void Canvas::renderMode(RenderMode value) {
    renderMode_ = value;
    LayoutVersion::Bump();
}

void Canvas::referenceResolution(Vector2 value) {
    // Written as a negated test so that NaN is refused too; both values are divisors in
    // ScaleFactorFor.
    if (!(value.x > 0.0f && value.y > 0.0f)) {
        Log::Error("Canvas: the reference resolution must be positive; keeping the old one");
        return;
    }
    referenceResolution_ = value;
    LayoutVersion::Bump();
}

void Canvas::screenMatchMode(ScreenMatchMode value) {
    matchMode_ = value;
    LayoutVersion::Bump();
}

void Canvas::matchWidthOrHeight(float value) {
    match_ = Math::Clamp01(value);
    LayoutVersion::Bump();
}

// For a 1500 x 1670 window and a 750 x 1670 reference the ratios are 2 and 1. Expand gives 1; a
// match of 0.5 blends the logs 1 and 0 to 0.5, which gives about 1.41.
float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    if (mode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    // Blending in log space keeps a half-way match the geometric mean, symmetric for both orientations.
    return std::exp2(Math::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), Math::Clamp01(match)));
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return ScaleFactorFor(screen, referenceResolution_, matchMode_, match_);
}

void Canvas::SetWorldSize(Vector2 worldSize) {
    renderMode_ = RenderMode::WorldSpace;
    rectTransform().sizeDelta(worldSize * kWorldUnitsPerMetre);
    transform().localScale(Vector3(1.0f / kWorldUnitsPerMetre));
}

RectTransform& Canvas::rectTransform() {
    if (auto* rect = gameObject().GetComponent<RectTransform>()) return *rect;
    return *gameObject().AddComponent<RectTransform>();
}

// The search starts at the parent and counts enabled canvases only, so a nested canvas becomes a
// root of its own while those above it are disabled.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        for (const Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
    CanvasRenderer::Install();
    enableOrder_ = ++enableCounter;
    enabledCanvases.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(enabledCanvases, [this](const WeakRef<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::ApplyScaler() {
    // Nested and world-space canvases keep the size and place they were given.
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    const float scale = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    RectTransform& rect = rectTransform();
    // Dividing by the scale makes the scaled rectangle cover the window exactly: 1080 x 1920
    // against the default reference scales by about 1.15 and gives about 939 x 1670 units. Each
    // value is written only when it differs, so a settled canvas does not count as changed and set
    // off another pass.
    if (rect.sizeDelta() != screen / scale) rect.sizeDelta(screen / scale);
    if (rect.pivot() != Vector2(0.5f)) rect.pivot(Vector2(0.5f));
    Transform& t = transform();
    const Vector3 centre(screen * 0.5f, 0.0f);
    if (t.position() != centre) t.position(centre);
    if (t.rotation() != Quaternion(1, 0, 0, 0)) t.rotation(Quaternion(1, 0, 0, 0));
    if (t.localScale() != Vector3(scale, scale, 1.0f)) t.localScale(Vector3(scale, scale, 1.0f));
}

void Canvas::UpdateLayout() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The window size is compared separately, so a resize runs the pass even if no version bump
    // came with it.
    if (laidOutVersion_ == LayoutVersion::current() && laidOutScreen_ == screen) return;
    // Stamped before the pass: what the pass itself moves counts as a change, so the next call runs once more
    // and finds the tree settled, as a pass that depends on its own results needs.
    laidOutVersion_ = LayoutVersion::current();
    laidOutScreen_ = screen;
    ApplyScaler();
    LayoutTree(gameObject());
}

// Appends without clearing, so the caller empties the list. The scratch list below is shared by
// all calls, so a Populate must not collect quads itself.
void Canvas::CollectQuads(std::vector<CanvasQuad>& quads) {
    UpdateLayout();
    // One graphic's quads at a time, kept between frames so a steady frame allocates nothing here.
    static std::vector<UIQuad> local;
    auto visit = [&](GameObject& object, const WalkState& state) {
        if (state.alpha <= 0.0f) return;
        ForEach<Graphic>(object, [&](Graphic& graphic) {
            if (!graphic.enabled()) return;
            local.clear();
            graphic.Populate(local);
            const Matrix4& toWorld = object.transform().localToWorldMatrix();
            for (const UIQuad& q : local) {
                CanvasQuad& out = quads.emplace_back();
                out.texture = q.texture;
                for (int i = 0; i < 4; ++i) out.corners[i] = ToWorld(toWorld, q.position[i]);
                out.uv = q.uv;
                // Group alpha scales only the alpha channel: 0.8 under a 0.5 group becomes 0.4,
                // with the colour unchanged.
                out.color = Color(Vector3(q.color), q.color.w * state.alpha);
            }
        });
    };
    Walk(gameObject(), WalkState{}, visit);
}

void Canvas::Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) return;
    UpdateLayout();
    // Kept between hit tests (a frame may make several), refilled by each.
    static std::vector<Graphic*> targets;
    targets.clear();
    auto visit = [&](GameObject& object, const WalkState& state) {
        // Alpha plays no part here: a faded-out group still takes presses until its blocksRaycasts
        // is switched off.
        if (!state.blocksRaycasts) return;
        ForEach<Graphic>(object, [&](Graphic& graphic) {
            if (graphic.enabled() && graphic.raycastTarget()) targets.push_back(&graphic);
        });
    };
    Walk(gameObject(), WalkState{}, visit);
    // Later targets are drawn over earlier ones, so going backwards puts the top-most hit first.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Vector2 local;
        Graphic* graphic = *it;
        if (graphic->rectTransform().ScreenPointToLocalAsPlaced(screenPoint, local) && graphic->HitTest(local))
            hits.push_back(graphic);
    }
}

void Canvas::RootCanvases(std::vector<Canvas*>& roots) {
    // Dead references must go first, because the loop below dereferences each entry unchecked.
    std::erase_if(enabledCanvases, [](const WeakRef<Canvas>& c) { return !c; });
    roots.clear();
    for (const WeakRef<Canvas>& c : enabledCanvases)
        if (c->isRootCanvas() && !c->destroyPending()) roots.push_back(c.get());
    // Enable orders are unique, so the order is total and a plain sort (which needs no buffer) is enough.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Canvases enabled in turn with sorting orders 0, 5 and 0 come out as first, third,
        // second.
        return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_
                                                    : a->enableOrder_ < b->enableOrder_;
    });
}

void Canvas::UpdateAllLayouts() {
    static std::vector<Canvas*> roots;
    RootCanvases(roots);
    for (Canvas* canvas : roots) canvas->UpdateLayout();
}
