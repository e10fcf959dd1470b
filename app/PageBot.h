#pragma once
// The page's bot run (`index.html?bot=largest`, BotPage.h) is for the web benchmark, not for players: the test
// page (lotescape_bot, linked with the bot and Asyncify) starts it, the player's page has neither and refuses it.
// Each web program links one of PageBotStart.cpp and PageBotRefused.cpp.

#ifdef __EMSCRIPTEN__

namespace PageBot {

// The bot's run on the largest level, to its end; it returns main's exit code.
using Run = int (*)();

// The run on the test page. On the player's page nullptr, after a line that says why there is no bot: the game
// opens as it does without the query. (main calls the run itself, so the bot's Asyncify unwinds no frame of ours
// between the two.)
Run LargestLevelRun();

}  // namespace PageBot

#endif
