#pragma once

#include "engine/core/Component.h"

// Learns once, at start, whether the host offers rewarded videos; every feature that trades a video
// for a reward offers it only while isReward holds.
class RewardController : public Component
{
public:
    // The registered one; throws "RewardController is not initialized" when there is none.
    static RewardController& Instance();

    bool isReward = false; // the host offers rewarded videos

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
