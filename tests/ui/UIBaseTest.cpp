/*
 * Exercises the by-name widget layer of a panel: what its registry holds after initialisation,
 * which sub-group answers for which name, what a failed lookup or operation logs, and how a
 * singleton treats later copies of itself. Most tests build a PanelFixture, call Start() and act
 * through f.panel, then check the controls and the captured log. Start() leaves one warning
 * behind, for the duplicate Dup_N, so a test that counts entries either clears the log first or
 * expects that one. Initialisation and destruction are checked only after the runner has advanced,
 * since they need a frame to show.
 */
#include <gtest/gtest.h>

#include <set>

#include "PanelFixture.h"

namespace {

// Drops the weak references and keeps the names, so that a registry is compared as a whole: a
// missing name fails the test just as an unexpected one does, whether or not the objects still
// live.
std::set<std::string> Keys(const std::map<std::string, WeakRef<GameObject>>& map) {
    std::set<std::string> keys;
    for (const auto& [name, object] : map) keys.insert(name);
    return keys;
}

}  // namespace

TEST(UIBase, InitRegistersActiveWidgetsAndSubGroupsWhereTheirNamesSay) {
    PanelFixture f;
    f.Start();
    EXPECT_EQ(f.panel->inits, 1);
    ASSERT_TRUE(f.panel->GO);
    EXPECT_EQ(f.panel->GO->name(), "Main");
    EXPECT_TRUE(f.panel->GO->activeSelf());
    // The panel's map: its own widgets, every sub-group (a nested one too) and widgets under plain objects.
    EXPECT_EQ(Keys(f.PanelMap()), (std::set<std::string>{"Title_N", "Play_N", "Bar_N", "Prop1_S", "Inner_S",
                                                         "Prop2_S", "Cell_N", "Dup_N", "NameField_N", "Raw_N"}));
    // Widgets of a sub-group stand in its own map, which is why these two names are absent from
    // the panel's set above.
    EXPECT_EQ(Keys(f.prop1->GetComponent<UISubManager>()->uIDictionary),
              (std::set<std::string>{"PropButton_N", "AddIcon_N"}));
    // The panel finds the nested group directly by name, while Deep_N is in that group's map
    // alone: neither the panel's set nor that of Prop1_S holds it.
    EXPECT_EQ(Keys(f.panel->GetUISubManager("Inner_S")->uIDictionary), (std::set<std::string>{"Deep_N"}));
    // The first of two same-named widgets stays; the same name in two sub-groups is no clash.
    EXPECT_EQ(f.PanelMap().at("Dup_N").get(), f.firstDup);
    // The rejected duplicate accounts for the whole log, so all other registrations must be
    // silent.
    EXPECT_EQ(f.log.entries().size(), 1u);
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "已注册该UIDup_N"));
    // One entry after all of this: the manager's map does not grow with each widget of the panel.
    EXPECT_EQ(f.manager->uIDictionary.size(), 1u);
}

// Being inactive at initialisation settles it for good: activating the object later neither
// registers it nor gives it a UIBehavior.
TEST(UIBase, AWidgetInactiveAtInitIsNeverRegistered) {
    PanelFixture f;
    f.Start();
    // The object has to be reached through the transform, because the panel's own lookup does not
    // know its name.
    Transform* found = f.panel->GO->transform().Find("Hidden_N");
    ASSERT_NE(found, nullptr);
    GameObject* hidden = &found->gameObject();
    hidden->SetActive(true);
    // A frame passes so that anything reacting to the activation has had its chance before the
    // checks.
    f.runner.AdvanceFrames(1);
    f.log.Clear();
    EXPECT_EQ(f.panel->GetWidgetObject("Hidden_N"), nullptr);
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "该UI未注册Hidden_N"));
    EXPECT_EQ(hidden->GetComponent<UIBehavior>(), nullptr);
}

TEST(UIBase, WidgetsInsideASubGroupAreReachedOnlyThroughIt) {
    PanelFixture f;
    f.Start();
    f.log.Clear();
    // The panel does not search its sub-groups: this call only logs, and the image keeps its
    // Color(1).
    f.panel->SetImageColor("PropButton_N", {1, 0, 0, 1});
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "该UI未注册PropButton_N"));
    EXPECT_EQ(f.propButton1->gameObject().GetComponent<Image>()->color(), Color(1));

    UISubManager* group = f.panel->GetUISubManager("Prop1_S");
    ASSERT_NE(group, nullptr);
    group->SetImageColor("PropButton_N", {1, 0, 0, 1});
    EXPECT_EQ(f.propButton1->gameObject().GetComponent<Image>()->color(), Color(1, 0, 0, 1));
    // The same name in the other sub-group is a different object and must keep its colour.
    EXPECT_EQ(f.propButton2->gameObject().GetComponent<Image>()->color(), Color(1));
    // A sub-group name is no widget and a widget name no sub-group.
    EXPECT_EQ(f.panel->GetUIBehavior("Prop1_S"), nullptr);
    EXPECT_EQ(f.panel->GetUISubManager("Title_N"), nullptr);
    // Names are built at run time, as the prop panel does.
    EXPECT_NE(f.panel->GetUISubManager("Prop" + std::to_string(2) + "_S"), nullptr);
}

// Adds nothing to UIBase, so it shows the base behaviour alone, once without children and once
// without a manager.
class EmptyPanel : public UIBase<EmptyPanel> {};

TEST(UIBase, PanelWithoutChildrenRegistersNothingAndSaysSo) {
    HeadlessRunner runner;
    LogCapture log;
    // A manager is present, so the empty dictionary below comes from the missing child and not
    // from having nowhere to register.
    GameObject::Create("UIManager")->AddComponent<UIManager>();
    EmptyPanel* panel = GameObject::Create("Empty")->AddComponent<EmptyPanel>();
    runner.AdvanceFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "缺少子物体"));
    EXPECT_TRUE(UIManager::Instance()->uIDictionary.empty());

    log.Clear();
    panel->SetText("Title_N", "x");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "该UI未注册Title_N"));
    // Showing a panel that has no content object warns, yet the property still reads true
    // afterwards.
    panel->IsShowPanel(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "没有子物体"));
    EXPECT_TRUE(panel->IsShowPanel());
}

TEST(UIBase, ShowPanelEventShowsAndHidesTheContentOnly) {
    PanelFixture f;
    f.Start();
    f.panel->IsShowPanel(false);
    EXPECT_FALSE(f.panel->IsShowPanel());
    EXPECT_FALSE(f.panel->GO->activeSelf());
    // Only GO, the child holding the content, is switched. The panel's own object stays active,
    // which lets routines running on the panel continue while it is hidden.
    EXPECT_TRUE(f.panel->gameObject().activeSelf());
    f.panel->IsShowPanel(true);
    EXPECT_TRUE(f.panel->GO->activeSelf());
    EXPECT_EQ(f.panel->shown, (std::vector<bool>{false, true}));  // writing the property runs the override
}

// The registry holds weak references, so the entry outlives its object. A lookup treats the
// emptied reference like an unknown name and gives the same warning.
TEST(UIBase, LookupOfADestroyedWidgetWarnsAndFindsNothing) {
    PanelFixture f;
    f.Start();
    Destroy(&f.title->gameObject());
    f.runner.AdvanceFrames(1);
    f.log.Clear();
    EXPECT_EQ(f.panel->GetText("Title_N"), std::nullopt);
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "该UI未注册Title_N"));
    EXPECT_EQ(f.PanelMap().count("Title_N"), 1u);  // registries never shrink
}

// Both ways to fail return the same -1, an unknown name and a registered widget without an Image.
// Only the log tells them apart: a warning for the first, an error for the second.
TEST(UIBase, FillAmountFallsBackToMinusOne) {
    PanelFixture f;
    f.Start();
    f.panel->ChangeImageFillAmount("Bar_N", 0.4f);
    EXPECT_FLOAT_EQ(f.panel->GetImageFillAmount("Bar_N"), 0.4f);
    f.log.Clear();
    EXPECT_FLOAT_EQ(f.panel->GetImageFillAmount("Nope_N"), -1.0f);
    EXPECT_FLOAT_EQ(f.panel->GetImageFillAmount("Title_N"), -1.0f);  // a label has no image
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "该UI未注册Nope_N"));
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "未找到Image"));
}

TEST(UIBase, MissingControlsAreReportedWithTheirMessages) {
    PanelFixture f;
    f.Start();
    // One by-name call together with the single log entry it must cause. The calls capture the
    // fixture by reference, and some also check the value returned.
    struct Case {
        std::function<void()> call;
        LogLevel level;
        const char* message;
    };
    // All the names used here are registered, so each message is about the missing control and not
    // about the name. A missing Text, Button or Image is an error; a missing InputField or
    // RectTransform is only a warning.
    const Case cases[] = {
        {[&] { f.panel->SetText("Play_N", "x"); }, LogLevel::Error, "未找到Text"},
        {[&] { EXPECT_EQ(f.panel->GetText("Play_N"), std::nullopt); }, LogLevel::Error, "未找到Text"},
        {[&] { f.panel->SetTextFontSize("Bar_N", 40); }, LogLevel::Error, "未找到Text"},
        {[&] { f.panel->SetButtonActive("Title_N", false); }, LogLevel::Error, "未找到Button"},
        {[&] { f.panel->AddButtonListener("Title_N", [] {}); }, LogLevel::Error, "未找到Button"},
        {[&] { f.panel->SetImageSprite("Title_N", nullptr); }, LogLevel::Error, "未找到Image"},
        {[&] { EXPECT_EQ(f.panel->GetImageSprite("Title_N"), nullptr); }, LogLevel::Error, "未找到Image"},
        {[&] { f.panel->SetImageColorAlpha("Title_N", 0.5f); }, LogLevel::Error, "未找到Image"},
        {[&] { f.panel->ImageDOFade("Title_N", 0.5f, 1); }, LogLevel::Error, "未找到Image"},
        {[&] { EXPECT_EQ(f.panel->GetInputFieldText("Title_N"), std::nullopt); }, LogLevel::Warning,
         "未找到InputField"},
        {[&] {
             f.panel->SetRectPosition("Raw_N", {1, 2});
         },
         LogLevel::Warning, "未找到RectTransform"},
        {[&] {
             f.panel->SetRectSize("Raw_N", {1, 2});
         },
         LogLevel::Warning, "未找到RectTransform"},
        {[&] {
             f.panel->MoveRectTransformAnchoredPosition("Raw_N", {1, 2}, 1);
         },
         LogLevel::Warning, "未找到RectTransform"},
    };
    for (const Case& c : cases) {
        // Cleared on every round, so the size check below means exactly one entry per call.
        f.log.Clear();
        c.call();
        // An ASSERT, so the test stops before entries()[0] could be read from an empty log.
        ASSERT_EQ(f.log.entries().size(), 1u) << c.message;
        EXPECT_TRUE(f.log.Contains(c.level, c.message)) << f.log.entries()[0].text;
    }
    // The counterpart with the control present: text set directly on the field comes back through
    // its name.
    f.field->text("玩家");
    EXPECT_EQ(f.panel->GetInputFieldText("NameField_N"), "玩家");
}

TEST(UIBase, ByNameOperationsReachTheControls) {
    PanelFixture f;
    f.Start();
    // The runs of spaces belong to the text and must come back unchanged.
    f.panel->SetText("Title_N", "第   1   关");
    f.panel->SetTextFontSize("Title_N", 44);
    f.panel->SetRectPosition("Title_N", {10, 20});
    f.panel->SetRectSize("Title_N", {300, 80});
    f.panel->SetImageColor("Bar_N", {0.2f, 0.4f, 0.6f, 1});
    // Only alpha may change here: the red, green and blue set one line earlier have to survive,
    // which gives (0.2, 0.4, 0.6, 0.5) below.
    f.panel->SetImageColorAlpha("Bar_N", 0.5f);
    EXPECT_EQ(f.panel->GetText("Title_N"), "第   1   关");
    EXPECT_EQ(f.title->fontSize(), 44);
    auto* rect = f.title->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rect->sizeDelta(), Vector2(300, 80));
    EXPECT_EQ(f.bar->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(f.log.entries().size() == 1u);  // only the duplicate registration
}

TEST(UIBase, SetButtonActiveLeavesTheButtonVisibleButUnresponsiveWhileSetSelfActiveHidesIt) {
    PanelFixture f;
    f.Start();
    int clicks = 0, earlier = 0;
    // Added straight to the button before AddButtonListener runs, to show that the latter adds a
    // handler and does not replace the list.
    f.play->onClick().Add([&] { ++earlier; });
    f.panel->AddButtonListener("Play_N", [&] { ++clicks; });
    f.panel->SetRectPosition("Play_N", {0, 600});
    // The tap lands at (375, 1435). The 600 repeats the offset set one line up, so the two must
    // change together.
    const Vector2 centre(375, 835 + 600);
    f.runner.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(earlier, 1);  // handlers already there stay

    // A disabled button ignores the tap, so the count stays at 1, while its object remains active
    // in the hierarchy.
    f.panel->SetButtonActive("Play_N", false);
    f.runner.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.play->gameObject().activeInHierarchy());

    f.panel->SetButtonActive("Play_N", true);
    f.panel->SetSelfActive("Play_N", false);
    EXPECT_FALSE(f.play->gameObject().activeSelf());
    // On a panel, SetSelfActive accepts the name of a sub-group as well as that of a widget.
    f.panel->SetSelfActive("Prop1_S", false);
    EXPECT_FALSE(f.prop1->activeSelf());
}

TEST(UIBase, SetSelfActiveOfAnUnknownNameWarnsTwice) {
    PanelFixture f;
    f.Start();
    f.log.Clear();
    f.panel->SetSelfActive("Nope_N", false);
    EXPECT_EQ(f.log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "该UI未注册Nope_N"));
    // The sub-group's own SetSelfActive looks up widgets only.
    UISubManager* group = f.panel->GetUISubManager("Prop1_S");
    group->SetSelfActive("AddIcon_N", false);
    // The lookup still returns the object after it was switched off: deactivating a widget does
    // not unregister it.
    EXPECT_FALSE(group->GetWidgetObject("AddIcon_N")->activeSelf());
}

TEST(UIBase, DoFadeFrameSlidesTheFrameAndFadesEveryImageBelowIt) {
    PanelFixture f;
    f.Start();
    UISubManager* group = f.panel->GetUISubManager("Prop1_S");
    Image* icon = group->GetWidgetObject("AddIcon_N")->GetComponent<Image>();
    icon->gameObject().SetActive(false);  // inactive images fade too
    GameObject* frame = PanelFixture::Node("Frame_N", f.panel->GO.get());
    Image* frameImage = frame->AddComponent<Image>();
    // Inactive and one level below the frame, so its fading shows that the effect reaches
    // descendants whatever their active state.
    Image* child = PanelFixture::Node("Glow", frame)->AddComponent<Image>();
    child->gameObject().SetActive(false);
    // The frame was built after Start(), too late for the panel's initialisation. Adding the
    // UIBehavior by hand, once the frame hangs below GO, is what makes its name usable in the call
    // below.
    frame->AddComponent<UIBehavior>();

    f.panel->DoFadeFrame("Frame_N", {0, 75}, false, 0.5f);
    // Half of the 0.5 seconds: y should be near 75 / 2 = 37.5 and alpha near 0.5.
    f.runner.AdvanceSeconds(0.25f);
    EXPECT_NEAR(frame->GetComponent<RectTransform>()->anchoredPosition().y, 37.5f, 2.0f);
    EXPECT_NEAR(child->alpha(), 0.5f, 0.05f);
    // 0.25 + 0.3 = 0.55 seconds lies past the duration, so the end values can be compared exactly.
    f.runner.AdvanceSeconds(0.3f);
    EXPECT_EQ(frame->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 75));
    EXPECT_FLOAT_EQ(frameImage->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(child->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);  // not below the frame
}

TEST(Singleton, LaterCopyDestroysItselfAndDestroyingTheLiveOneEmptiesInstance) {
    HeadlessRunner runner;
    UIManager* first = GameObject::Create("UIManager")->AddComponent<UIManager>();
    GameObject* second = GameObject::Create("UIManager copy");
    second->AddComponent<UIManager>();
    // The copy destroys itself, after which the raw pointer must not be used; the weak reference
    // can still be asked.
    WeakRef<GameObject> copy(second);
    EXPECT_EQ(UIManager::Instance(), first);
    runner.AdvanceFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(UIManager::Instance(), first);
    Destroy(&first->gameObject());
    runner.AdvanceFrames(1);
    EXPECT_EQ(UIManager::Instance(), nullptr);
    // With the live one gone the place is free, and the next copy takes it at once, without a
    // frame in between.
    UIManager* next = GameObject::Create("UIManager")->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), next);
}

// Does its setup only when the base class has accepted it as the instance; started counts the
// copies that got that far.
class Counter : public Singleton<Counter> {
public:
    static inline int started = 0;

protected:
    void Awake() override {
        // The base has to run first, because isInstance() has its answer only once the base has
        // chosen between this copy and an earlier one. A losing copy still runs the rest of this
        // hook, so without the return below it would be counted too.
        Singleton::Awake();
        if (!isInstance()) return;
        ++started;
    }
};

TEST(Singleton, TheCopyThatLostKnowsItInItsOwnCreationHook) {
    HeadlessRunner runner;
    // The counter is static and would otherwise carry over from an earlier run in the same
    // process.
    Counter::started = 0;
    GameObject::Create("a")->AddComponent<Counter>();
    GameObject::Create("b")->AddComponent<Counter>();
    // No frame is advanced: the decision has already fallen inside AddComponent.
    EXPECT_EQ(Counter::started, 1);
}

// Here the content and a widget exist but no UIManager does. Initialisation must log a single
// error that names the widget it could not register.
TEST(UIBase, PanelInitWithoutAManagerLogsInsteadOfCrashing) {
    HeadlessRunner runner;
    LogCapture log;
    GameObject* object = GameObject::Create("Lonely");
    PanelFixture::Node("Title_N", PanelFixture::Node("Main", object));
    object->AddComponent<EmptyPanel>();
    runner.AdvanceFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsFragment("Title_N"));
}
