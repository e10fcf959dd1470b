/*
 * Drives simulated taps, drags and key presses through a frame runner and checks which canvas
 * object answers them. The tests place targets on a canvas, name points in units counted from its
 * centre, convert them with Screen and feed them to the runner. The outcome is then read from a
 * log shared by the recording surfaces, from click counters or from the widget's own state. Where
 * a test sends a raw press, move or release, it advances a frame before checking the effect.
 * Buttons, canvas groups, text fields and a slider are all exercised this way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/core/Input.h"

namespace {

// Records every pointer event it gets, as "name:event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Borrowed from the fixture and set by Surface right after the component is added. Note
    // dereferences it unchecked, so it must be set before the first event arrives.
    std::vector<std::string>* log = nullptr;
    // Filled by OnDrag alone, in order of arrival, so back() is the last position a drag reported.
    std::vector<Vector2> dragPositions;

    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData& e) override {
        Note("drag");
        dragPositions.push_back(e.position);
    }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { log->push_back(gameObject().name() + ":" + what); }
};

struct EventsFixture : CanvasFixture {
    std::vector<std::string> log;

    // Puts a Recorder on a fresh image target and points it at the fixture's one log, so entries
    // from different objects keep their order relative to each other. Names should differ within a
    // test, as nothing else tells the entries apart.
    Recorder* Surface(Transform* parent, const char* name, Vector2 position, Vector2 size) {
        Image* image = Target(parent, name, position, size);
        auto* r = image->gameObject().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    // The listener keeps the counter's address, so the counter must be alive whenever a click is
    // delivered. Buttons given the same counter add up, which lets a single zero show that none of
    // them clicked.
    Button* MakeButton(const char* name, Vector2 position, int* clicks) {
        Image* image = Target(root(), name, position, {200, 100});
        auto* button = image->gameObject().AddComponent<Button>();
        button->onClick().Add([clicks] { ++*clicks; });
        return button;
    }
};

using Log = std::vector<std::string>;

}  // namespace

// Upper spans x from -50 to 250 and lower from -150 to 150, so x = -120 belongs to lower and not
// to upper. Comparing the whole log also shows that a covered object gets no part of the press.
TEST(EventSystem, TopMostTargetTakesThePressAndTheBoardGetsTheRest) {
    EventsFixture f;
    f.Surface(f.root(), "board", {0, 0}, {750, 1670});
    f.Surface(f.root(), "lower", {0, 0}, {300, 300});
    f.Surface(f.root(), "upper", {100, 0}, {300, 300});  // later sibling: drawn over "lower"

    f.runner.Tap(CanvasFixture::Screen({150, 0}));   // both overlap here
    f.runner.Tap(CanvasFixture::Screen({-120, 0}));  // only "lower"
    f.runner.Tap(CanvasFixture::Screen({0, 500}));   // only the board
    EXPECT_EQ(f.log, (Log{"upper:down", "upper:up", "upper:click", "lower:down", "lower:up", "lower:click",
                          "board:down", "board:up", "board:click"}));
}

// Both canvases hold a target at the same spot. The popup is created first, so if creation order
// decided, the later canvas would take the press; its sorting order of 10 has to outweigh that.
TEST(EventSystem, HigherSortingOrderCanvasWinsWhateverTheCreationOrder) {
    EventsFixture f;
    Canvas* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
    popup->sortingOrder(10);
    f.Surface(&popup->transform(), "popup", {0, 0}, {100, 100});
    Canvas* late = GameObject::Create("Late")->AddComponent<Canvas>();
    f.Surface(&late->transform(), "late", {0, 0}, {100, 100});
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(f.log.front(), "popup:down");
}

// The car reaches only 50 units from the centre, so the pointer soon leaves it and is over the
// board at release. The board must still log nothing, and the car gets no click.
TEST(EventSystem, DragKeepsItsTargetWhereverThePointerGoes) {
    EventsFixture f;
    f.Surface(f.root(), "board", {0, 0}, {750, 1670});
    Recorder* car = f.Surface(f.root(), "car", {0, 0}, {100, 100});
    f.runner.Drag(CanvasFixture::Screen({0, 0}), CanvasFixture::Screen({0, 600}), 6);
    // Six steps give six drag entries: the move that crosses the threshold sends begin and drag
    // together. On release, up comes before end.
    EXPECT_EQ(f.log, (Log{"car:down", "car:begin", "car:drag", "car:drag", "car:drag", "car:drag", "car:drag",
                          "car:drag", "car:up", "car:end"}));
    EXPECT_EQ(car->dragPositions.back(), CanvasFixture::Screen({0, 600}));
}

// Six units of travel over three moves stay under the drag threshold, so the press still counts as
// a click and neither begin nor end is sent.
TEST(EventSystem, SmallMovesBelowTheThresholdAreNoDrag) {
    EventsFixture f;
    f.Surface(f.root(), "car", {0, 0}, {100, 100});
    f.runner.Drag(CanvasFixture::Screen({0, 0}), CanvasFixture::Screen({6, 0}), 3);
    EXPECT_EQ(f.log, (Log{"car:down", "car:up", "car:click"}));
}

// Play covers y from -50 to 50 and other from 250 to 350. They share one counter, so a click on
// either would show.
TEST(EventSystem, ClickOnlyWhenReleasedOverThePressedObject) {
    EventsFixture f;
    int clicks = 0;
    f.MakeButton("play", {0, 0}, &clicks);
    f.MakeButton("other", {0, 300}, &clicks);
    // Pressed on play, released on other: no click anywhere.
    f.runner.PointerDown(CanvasFixture::Screen({0, 0}));
    // A frame between press and release lets the press be handled on its own before the pointer
    // turns up elsewhere.
    f.runner.AdvanceFrames(1);
    f.runner.PointerUp(CanvasFixture::Screen({0, 300}));
    f.runner.AdvanceFrames(1);
    EXPECT_EQ(clicks, 0);
    // Slid off and back on before release: a click.
    f.runner.Drag(CanvasFixture::Screen({0, 0}), CanvasFixture::Screen({0, 10}), 2);
    // Both ends of this move, y = 0 and y = 10, lie on play, so press and release meet on the same
    // object.
    EXPECT_EQ(clicks, 1);
}

// The label covers the whole button and has no press handler of its own, so the press has to climb
// from the object hit to the parent that holds the Button.
TEST(EventSystem, LabelInsideAButtonPressesTheButton) {
    EventsFixture f;
    int clicks = 0;
    Button* button = f.MakeButton("play", {0, 0}, &clicks);
    Text* label =
        CanvasFixture::Box(&button->transform(), "label", {0, 0}, {200, 100})->gameObject().AddComponent<Text>();
    // Labels ignore raycasts by default; without this line the ray would reach the button's image
    // directly and the climb would go untested.
    label->raycastTarget(true);
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

// The group sits on the panel while the button is its child, so each switch has to reach down the
// hierarchy. The board lies behind the panel and shows whether a press got through.
TEST(EventSystem, CanvasGroupsSwitchRaycastsAndInteractionForTheirSubtree) {
    EventsFixture f;
    f.Surface(f.root(), "board", {0, 0}, {750, 1670});
    RectTransform* panel = CanvasFixture::Box(f.root(), "panel", {0, 0}, {750, 1670});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    int clicks = 0;
    Image* image = CanvasFixture::Target(&panel->transform(), "button", {0, 0}, {200, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    button->onClick().Add([&] { ++clicks; });

    group->blocksRaycasts(false);  // presses fall through to the board
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.log.front(), "board:down");

    // Entries from the first tap must go, as the next phase proves by an empty log that the board
    // got nothing.
    f.log.clear();
    group->blocksRaycasts(true);
    group->interactable(false);  // the button still catches the press but does nothing, and looks disabled
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(image->tint(), ColorBlock{}.disabled);

    // Turning interaction back on must restore both the click and the normal tint, with no change
    // to the button itself.
    group->interactable(true);
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), ColorBlock{}.normal);
}

// Disabling touches the Button component and not its Image, so the image goes on catching rays in
// front of the board.
TEST(EventSystem, DisabledButtonStaysVisibleAndSwallowsPressesWithoutClicking) {
    EventsFixture f;
    f.Surface(f.root(), "board", {0, 0}, {750, 1670});
    int clicks = 0;
    Button* button = f.MakeButton("play", {0, 0}, &clicks);
    button->enabled(false);
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.log.empty());
    std::vector<CanvasQuad> quads;
    f.canvas->CollectQuads(quads);
    // One quad for the board and one for the button's image, which is still drawn.
    EXPECT_EQ(quads.size(), 2u);
}

// The tint is kept apart from the image's own colour, so pressing must change the first and leave
// the second as it was set.
TEST(EventSystem, ButtonTintsWhilePressed) {
    EventsFixture f;
    int clicks = 0;
    Button* button = f.MakeButton("play", {0, 0}, &clicks);
    Image* image = button->gameObject().GetComponent<Image>();
    // A colour other than white makes it visible if the press tint were written into the colour.
    image->color({1, 0, 0, 1});
    f.runner.PointerDown(CanvasFixture::Screen({0, 0}));
    f.runner.AdvanceFrames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), ColorBlock{}.pressed);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    f.runner.PointerUp(CanvasFixture::Screen({0, 0}));
    f.runner.AdvanceFrames(1);
    EXPECT_EQ(image->tint(), ColorBlock{}.normal);
}

// The counting listener was added by MakeButton and runs for the first tap, whose second listener
// destroys the object. The second tap must then find nothing to press, which keeps the count at 1.
TEST(EventSystem, HandlerThatDestroysItsObjectMidEventIsSafe) {
    EventsFixture f;
    int clicks = 0;
    Button* button = f.MakeButton("once", {0, 0}, &clicks);
    // The raw pointer is good for one click, as the button is gone afterwards.
    button->onClick().Add([button] { Destroy(&button->gameObject()); });
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastTopmost(CanvasFixture::Screen({0, 0})), nullptr);
}

// Follows a field from unfocused through typing to submission. Text queued without focus is
// dropped and not saved up: it does not appear once the field is selected.
TEST(InputField, TakesTypedTextWhenSelectedAndSubmitsOnEnter) {
    EventsFixture f;
    Image* box = CanvasFixture::Target(f.root(), "name", {0, 0}, {300, 80});
    auto* field = box->gameObject().AddComponent<InputField>();
    Text* label =
        CanvasFixture::Box(&box->transform(), "text", {0, 0}, {300, 80})->gameObject().AddComponent<Text>();
    field->textComponent(label);
    // The limit counts characters, not bytes: the two ideographs take six bytes in UTF-8 yet leave
    // room for two more characters, so the final '>' is cut.
    field->characterLimit(4);
    std::vector<std::string> submitted, ended;
    field->onSubmit().Add([&](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit().Add([&](const std::string& t) { ended.push_back(t); });

    Input::QueueText("ignored");  // not selected yet
    f.runner.AdvanceFrames(1);
    EXPECT_EQ(field->text(), "");

    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("挪车\x01<b>");  // control characters dropped, the limit cuts the rest
    f.runner.AdvanceFrames(1);
    EXPECT_EQ(field->text(), "挪车<b");
    EXPECT_EQ(label->text(), "挪车<b");
    // The field turns markup off on its label, so typed tags show as the characters they are.
    EXPECT_FALSE(label->supportRichText());
    f.runner.KeyPress(Key::Backspace);
    EXPECT_EQ(field->text(), "挪车<");
    // Enter fires both events once with the current text and gives up the focus, so the text
    // queued next is ignored.
    f.runner.KeyPress(Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"挪车<"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"挪车<"}));
    EXPECT_FALSE(field->isFocused());
    Input::QueueText("x");
    f.runner.AdvanceFrames(1);
    EXPECT_EQ(field->text(), "挪车<");
}

// The second tap is at y = 500, where nothing stands, while the box ends at y = 40. Pressing empty
// canvas must clear the selection and report the end of the edit exactly once.
TEST(InputField, PressingElsewhereEndsTheEdit) {
    EventsFixture f;
    Image* box = CanvasFixture::Target(f.root(), "name", {0, 0}, {300, 80});
    auto* field = box->gameObject().AddComponent<InputField>();
    int ended = 0;
    field->onEndEdit().Add([&](const std::string&) { ++ended; });
    f.runner.Tap(CanvasFixture::Screen({0, 0}));
    f.runner.Tap(CanvasFixture::Screen({0, 500}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

// The track runs from x = -200 to 200, so a press at -100 is a quarter along and gives 0.25 x 10 =
// 2.5 before rounding.
TEST(Slider, PressAndDragSetTheValueAlongItsWidth) {
    EventsFixture f;
    Image* track = CanvasFixture::Target(f.root(), "volume", {0, 0}, {400, 40});
    auto* slider = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("fill", &track->transform());
    slider->fillRect(fill);
    slider->SetRange(0, 10);
    slider->wholeNumbers(true);
    std::vector<float> changes;
    // Added after the range is set, so the list holds the changes made by the pointer alone.
    slider->onValueChanged().Add([&](float v) { changes.push_back(v); });
    f.runner.PointerDown(CanvasFixture::Screen({-100, 0}));  // a quarter of the way
    f.runner.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 2);                    // 2.5 rounds half to even
    f.runner.PointerMove(CanvasFixture::Screen({500, 0}));  // past the end: clamped
    f.runner.AdvanceFrames(1);
    f.runner.PointerUp(CanvasFixture::Screen({500, 0}));
    f.runner.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Two entries for a press, a move and a release: letting go at the same place must not repeat
    // the value.
    EXPECT_EQ(changes, (std::vector<float>{2, 10}));
    // The fill's right anchor follows the value as a fraction of the range, here 10 / 10.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    // A value that is not a number must not stick; it lands on 0, the lower end of this range.
    slider->value(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0);
}
