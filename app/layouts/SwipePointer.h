#pragma once
// The swipe tutorial's canvas: a screen-space canvas between the board and the panels with the pointer that
// shows each step's swipe. Hidden until a level with a swipe tutorial starts.

class TutorialController;

namespace SwipePointer {

void Build(TutorialController& tutorial);

}  // namespace SwipePointer
