/*
 * Keeps the installed host and one queue of answers: SendCallback appends to it and TakeCallbacks
 * hands it over whole, both under the same mutex.
 */
#include "platform/NativeHost.h"

#include <mutex>
#include <utility>

namespace {
std::shared_ptr<NativeHost>& Host() {
    static std::shared_ptr<NativeHost> host;
    return host;
}

struct Queue {
    std::mutex mutex;
    std::vector<HostCallback> callbacks;
};

Queue& Callbacks() {
    static Queue queue;
    return queue;
}
}  // namespace

void NativeHost::Install(std::shared_ptr<NativeHost> host) { Host() = std::move(host); }

const std::shared_ptr<NativeHost>& NativeHost::Installed() { return Host(); }

void NativeHost::SendCallback(std::string method, std::string argument) {
    Queue& queue = Callbacks();
    std::lock_guard lock(queue.mutex);
    queue.callbacks.push_back({std::move(method), std::move(argument)});
}

std::vector<HostCallback> NativeHost::TakeCallbacks() {
    Queue& queue = Callbacks();
    std::lock_guard lock(queue.mutex);
    // The lock covers just the swap, so callbacks the caller runs afterwards can send new ones
    // without blocking on it.
    return std::exchange(queue.callbacks, {});
}
