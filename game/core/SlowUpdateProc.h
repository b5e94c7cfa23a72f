#pragma once

#include <functional>

// Runs a piece of work less often than every physics step. The owner ticks it once in each of its
// physics steps; the first tick runs the work at once, later ones every UpdateTime seconds of physics
// time on average. The overshoot of the countdown is carried into the next period, so a period that is
// not a multiple of the step still keeps its rate over time.
//
//   SlowUpdateProc refill{[this] { Refill(); }, 0.6f};
//   void OnFixedUpdate() override { refill.ProceedOnFixedUpdate(); }
class SlowUpdateProc
{
public:
    using SlowUpdateDelegate = std::function<void()>;

    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    void ProceedOnFixedUpdate();

    // Read inside the work: the time since the previous run (the period at the first run).
    float DeltaTime() const { return updateTime - updateCurrentTime; }
    float GetUpdateTime() const { return updateTime; }
    // The countdown in progress is kept: the new period counts from the next run.
    void SetUpdateTime(float seconds) { updateTime = seconds; }

private:
    SlowUpdateDelegate slowUpdate;
    float updateTime;               // seconds between runs
    float updateCurrentTime = 0.0f; // seconds left until the next run
};
