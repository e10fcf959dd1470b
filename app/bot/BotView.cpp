/*
 * Judges one camera view of a level and collects what it finds in a ViewReport. Check runs three
 * independent passes that append to the same fault list: the lot's corners, the ends of the roads,
 * and a grid of rays cast onto the ground plane y = 0. Only the lot pass also fills in the screen
 * shares. An empty fault list means that none of the sampled points showed a problem; what lies
 * between grid points is not tested.
 */
#include "bot/BotView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "art/EnvironmentArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "flow/EnvironmentController.h"
#include "scenes/EnvironmentTemplate.h"

namespace {

// 9 by 17 gives 153 rays, both screen edges included; the background count in the report is out of
// these.
constexpr int kColumns = 9;
constexpr int kRows = 17;
// Pieces meet with small gaps of grass between them (a kerb's width, a road's margin): not an edge.
constexpr float kGapTolerance = 1.0f;

struct GroundRect {
    float minX, minZ, maxX, maxZ;
    // The rect can be grown on all sides for the test, which lets a point in a narrow gap count as
    // belonging to a neighbouring piece.
    bool Contains(Vector3 p, float grow = 0.0f) const {
        return p.x >= minX - grow && p.x <= maxX + grow && p.z >= minZ - grow && p.z <= maxZ + grow;
    }
};

// Taken from the renderer's bounds, so a piece turned at an angle covers its whole surrounding
// box.
GroundRect Footprint(const MeshRenderer& renderer) {
    const Bounds b = renderer.bounds();
    return {b.min().x, b.min().z, b.max().x, b.max().z};
}

std::string At(const char* what, Vector3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "%s at (%.0f, %.0f)", what, p.x, p.z);
    return text;
}

void CheckLot(const Camera& camera, Vector2 lot, ViewReport& report) {
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // Starts inverted so that the first corner sets both ends.
    Vector2 low(1e9f), high(-1e9f);
    for (const float x : {0.0f, lot.x})
        for (const float z : {0.0f, lot.y}) {
            const Vector3 s = camera.WorldToScreenPoint({x, 0.0f, z});
            // A depth of zero or less means the corner is behind the camera, where its x and y say
            // nothing.
            if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x > width || s.y > height)
                report.faults.push_back(At("a lot corner off the screen", {x, 0.0f, z}));
            low = glm::min(low, Vector2(s.x, s.y));
            high = glm::max(high, Vector2(s.x, s.y));
        }
    // Only the part on the screen counts: on a screen 1000 wide, a lot from 100 to 1100 has a
    // share of 0.9, not 1.
    report.lotWidthShare = (std::min(high.x, width) - std::max(low.x, 0.0f)) / width;
    report.lotHeightShare = (std::min(high.y, height) - std::max(low.y, 0.0f)) / height;
}

// The road ends, and the end points the leaving cars head for: a car must drop out of sight before it
// gets there.
void CheckRoadEnds(const Camera& camera, const EnvironmentController& environment, ViewReport& report) {
    // Each end point is tested as a box of about a car's size rather than as a point, so a car
    // standing there would be out of view as a whole. Ends that are not set are skipped.
    for (const Transform* end : {environment.topRoadEndPoint, environment.rightRoadEndPoint,
                                 environment.bottomRoadEndPoint, environment.leftOutRoadEndPoint})
        if (end && camera.IsVisible(Bounds(end->position(), Vector3(3, 2, 9))))
            report.faults.push_back(At(end->gameObject().name().c_str(), end->position()));
    const float length = EnvironmentTemplate::kRoadPieces * EnvironmentArt::kRoadLength;
    const Transform* roads[] = {environment.topRoad, environment.rightRoad, environment.bottomRoad,
                                environment.transform().Find("leftRoad")};
    for (const Transform* road : roads) {
        if (!road) continue;
        // Both corners of the far end are tested, and the break keeps it to one fault per road.
        for (const float across : {0.0f, EnvironmentArt::kRoadWidth}) {
            const Vector3 end = road->TransformPoint({length, 0.0f, across});
            const Vector3 v = camera.WorldToViewportPoint(end);
            if (v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) {
                report.faults.push_back(At(("the end of " + road->gameObject().name()).c_str(), end));
                break;
            }
        }
    }
}

void CheckGround(const Camera& camera, const EnvironmentController& environment, ViewReport& report) {
    std::vector<GroundRect> pieces;
    std::optional<GroundRect> grass;
    for (const MeshRenderer* renderer : environment.gameObject().GetComponentsInChildren<MeshRenderer>()) {
        // The grass is told apart by its object's name alone; renaming that object would turn it
        // into a piece covering everything and silence the scenery check.
        if (renderer->gameObject().name() == "ground")
            grass = Footprint(*renderer);
        else
            pieces.push_back(Footprint(*renderer));
    }
    // One less than the screen size, so that samples hit pixel centres: on 1080 pixels the columns
    // run from 0.5 through 540 to 1079.5.
    const float width = static_cast<float>(Screen::width() - 1), height = static_cast<float>(Screen::height() - 1);
    int background = 0, world = 0, scenery = 0;
    Vector3 firstWorld{0.0f}, firstScenery{0.0f};
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const Vector2 pixel(0.5f + width * static_cast<float>(column) / (kColumns - 1),
                                0.5f + height * static_cast<float>(row) / (kRows - 1));
            const Ray ray = camera.ScreenPointToRay(pixel);
            // The distance to y = 0 is height over descent: from height 20 with direction.y at
            // -0.5 it is 40. Level or rising rays get -1 and count as background, as do hits
            // beyond the far plane.
            const float distance = ray.direction.y < -1e-4f ? -ray.origin.y / ray.direction.y : -1.0f;
            if (distance < 0.0f || distance > camera.farClipPlane()) {
                ++background;
                continue;
            }
            const Vector3 p = ray.GetPoint(distance);
            // A point is counted once, as world or as scenery. Without a grass object the first
            // test is skipped and the pieces alone decide.
            if (grass && !grass->Contains(p)) {
                if (world++ == 0) firstWorld = p;
            } else if (std::none_of(pieces.begin(), pieces.end(),
                                    [&](const GroundRect& r) { return r.Contains(p, kGapTolerance); })) {
                if (scenery++ == 0) firstScenery = p;
            }
        }
    // Each kind of fault is reported once, the last two with the first point found, so a bad view
    // does not flood the list.
    if (background > 0) report.faults.push_back(std::to_string(background) + " screen points on empty background");
    if (world > 0) report.faults.push_back(At("the edge of the world", firstWorld));
    if (scenery > 0) report.faults.push_back(At("bare ground past the scenery", firstScenery));
}

}  // namespace

namespace BotView {

ViewReport Check(const Camera& camera, const EnvironmentController& environment, Vector2 lotSize) {
    ViewReport report;
    CheckLot(camera, lotSize, report);
    CheckRoadEnds(camera, environment, report);
    CheckGround(camera, environment, report);
    return report;
}

}  // namespace BotView
