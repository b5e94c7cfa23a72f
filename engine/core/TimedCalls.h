#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Component;
class Runtime;

// One runtime's timed calls by method name (Component::Invoke and InvokeRepeating), in scaled time.
class TimedCalls
{
public:
    explicit TimedCalls(Runtime& runtime) : runtime(runtime) {}

    void Add(Component& owner, std::string_view method, float delay, float period);
    void Cancel(Component& owner, std::string_view method);
    void CancelAll(Component& owner);
    bool IsPending(const Component& owner, std::string_view method) const;
    // Calls every call due by now, earliest first; a repeating call falls due again a period after
    // its last due time, so a long frame catches up. Calls added during this run wait for the next.
    void RunDue();

private:
    struct Call
    {
        Component* owner;
        std::string method;
        double due;
        float period; // 0 for a single call
        uint64_t order;
        bool cancelled = false;
    };

    void Compact();

    Runtime& runtime;
    std::vector<Call> calls;
    uint64_t nextOrder = 1;
    bool hasCancelled = false;
};
