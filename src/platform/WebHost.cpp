/*
 * Passes host calls to the page and moves the page's messages into NativeHost's queue.
 */
#ifdef __EMSCRIPTEN__

#include "platform/WebHost.h"

#include "engine/core/Log.h"
#include "engine/platform/PageHost.h"

void WebHost::Call(const std::string& method, std::optional<bool> argument) {
    if (!PageHost::Call(method, argument)) Log::Warning("WebHost: the page has no host method \"" + method + "\"");
}

void WebHost::CollectCallbacks() {
    // Loops until no message is left, keeping the order they were taken in.
    while (std::optional<PageMessage> message = PageHost::TakeMessage())
        SendCallback(std::move(message->name), std::move(message->argument));
}

#endif
