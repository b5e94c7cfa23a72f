#pragma once

#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

struct LogEntry
{
    LogLevel level;
    std::string text; // UTF-8
};

// The one log of the program. Messages are built from any streamable parts:
//   Log::Error("Blinker on '", name, "': interval ", seconds, " s is too short");
// Sinks see every entry; the console sink can be muted (tests capture instead).
class Log
{
public:
    using Sink = std::function<void(const LogEntry&)>;

    template <typename... Parts> static void Info(const Parts&... parts) { Write(LogLevel::Info, Concat(parts...)); }
    template <typename... Parts> static void Warning(const Parts&... parts)
    {
        Write(LogLevel::Warning, Concat(parts...));
    }
    template <typename... Parts> static void Error(const Parts&... parts) { Write(LogLevel::Error, Concat(parts...)); }

    // An exception's message followed by the stack trace where one is available.
    static void Exception(const std::exception& error, const std::string& context = {});

    static void Write(LogLevel level, std::string text);
    static int AddSink(Sink sink); // returns a handle for RemoveSink
    static void RemoveSink(int handle);
    static void SetConsoleEnabled(bool enabled);

    // Asks an attached debugger to stop here; does nothing when none is attached.
    static void DebugBreak();

    template <typename... Parts> static std::string Concat(const Parts&... parts)
    {
        std::ostringstream stream;
        stream.precision(7); // floats read like the game's own number text: 7 significant digits
        (stream << ... << parts);
        return stream.str();
    }
};

// Collects the log while it lives and keeps it off the console: the tests' window on errors.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    int Count(LogLevel level) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    int handle;
};
