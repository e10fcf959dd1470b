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

bool IsC1Control(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendHex(std::string& out, const char* prefix, unsigned char code) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
}

// Text from outside (a server's answer, a file's name) must neither start a log line of its own nor steer the
// terminal, so control characters (C0, DEL, and C1 in UTF-8) are written as escapes. The breaks between lines
// are the sinks' own.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsC1Control(text, i)) {
            AppendHex(out, "\\u00", static_cast<unsigned char>(text[++i]));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsControl(c)) {
            AppendHex(out, "\\x", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool NeedsEscapes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsControl(static_cast<unsigned char>(text[i])) || IsC1Control(text, i)) return true;
    return false;
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialisation of other files.
    static Log::Sink sink = WriteToConsole;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    CurrentSink()(LogEntry{level, NeedsEscapes(text) ? Escaped(text) : std::string(text)});
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // The console switch still applies to a restored console sink, since WriteToConsole checks it
    // per entry.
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
