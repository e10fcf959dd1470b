#include "common/StaticResets.h"

#include <map>

namespace {
// Built on first use: registrations run during static initialisation, in an order across files that C++
// leaves open.
std::map<std::string, std::function<void()>>& Registry() {
    static std::map<std::string, std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticResets::Add(const std::string& name, std::function<void()> reset) {
    Registry()[name] = std::move(reset);
    return true;
}

void StaticResets::RunAll() {
    for (const auto& [name, reset] : Registry())
        if (reset) reset();
}
