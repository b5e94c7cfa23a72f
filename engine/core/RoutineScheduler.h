#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

class Component;
class Runtime;

// Runs one runtime's routines: files each suspended routine by what it waits for and resumes it at
// that point of the frame (see Routine.h).
class RoutineScheduler
{
public:
    explicit RoutineScheduler(Runtime& runtime) : runtime(runtime) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine::Handle body);
    void Stop(RoutineState& state);
    void StopAll(Component& owner);

    void ResumeFixedStepWaits();
    void ResumeFrameWaits(); // Frame, Seconds, Realtime and Until
    void ResumeEndOfFrameWaits();
    std::size_t RunningCount() const;

private:
    std::shared_ptr<RoutineState> Begin(Component& owner, Routine::Handle body,
                                        std::shared_ptr<RoutineState> parent);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void File(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool IsDue(const RoutineState& state) const;
    void ResumeList(std::vector<std::shared_ptr<RoutineState>>& list, bool checkDue);

    Runtime& runtime;
    std::vector<std::shared_ptr<RoutineState>> fixedStepWaits;
    std::vector<std::shared_ptr<RoutineState>> frameWaits;
    std::vector<std::shared_ptr<RoutineState>> endOfFrameWaits;
    // The buffer a list is swapped with while it runs, kept between runs: a routine that waits again
    // is filed into it without a heap allocation each time.
    std::vector<std::shared_ptr<RoutineState>> spare;
};
