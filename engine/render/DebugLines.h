#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/LineBatch.h"

#include <vector>

// The run's debug lines with their expiry times; just before the cameras draw it hands the live ones to
// the render system for the frame and lets the expired go.
class DebugLines
{
public:
    explicit DebugLines(Runtime& runtime);
    ~DebugLines();
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    void Add(LineBatch line, float seconds);
    int GetCount() const { return static_cast<int>(lines.size()); }

private:
    void Hand();

    struct TimedLine
    {
        LineBatch line;
        double until;       // real time
        bool drawn = false; // a line is drawn at least once however short its time
    };

    Runtime& runtime;
    std::vector<TimedLine> lines;
    Runtime::PhaseHandle phase;
};
