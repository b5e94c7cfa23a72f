/*
 * Registers itself as the single instance on creation, reads the host's reward flag from Constant
 * at start, and passes screen states on to it.
 */
#include "game/ui/RewardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/ui/Constant.h"

static const bool rewardControllerType = ComponentTypes::Register<RewardController>("RewardController");

RewardController& RewardController::Instance()
{
    return *FindInstance<RewardController>({InstanceKind::Registered});
}

bool RewardController::Exists()
{
    return SingleInstance<RewardController>::Exists();
}

void RewardController::ChangeThePanelState(int state, const std::string&)
{
    Constant::instance().changeState(state);
}

void RewardController::OnCreate()
{
    RegisterInstance(*this);
}

void RewardController::OnStart()
{
    // Read a single time, so a later change of the flag in Constant does not reach isReward.
    isReward = Constant::instance().getReward();
}

void RewardController::OnDestroy()
{
    SingleInstance<RewardController>::Unregister(*this);
}
