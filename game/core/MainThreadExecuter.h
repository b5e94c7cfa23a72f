#pragma once

#include "engine/core/Component.h"

#include <deque>
#include <functional>

// Runs queued work on the main thread a few pieces per frame, oldest first, so a burst of queued
// work is spread over frames. The first executer lives for the whole run; any later one removes
// its own object.
class MainThreadExecuter : public Component
{
public:
    using Runnable = std::function<void()>;

    static constexpr int RunsPerFrame = 5;

    static MainThreadExecuter* Instance(); // null before one is created

    void Run(Runnable runnable);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::deque<Runnable> runnables;
};
