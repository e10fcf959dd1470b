/*
 * Turns a UI object into a screen point for input, giving nothing when the object is missing,
 * inactive, has no rectangle or is centred off the screen.
 */
#include "layouts/ScreenPoint.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace ScreenPoint {

std::optional<Vector2> CentreOf(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    // Corners 0 and 2 are diagonal opposites, so (100, 200) and (300, 260) give (200, 230).
    const auto corners = rect->GetWorldCorners();
    const Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    const bool onScreen = centre.x > 0 && centre.y > 0 && centre.x < static_cast<float>(Screen::width()) &&
                          centre.y < static_cast<float>(Screen::height());
    return onScreen ? std::optional<Vector2>(centre) : std::nullopt;
}

std::optional<Vector2> CentreOf(const std::string& objectName) { return CentreOf(GameObject::Find(objectName)); }

}  // namespace ScreenPoint
