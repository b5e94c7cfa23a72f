#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "game/population/NPCWeaponBinding.h"

// On an NPC's shooting states: the clock of its shots. Entering sets "ShootSpeed" to the weapon's
// rate; the first update fires at the recorded victim, and so does every update once the state has
// passed 0.9 of its length (a looping state's time grows past 1). The gun's own delay and ammunition
// keep the real rate.
class NPCShootingAssistant : public StateMachineBehaviour
{
public:
    static constexpr float RearmTime = 0.9f;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    NPCWeaponBinding weaponController;
    bool shooted = false; // this cycle's shot has been asked for
};
