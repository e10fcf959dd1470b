#pragma once
// Pointer and key state for the current frame. Platforms queue raw events (screen pixels, origin bottom-left,
// y up; touches arrive as pointer 0); the frame moves them into the frame's state at its input stage, where the
// event system reads them in order.

#include <string>
#include <vector>

#include "engine/core/Math.h"

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vector2 position;
    int pointerId = 0;
};

// Codes match the desktop window library's, so the platform passes them through.
enum class Key : int {
    Space = 32,
    // One row per key group, as the key codes run.
    // clang-format off
    Num0 = 48, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape = 256, Enter, Tab, Backspace,
    Right = 262, Left, Down, Up,
    F1 = 290, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // clang-format on
};

class Input {
public:
    // Button 0 is the primary pointer (left mouse button or a finger).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // This frame's mouse wheel, in notches (y > 0: away from the player, "up"), and where the cursor was.
    static Vector2 mouseScrollDelta();
    static Vector2 scrollPosition();
    // This frame's pointer events, in arrival order, and text typed this frame (UTF-8).
    static const std::vector<PointerEvent>& pointerEvents();
    static const std::string& inputString();

    // Platform side.
    static void QueuePointer(PointerEvent event);
    static void QueueKey(Key key, bool down);
    static void QueueText(const std::string& utf8);
    static void QueueScroll(Vector2 position, Vector2 notches);
    // The frame's input stage.
    static void BeginFrame();
    static void Reset();
};

// The drawable area in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};
