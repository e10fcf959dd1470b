// The challenge map as a player meets it: the home screen's challenge button opens it, ticks and locks follow
// the unlock counter, a locked cell refuses a tap, an open one starts its level, and the strip settles on one
// of its two pages however far it is swiped.

#include <algorithm>
#include <functional>
#include <string>

#include "E2eScene.h"
#include "bot/BotChallengeMap.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/GameController.h"
#include "progression/LackOfStrengthUI.h"
#include "progression/LevelBest.h"
#include "progression/StrengthUI.h"
#include "puzzle/LevelController.h"
#include "puzzle/UITouchHandler.h"
#include "screens/ChallengeUI.h"
#include "screens/UIController.h"

namespace {

// Averages two opposite corners of the rectangle. The result goes to Tap unconverted, so it counts
// as screen pixels.
Vector2 ScreenCentre(const GameObject& object) {
    const auto corners = object.GetComponent<RectTransform>()->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

// Looked up afresh on each call. Child i of the strip is the cell of challenge level i, so the
// helpers below use a level id as a child index; the cell and the named part must already exist,
// as neither is checked.
Transform& Strip() { return ChallengeUI::Instance()->GetWidgetObject("CheckFrame_N")->transform(); }
Transform& CellOf(int i) { return *Strip().GetChild(i); }
bool Shown(int cell, const char* part) { return CellOf(cell).Find(part)->gameObject().activeSelf(); }
float StripX() { return Strip().gameObject().GetComponent<RectTransform>()->anchoredPosition().x; }

// Each test gets a new fixture, so it starts with a newly built scene on the home screen with the
// map closed.
class ChallengeMap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.built);
        ASSERT_TRUE(
            game.AdvanceUntil([] { return GameController::StartStage && GameController::isActive; }, 10.0f));
        game.runner.AdvanceSeconds(1.0f);
        count = GameController::LevelDatabase().ChallengeLevelsCount();
        // A page holds 16 cells, so a 17th level is the least that gives the swipe tests a second
        // page to turn to.
        ASSERT_GT(count, 16) << "the shipped list fills both pages";
    }

    // Needs the home screen in front with the map closed. The wait covers the panel's opening, so
    // callers can read cells and the strip straight away.
    void OpenFromHome() {
        game.runner.Tap(ScreenCentre(UIController::GameUI()->challengeButton->gameObject()));
        game.runner.AdvanceSeconds(0.6f);
        ASSERT_TRUE(ChallengeUI::Instance()->IsShowPanel());
    }

    // Drags from the middle of the 750 x 1670 screen; dx is in screen pixels, and a negative one
    // turns to a later page. The wait lets the strip come to rest, since callers compare its
    // position exactly.
    void Swipe(float dx) {
        const Vector2 from(375.0f, 835.0f);
        game.runner.Drag(from, from + Vector2(dx, 0.0f), 8);
        game.runner.AdvanceSeconds(0.3f);
    }

    e2e::GameSceneRun game{e2e::ShippedContent()};
    int count = 0;
};

TEST_F(ChallengeMap, TicksAndLocksFollowTheUnlockCounter) {
    struct Case {
        int unlocked;
        int ticked;  // cells 0..ticked-1 carry a tick
        int open;    // cells 0..open-1 carry no lock
    };
    // Past the authored levels the list goes on: the last authored one unlocked shows the first generated
    // level locked after it.
    const int n = GameController::LevelDatabase().AuthoredChallengeCount();
    // With the counter at 5, cells 0 to 4 are ticked, cell 5 is open without a tick and cell 6
    // onwards is locked. With it at n, cell n is a generated level that is open, and cell n + 1 is
    // the locked one after it.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 2}, Case{5, 5, 6}, Case{n - 1, n - 1, n}, Case{n, n, n + 1}}) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        GameController::Unlock_ChallengeLevelId(c.unlocked);
        OpenFromHome();
        EXPECT_FALSE(UITouchHandler::Enabled) << "the board ignores taps under the panel";
        const int shown = GameController::LevelDatabase().ChallengeLevelsCount();
        // The 2 stands for the level the counter names and the locked one after it. Well below n
        // the authored list is longer and sets the count; at n - 1 the count is n + 1, and at n it
        // is n + 2.
        EXPECT_EQ(shown, std::max(n, c.unlocked + 2));
        for (int i = 0; i < shown; ++i) {
            EXPECT_EQ(Shown(i, "true"), i < c.ticked) << "cell " << i;
            EXPECT_EQ(Shown(i, "mask/black"), i >= c.open) << "cell " << i;
        }
        // The strip may hold more cells than there are levels to show; the spare ones must stay
        // hidden.
        for (int i = shown; i < Strip().childCount(); ++i) EXPECT_FALSE(CellOf(i).gameObject().activeSelf());
        // The map has to be closed before the next case, which opens it again from the home
        // screen's button.
        ChallengeUI::Instance()->ShowChallengePanelEvent(false);
        game.runner.AdvanceSeconds(0.6f);
        EXPECT_FALSE(ChallengeUI::Instance()->IsShowPanel());
        EXPECT_TRUE(UITouchHandler::Enabled);
    }
}

TEST_F(ChallengeMap, ALockedCellRefusesATapAndAnOpenOneStartsItsLevel) {
    // Counter 1 leaves cells 0 and 1 open and makes cell 2 the first locked one.
    GameController::Unlock_ChallengeLevelId(1);
    OpenFromHome();
    game.runner.Tap(ScreenCentre(CellOf(2).gameObject()));
    game.runner.AdvanceSeconds(0.6f);
    EXPECT_TRUE(ChallengeUI::Instance()->IsShowPanel());
    // Still the main type, so the refused tap started nothing. The panel stays open, which lets
    // the next tap reach cell 1 without reopening the map.
    EXPECT_EQ(GameController::levelType, LevelType::main);

    game.runner.Tap(ScreenCentre(CellOf(1).gameObject()));
    game.runner.AdvanceSeconds(0.6f);
    EXPECT_FALSE(ChallengeUI::Instance()->IsShowPanel());
    EXPECT_EQ(GameController::levelType, LevelType::challenge);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
}

// With no stamina the cell's start opens the lack-of-stamina panel; its video starts that challenge level.
TEST_F(ChallengeMap, TheStaminaVideoFromACellStartsThatChallengeLevel) {
    GameController::Unlock_ChallengeLevelId(1);
    // Set before the tap on the cell, so that the start finds no stamina to spend.
    StrengthUI::Instance()->curStrength = 0;
    OpenFromHome();
    game.runner.Tap(ScreenCentre(CellOf(1).gameObject()));
    game.runner.AdvanceSeconds(0.6f);
    LackOfStrengthUI* lack = LackOfStrengthUI::Instance();
    ASSERT_TRUE(lack->IsShowPanel());
    game.runner.Tap(ScreenCentre(*lack->GetWidgetObject(lack->GetStrengthByADButton_N)));
    // The fixture's host grants every video, so the tap alone should lead to the level.
    ASSERT_TRUE(game.AdvanceUntil([] { return GameController::isGameStage; }, 5.0f));
    EXPECT_EQ(GameController::levelType, LevelType::challenge);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    // Compares addresses: the level being played must be the database's own entry, not just one
    // with the same id.
    EXPECT_EQ(LevelController::CurrentLevel, GameController::LevelDatabase().GetLevel(1, LevelType::challenge));
    // The video gives half the maximum and the start then takes one. From 0 with a maximum of 10
    // that would leave 4.
    EXPECT_EQ(StrengthUI::Instance()->curStrength, StrengthUI::Instance()->maxStrength / 2 - 1);
}

// The first page rests at x = -216 and the second 600 further, at -816, so the halfway point is
// -516. A swipe of -300 moves the strip 240 to -456, short of it; one of -400 moves it 320 to
// -536, past it.
TEST_F(ChallengeMap, TheStripSettlesOnAPageAndKeepsItAcrossClosing) {
    OpenFromHome();
    // Finger travel in pixels; the strip follows at 80 %.
    Swipe(300.0f);  // past the first page's end
    EXPECT_FLOAT_EQ(StripX(), -216.0f);
    Swipe(-300.0f);  // 240 units: not yet half a page
    EXPECT_FLOAT_EQ(StripX(), -216.0f);
    Swipe(-400.0f);
    EXPECT_FLOAT_EQ(StripX(), -816.0f);
    Swipe(-400.0f);  // past the second page's end
    EXPECT_FLOAT_EQ(StripX(), -816.0f);
    // The marker moves 50 for each page, so 50 is the second page.
    EXPECT_FLOAT_EQ(ChallengeUI::Instance()
                        ->GetWidgetObject("ProcessPoint_N")
                        ->GetComponent<RectTransform>()
                        ->anchoredPosition()
                        .x,
                    50.0f);

    ChallengeUI::Instance()->ShowChallengePanelEvent(false);
    game.runner.AdvanceSeconds(0.6f);
    OpenFromHome();
    EXPECT_FLOAT_EQ(StripX(), -816.0f);
    // 320 units back from -816 is -496, just past halfway, so the first page wins.
    Swipe(400.0f);
    EXPECT_FLOAT_EQ(StripX(), -216.0f);
}

TEST_F(ChallengeMap, OnAHalfSizeWindowHalfTheFingerTravelTurnsThePage) {
    OpenFromHome();
    Screen::SetSize(375, 835);
    game.runner.AdvanceFrames(1);
    // The middle of the small window. Swipe is not used here because its fixed starting point
    // would fall on this window's corner.
    const Vector2 from(187.0f, 417.0f);
    game.runner.Drag(from, from + Vector2(-150.0f, 0.0f), 8);  // 300 canvas units: 240 of strip travel
    game.runner.AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(StripX(), -216.0f);
    game.runner.Drag(from, from + Vector2(-200.0f, 0.0f), 8);  // 400 units: 320, past half a page
    game.runner.AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(StripX(), -816.0f);
    // The size is set through a static call rather than on the fixture, so it is put back to full
    // size before the test ends.
    Screen::SetSize(750, 1670);
}

TEST_F(ChallengeMap, UnlockingTheLevelThatOpensAPageAddsThePageItsDotAndItsPictures) {
    // Counts the active children of the dots' parent. The moving marker is one of them, so it is
    // taken off to leave one dot for each page.
    const auto activeDots = [] {
        Transform* dots = ChallengeUI::Instance()->GetWidgetObject("ProcessPoint_N")->transform().parent();
        int n = 0;
        for (int i = 0; i < dots->childCount(); ++i) n += dots->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return n - 1;  // the page's own dot
    };
    GameController::Unlock_ChallengeLevelId(30);  // levels 0..31 reachable: two full pages
    OpenFromHome();
    EXPECT_EQ(ChallengeUI::PageCount(), 2);
    EXPECT_EQ(activeDots(), 2);
    ChallengeUI::Instance()->ShowChallengePanelEvent(false);
    game.runner.AdvanceSeconds(0.6f);

    // 31 + 2 makes 33 levels, one more than two pages of 16 can hold.
    GameController::Unlock_ChallengeLevelId(31);  // level 32 opens the third page
    OpenFromHome();
    EXPECT_EQ(ChallengeUI::PageCount(), 3);
    EXPECT_EQ(activeDots(), 3);
    for (int i = 0; i < 3; ++i) Swipe(-400.0f);  // past the last page: back onto it
    // Page p rests at -216 - 600p, which is -1416 for page 2.
    EXPECT_FLOAT_EQ(StripX(), -216.0f - 2 * 600.0f);
    EXPECT_FLOAT_EQ(ChallengeUI::Instance()
                        ->GetWidgetObject("ProcessPoint_N")
                        ->GetComponent<RectTransform>()
                        ->anchoredPosition()
                        .x,
                    100.0f);
    // Level 32 is generated in the frames' slices; its cell takes its picture once it is made.
    const auto pictured = [] {
        // The sprite can be null until the picture is made, so that is tested before its name is
        // read.
        const Image* pic = CellOf(32).Find("mask/pic")->gameObject().GetComponent<Image>();
        return pic->sprite() && pic->sprite()->name() == "challenge 32";
    };
    EXPECT_TRUE(game.AdvanceUntil(pictured, 5.0f));
    EXPECT_TRUE(Shown(32, "mask/black")) << "the next level shows locked";
    EXPECT_FALSE(Shown(32, "true")) << "a cell built by the swipe takes its state";
    EXPECT_FALSE(Shown(31, "mask/black"));
}

TEST_F(ChallengeMap, ACellShowsTheStarsOfItsBestWin) {
    // The second number less the last gives the extra moves: 0, 2 and 12 for these three records,
    // which earn three, two and one stars.
    LevelBest::Record(LevelBest::ChallengeKey(0), 10, 30, 10);  // no wasted move
    LevelBest::Record(LevelBest::ChallengeKey(1), 16, 30, 14);  // two extra
    LevelBest::Record(LevelBest::ChallengeKey(2), 30, 30, 18);  // many extra
    GameController::Unlock_ChallengeLevelId(4);                 // level 3 cleared in an older version
    OpenFromHome();
    const auto lit = [](int cell) {
        int n = 0;
        for (int k = 1; k <= 3; ++k) {
            const Image* star =
                CellOf(cell).Find("true/Star" + std::to_string(k))->gameObject().GetComponent<Image>();
            // Stars are told apart by tint, not by being active: a lit one has a first colour
            // component of exactly 1.
            n += star->color().x == 1.0f ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(lit(0), 3);
    EXPECT_EQ(lit(1), 2);
    EXPECT_EQ(lit(2), 1);
    EXPECT_EQ(lit(3), 1) << "a win without a record shows one star";
    // Level 4 is open but not yet won, so its tick, and the stars under it, stay hidden.
    EXPECT_FALSE(Shown(4, "true"));
}

TEST_F(ChallengeMap, APlayerFarIntoTheGeneratedLevelsOpensTheMapOnThePageToPlay) {
    GameController::Unlock_ChallengeLevelId(100);  // page 6 holds levels 96 to 111
    OpenFromHome();
    EXPECT_FLOAT_EQ(StripX(), -216.0f - 6 * 600.0f);
    // 102 levels need seven pages of 16, numbered 0 to 6, so the map has opened on the last one.
    EXPECT_EQ(ChallengeUI::PageCount(), 7);
    game.runner.Tap(ScreenCentre(CellOf(100).gameObject()));
    game.runner.AdvanceSeconds(0.6f);
    EXPECT_EQ(GameController::levelType, LevelType::challenge);
    EXPECT_EQ(GameController::CurrentLevelId(), 100) << "its cell starts it";
}

TEST_F(ChallengeMap, AStoredCounterPastAnythingPlayedIsClampedWithAWarning) {
    struct Case {
        int stored;
        int used;
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and its
    // negation would be a wider type that the braces refuse to narrow.
    for (const Case c :
         {Case{2147483647, GameController::kMostUnlockedChallenge}, Case{-7, 0}, Case{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored));
        // Written straight to the store, past the counter's own setter, so that the read below is
        // what meets the bad value.
        Prefs::SetInt(GameController::kUnlockChallengeKey, c.stored);
        // Must exist before the counter is read, since that read logs the warning.
        LogCapture capture;
        EXPECT_EQ(GameController::Unlock_ChallengeLevelId(), c.used);
        EXPECT_TRUE(capture.ContainsFragment("is out of range"));
        EXPECT_EQ(Prefs::GetInt(GameController::kUnlockChallengeKey, 1), c.used) << "the store keeps the clamp";
        // Adding 2 to a stored 2147483647 would overflow an int; the count has to come from the
        // clamped value.
        EXPECT_EQ(GameController::LevelDatabase().ChallengeLevelsCount(),
                  std::max(GameController::LevelDatabase().AuthoredChallengeCount(), c.used + 2));
    }
}

TEST(ChallengePages, ADragEndingHalfwaySettlesOnTheEvenPage) {
    struct Case {
        float x;
        int page;
    };
    // The page is (-216 - x) / 600, rounded and then held within the two pages. -516 gives exactly
    // 0.5 and goes to page 0, while -517 goes to 1; -1500 gives 2.14 and is held at 1, and 200
    // gives -0.69 and is held at 0.
    for (const Case c : {Case{-100.0f, 0}, Case{-516.0f, 0}, Case{-517.0f, 1}, Case{-816.0f, 1}, Case{-1500.0f, 1},
                         Case{200.0f, 0}})
        EXPECT_EQ(ChallengeUI::PageAt(c.x, 2), c.page) << c.x;
}

TEST_F(ChallengeMap, TheBotOpensALevelOfTheSecondPageFromItsCell) {
    GameController::Unlock_ChallengeLevelId(20);
    // Lends the bot this fixture's runner for its taps, drags and waits. A tap or drag reports
    // true once it is made; a wait reports whether its condition came true in time.
    BotChallengeMap::Pointer pointer{[&](Vector2 p) {
                                         game.runner.Tap(p);
                                         return true;
                                     },
                                     [&](Vector2 from, Vector2 to) {
                                         game.runner.Drag(from, to, 8);
                                         return true;
                                     },
                                     [&](const std::function<bool()>& condition, float seconds,
                                         const std::string&) { return game.AdvanceUntil(condition, seconds); }};
    // The map is not opened first, so the bot has to get there from the home screen. Level 18 is
    // open at counter 20 and lies on the second page, as 18 / 16 is 1.
    ASSERT_TRUE(BotChallengeMap::StartFromCell(18, pointer));
    EXPECT_FLOAT_EQ(ChallengeUI::Instance()->CheckPagesPos.x, -816.0f);
}

}  // namespace
