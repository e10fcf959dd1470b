/*
 * Hands back the bot run's address without calling it.
 */
#include "PageBot.h"
#include "bot/BotPage.h"

PageBot::Run PageBot::LargestLevelRun() { return &BotPage::RunLargestLevel; }
