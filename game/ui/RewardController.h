#pragma once

#include "engine/core/Component.h"

#include <string>

// Learns once, at start, whether the host offers rewarded videos; every feature that trades a video
// for a reward offers it only while isReward holds.
class RewardController : public Component
{
public:
    // The registered one; throws "RewardController is not initialized" when there is none.
    static RewardController& Instance();
    static bool Exists();

    bool isReward = false; // the host offers rewarded videos

    // Tells the host which screen shows, by its UI-state number; the reward panel's name is for the
    // reader of the call only.
    void ChangeThePanelState(int state, const std::string& rewardPanel);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
