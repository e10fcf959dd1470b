#pragma once
// Where a UI object is on the screen, for input driven from outside (the bot, the pictures): the centre of
// its rectangle in screen pixels, when it is active and on the screen.

#include <optional>
#include <string>

#include "engine/core/Math.h"

class GameObject;

namespace ScreenPoint {

std::optional<Vector2> CentreOf(GameObject* object);
// The first active object of that name in the scene.
std::optional<Vector2> CentreOf(const std::string& objectName);

}  // namespace ScreenPoint
