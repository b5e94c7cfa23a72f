#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>

class Animator;
class SmartHumanoidWeaponController;

// What an animator state of an NPC holds of the fighter it plays for: the weapons of the smart
// controller now driving the animator's NPC. The binding lets go when that controller copy goes back
// to its pool, so the state binds again to whichever controller the NPC takes next. The state
// behaviour may be dropped first (a controller swap on the animator drops them all), so the pool's
// callback reaches the binding only while it lives.
class NPCWeaponBinding
{
public:
    NPCWeaponBinding();

    // Binds when not bound yet; null while the NPC is not driven by a smart controller.
    SmartHumanoidWeaponController* Bind(Animator& animator);
    SmartHumanoidWeaponController* Get() const { return bound->Get(); }

private:
    std::shared_ptr<Ref<SmartHumanoidWeaponController>> bound;
    std::string key; // names this binding's callback on the controller copy
};
