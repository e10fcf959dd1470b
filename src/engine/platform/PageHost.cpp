/*
 * Connects the game and the page's JavaScript in both directions. Call looks a method up by name
 * on Module.host and runs it at once, while messages from the page wait in Module.hostMessages
 * until TakeMessage removes the first. The message helpers all read the head of that queue, so
 * both parts must be copied before the message is dropped.
 */
#ifdef __EMSCRIPTEN__

#include "engine/platform/PageHost.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace {

// clang-format off
EM_JS(int, le_page_host_call, (const char* method, int hasArgument, int argument), {
    const host = Module["host"];
    const name = UTF8ToString(method);
    if (!host || typeof host[name] !== "function") return 0;
    if (hasArgument) host[name](!!argument); else host[name]();
    return 1;
});

// Bytes of one part (0 the name, 1 the argument) of the oldest message, or -1 when there is none.
EM_JS(int, le_page_host_message_size, (int part), {
    const queue = Module["hostMessages"];
    if (!queue || !queue.length) return -1;
    const value = queue[0][part];
    return lengthBytesUTF8(value == null ? "" : String(value));
});

// A null or absent entry becomes an empty string, so a message holding just a name yields an empty
// argument.
EM_JS(void, le_page_host_message_copy, (int part, char* buffer, int size), {
    const value = Module["hostMessages"][0][part];
    stringToUTF8(value == null ? "" : String(value), buffer, size);
});

EM_JS(void, le_page_host_message_drop, (), {
    Module["hostMessages"].shift();
});
// clang-format on

std::string CopyPart(int part) {
    const int size = le_page_host_message_size(part);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    le_page_host_message_copy(part, buffer.data(), size + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

}  // namespace

// Without an argument the method is called with none; the false passed then is a filler the script
// ignores.
bool PageHost::Call(const std::string& method, std::optional<bool> argument) {
    return le_page_host_call(method.c_str(), argument.has_value(), argument.value_or(false)) != 0;
}

std::optional<PageMessage> PageHost::TakeMessage() {
    if (le_page_host_message_size(0) < 0) return std::nullopt;
    PageMessage message{CopyPart(0), CopyPart(1)};
    le_page_host_message_drop();
    return message;
}

#endif
