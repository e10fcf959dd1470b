// The tip frame at the start of a level: shown for main levels 1 to 3 only, never for level 0 or a challenge
// level, with its labels back at their resting places once they have slid in.

#include <map>
#include <string>

#include "E2eScene.h"
#include "bot/Bot.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "flow/GameController.h"
#include "progression/TipUI.h"

// Lets a bot play the shipped content and gathers, in a hook run after each frame, which levels
// showed the tip frame and whether its labels stood at their resting places. The hook only
// records, keyed by strings such as "main 2" or "challenge 0", and skips frames outside a game
// stage. The comparison with the expected table waits until the bot's run has ended well.
TEST(LevelTip, ShowsOnMainLevelsOneToThreeOnly) {
    e2e::GameSceneRun game(e2e::ShippedContent());
    ASSERT_TRUE(game.built);
    std::map<std::string, bool> tipSeen;
    bool labelsRested = false;
    BotOptions options;
    options.print = [](const std::string&) {};
    options.challengeLimit = 2;
    options.afterFrame = [&] {
        if (!GameController::isGameStage) return;
        const std::string level =
            std::string(GameController::levelType == LevelType::main ? "main " : "challenge ") +
            std::to_string(GameController::CurrentLevelId());
        TipUI* tip = TipUI::Instance();
        GameObject* frame = tip->GetWidgetObject(tip->tipFrame);
        const bool shown = frame->activeSelf();
        // A sighting sticks: one frame with the tip showing keeps the entry true after the tip
        // hides again.
        tipSeen[level] = tipSeen[level] || shown;
        if (shown && frame->transform().Find("guangDI")->gameObject().activeSelf()) {
            Transform* labels = frame->transform().Find("labels");
            // Starts afresh on each qualifying frame, so labels still sliding earlier do not count
            // against the result; the last such frame decides.
            labelsRested = true;
            for (int i = 0; i < labels->childCount(); ++i)
                labelsRested =
                    labelsRested &&
                    labels->GetChild(i)->gameObject().GetComponent<RectTransform>()->anchoredPosition() ==
                        tip->iniTpos[static_cast<std::size_t>(i)];
        }
    };
    Bot bot(game.runner, options);
    ASSERT_TRUE(bot.Run().ok);
    const std::map<std::string, bool> expected{{"main 0", false}, {"main 1", true},       {"main 2", true},
                                               {"main 3", true},  {"challenge 0", false}, {"challenge 1", false}};
    for (const auto& [level, shown] : expected) EXPECT_EQ(tipSeen[level], shown) << level;
    EXPECT_TRUE(labelsRested);
}
