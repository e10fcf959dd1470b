#pragma once
// What a browser test needs to play the web build through touch as a player would, asked for from the page:
// Module.lotescapeQuery() returns the game's state as an object
//   {coins, levelType ("main" or "challenge"), level, won, move, frozen, challengeMap}
// where `move` is the next move of the level kit's solver for the cars as they stand (the tutorial's car
// first while the drag-car tutorial runs), {x, y, dx, dy}: a point on the car's roof in game screen pixels
// (origin bottom-left) and the screen direction to drag it in; null while a car is still driving, or when
// there is no level being played. `frozen` is a car the tutorial keeps grey, in the same form, or null.
// `challengeMap` is {button, cells}: the home screen's challenge button {x, y} (null while hidden) and the
// cells of the page the open map shows, [{level, x, y}] (empty while it is closed).

#ifdef __EMSCRIPTEN__

namespace WebQuery {

// Puts lotescapeQuery on the page's Module.
void Install();

}  // namespace WebQuery

#endif
