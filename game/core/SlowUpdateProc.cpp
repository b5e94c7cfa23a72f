#include "game/core/SlowUpdateProc.h"

#include "engine/core/Time.h"

#include <utility>

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime)
    : slowUpdate(std::move(slowUpdate)), updateTime(updateTime)
{
}

void SlowUpdateProc::ProceedOnFixedUpdate()
{
    if (updateCurrentTime <= 0.0f)
    {
        // The work runs before the countdown is wound up again, so DeltaTime() inside it still sees
        // the overshoot of this period.
        if (slowUpdate)
            slowUpdate();
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= Time::DeltaTime();
}
