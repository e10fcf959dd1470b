/*
 * Answers a bot request with a logged error and null.
 */
#include "PageBot.h"
#include "engine/core/Log.h"

PageBot::Run PageBot::LargestLevelRun() {
    Log::Error("LotEscape: this page has no bot; ?bot=largest runs on the bot's test page (target lotescape_bot)");
    return nullptr;
}
