#pragma once
// The engine's log: four levels, UTF-8 text, a console sink by default. Tests swap in a capture sink to read what
// the game wrote; failures in game code are reported here rather than raised. An entry is one line: control
// characters in its text reach every sink escaped ("\n", "\x1b", "\u009b"), so no text can forge a line or
// recolour the terminal.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty sink restores the console. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Console output can be silenced (headless bots, benchmarks) without touching the sink.
    static void SetConsoleEnabled(bool enabled);
    // Sends the console's waiting info lines; the frame calls it last (see WriteToConsole).
    static void FlushConsole();

    static const char* LevelName(LogLevel level);
};

// Collects every entry written while it lives, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // True when some entry of the level has exactly this text.
    bool Contains(LogLevel level, std::string_view text) const;
    // True when some entry of any level contains the fragment.
    bool ContainsFragment(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};
