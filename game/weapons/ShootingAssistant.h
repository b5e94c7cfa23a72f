#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

class WeaponController;

// On the animator's shooting states: the clock of every shot. Entering sets "ShootSpeed" to the
// weapon's rate; the first update fires, and so does every update once the state has passed 0.9 of
// its length (a looping state's time grows past 1). The weapon's cooldown keeps the real rate.
class ShootingAssistant : public StateMachineBehaviour
{
public:
    static constexpr float RearmTime = 0.9f; // normalized time past which the next update fires again

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    WeaponController* Controller(Animator& animator);

    Ref<WeaponController> weaponController;
    bool shooted = false; // this cycle's shot has been fired
};
