/*
 * Keeps input in two halves of one file-wide state: the Queue calls collect raw events in the
 * first, and BeginFrame moves them into the second, which the getters read. Answers therefore stay
 * the same between two BeginFrame calls, and whatever is queued after one shows up at the next.
 * Held keys, the held pointer and the pointer position carry over, while presses, releases, text
 * and scroll are rebuilt each time.
 */
#include "engine/core/Input.h"

#include <set>

namespace {

struct KeyEvent {
    Key key;
    bool down;
};

struct InputState {
    std::vector<PointerEvent> queuedPointers;
    std::vector<KeyEvent> queuedKeys;
    std::string queuedText;
    Vector2 queuedScroll{0, 0}, scroll{0, 0}, queuedScrollPosition{0, 0}, scrollPosition{0, 0};

    std::vector<PointerEvent> framePointers;
    std::string frameText;
    std::set<Key> held, pressedThisFrame, releasedThisFrame;
    bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
    Vector2 pointerPosition{0, 0};
};

InputState input;
int screenWidth = 750;
int screenHeight = 1670;

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && input.pointerPressed; }
bool Input::GetMouseButton(int button) { return button == 0 && input.pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && input.pointerReleased; }
Vector2 Input::mousePosition() { return input.pointerPosition; }

bool Input::GetKeyDown(Key key) { return input.pressedThisFrame.count(key) > 0; }
bool Input::GetKey(Key key) { return input.held.count(key) > 0; }
bool Input::GetKeyUp(Key key) { return input.releasedThisFrame.count(key) > 0; }

const std::vector<PointerEvent>& Input::pointerEvents() { return input.framePointers; }
const std::string& Input::inputString() { return input.frameText; }

void Input::QueuePointer(PointerEvent event) { input.queuedPointers.push_back(event); }
void Input::QueueKey(Key key, bool down) { input.queuedKeys.push_back({key, down}); }
void Input::QueueText(const std::string& utf8) { input.queuedText += utf8; }
void Input::QueueScroll(Vector2 position, Vector2 notches) {
    // Notches add up while the position is overwritten: (0, 1) and then (0, 2) before one
    // BeginFrame read as (0, 3) at the second position.
    input.queuedScroll += notches;
    input.queuedScrollPosition = position;
}
Vector2 Input::mouseScrollDelta() { return input.scroll; }
Vector2 Input::scrollPosition() { return input.scrollPosition; }

void Input::BeginFrame() {
    input.framePointers = std::move(input.queuedPointers);
    input.queuedPointers.clear();
    input.frameText = std::move(input.queuedText);
    input.queuedText.clear();
    input.scroll = input.queuedScroll;
    input.scrollPosition = input.queuedScrollPosition;
    // Only the notches are zeroed, so scrollPosition keeps the last wheel position through frames
    // without scrolling.
    input.queuedScroll = Vector2(0.0f);

    // A Down and an Up in one batch set both flags and leave pointerHeld false, so a tap shorter
    // than a frame is still seen.
    input.pointerPressed = input.pointerReleased = false;
    for (const PointerEvent& e : input.framePointers) {
        input.pointerPosition = e.position;
        if (e.phase == PointerPhase::Down) input.pointerPressed = input.pointerHeld = true;
        if (e.phase == PointerPhase::Up) {
            input.pointerReleased = true;
            input.pointerHeld = false;
        }
    }

    input.pressedThisFrame.clear();
    input.releasedThisFrame.clear();
    for (const KeyEvent& e : input.queuedKeys) {
        if (e.down) {
            // The insert succeeds only for a key not yet held, so a repeated down is no new press.
            if (input.held.insert(e.key).second) input.pressedThisFrame.insert(e.key);
        } else if (input.held.erase(e.key)) {
            input.releasedThisFrame.insert(e.key);
        }
    }
    input.queuedKeys.clear();
}

void Input::Reset() { input = InputState{}; }

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
    // Zero or negative sizes become 1, so dividing by either is defined.
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}
