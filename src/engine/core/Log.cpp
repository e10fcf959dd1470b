#include "engine/core/Log.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace {

bool consoleEnabled = true;

#ifdef __EMSCRIPTEN__
// A browser's console call costs a good part of a millisecond (more with developer tools attached) and a car's
// move writes several info lines, so on the web a frame's info lines wait here and reach the console together,
// as one message of lines. Warnings and errors go at once, after the info lines written before them.
std::string waitingInfo;
#endif

void WriteToConsole(const LogEntry& entry) {
    if (!consoleEnabled) return;
#ifdef __EMSCRIPTEN__
    if (entry.level == LogLevel::Info) {
        if (!waitingInfo.empty()) waitingInfo += '\n';
        waitingInfo += "[info] " + entry.text;
        return;
    }
    Log::FlushConsole();
#endif
    std::FILE* stream = entry.level == LogLevel::Info ? stdout : stderr;
    std::fprintf(stream, "[%s] %s\n", Log::LevelName(entry.level), entry.text.c_str());
    std::fflush(stream);
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToConsole;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) { CurrentSink()(LogEntry{level, std::string(text)}); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToConsole);
    return previous;
}

void Log::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

void Log::FlushConsole() {
#ifdef __EMSCRIPTEN__
    if (waitingInfo.empty()) return;
    emscripten_console_log(waitingInfo.c_str());
    waitingInfo.clear();
#endif
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}
