/*
 * Sends each log entry to the console, unless muted, and then to every registered sink. All state
 * sits in one function-local static, so logging works even from static initializers in other
 * source files. LogCapture builds on this: while it lives it is a sink and holds one mute on the
 * console.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include <execinfo.h>

namespace
{
struct LogState
{
    // Keyed by handle, and handles only count up, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextHandle = 1;
    // A count rather than a flag, so captures can nest: two make it 2, and the console returns
    // only when both are gone.
    int mutedConsole = 0;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

std::string StackTrace()
{
    void* frames[32];
    int count = backtrace(frames, 32);
    // Returns a single allocated block holding the pointers and their texts, or null on failure,
    // so one free releases it all.
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    // Starts at 1 to leave out this function's own frame.
    for (int i = 1; symbols && i < count; ++i)
        trace += std::string("\n    at ") + symbols[i];
    free(symbols);
    return trace;
}

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stoi(line.substr(10)) != 0;
    // The number after the 10 characters of "TracerPid:" is the tracing process, and 0 means there
    // is none. Without a readable status file the answer is no debugger.
    return false;
}
} // namespace

void Log::Write(LogLevel level, std::string text)
{
    LogState& state = State();
    if (state.mutedConsole == 0)
    {
        std::FILE* stream = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(stream, "[%s] %s\n", LevelName(level), text.c_str());
        std::fflush(stream);
    }
    LogEntry entry{level, std::move(text)};
    // A copy, so a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // A sink removed during this loop still gets the current entry, and one added during it first
    // sees the next.
    for (auto& [handle, sink] : sinks)
        sink(entry);
}

void Log::Exception(const std::exception& error, const std::string& context)
{
    std::string text = context.empty() ? std::string() : context + ": ";
    Write(LogLevel::Error, text + error.what() + StackTrace());
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    int handle = state.nextHandle++;
    state.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Log::RemoveSink(int handle)
{
    State().sinks.erase(handle);
}

void Log::SetConsoleEnabled(bool enabled)
{
    // Calls must come in pairs, with the disabling call first, as the console prints only at a
    // count of exactly 0.
    State().mutedConsole += enabled ? -1 : 1;
}

void Log::DebugBreak()
{
    if (DebuggerAttached())
        __builtin_trap();
}

// The sink holds this object's address, which is why a capture can't be copied and must remove its
// sink on destruction.
LogCapture::LogCapture() : handle(Log::AddSink([this](const LogEntry& entry) { entries.push_back(entry); }))
{
    Log::SetConsoleEnabled(false);
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(handle);
    Log::SetConsoleEnabled(true);
}

int LogCapture::Count(LogLevel level) const
{
    int count = 0;
    for (const LogEntry& entry : entries)
        count += entry.level == level ? 1 : 0;
    return count;
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const
{
    for (const LogEntry& entry : entries)
        if (entry.level == level && entry.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(const std::string& fragment) const
{
    for (const LogEntry& entry : entries)
        if (entry.text.find(fragment) != std::string::npos)
            return true;
    return false;
}
