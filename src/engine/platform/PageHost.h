#pragma once
// The page's host, for the web build only: the game calls methods of the page's JavaScript object
// `Module.host` by name, and the page answers by pushing [name, argument] pairs onto `Module.hostMessages`,
// which the game takes on its own frame. Both sides speak only names and strings, as a phone's host does.

#ifdef __EMSCRIPTEN__

#include <optional>
#include <string>

struct PageMessage {
    std::string name;
    std::string argument;
};

class PageHost {
public:
    // False when the page has no such method (or no host at all).
    static bool Call(const std::string& method, std::optional<bool> argument);
    // The oldest message the page has sent and the game has not taken yet.
    static std::optional<PageMessage> TakeMessage();
};

#endif
