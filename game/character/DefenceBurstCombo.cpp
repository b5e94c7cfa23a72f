/*
 * Raises the player's defence with the combo's stacks and puts it back when they clear. Player and
 * base table are taken once, at the start; without a player both steps do nothing.
 */
#include "game/character/DefenceBurstCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/Player.h"

static const bool defenceBurstComboType = ComponentTypes::Register<DefenceBurstCombo>("DefenceBurstCombo");

void DefenceBurstCombo::Reflect(FieldVisitor& visitor)
{
    BaseComboEffect::Reflect(visitor);
    visitor.Field("DefencePerStack", DefencePerStack);
}

void DefenceBurstCombo::OnStart()
{
    BaseComboEffect::OnStart();
    player = FindPlayer();
    if (Player* hero = player.Get())
        baseDefence = hero->Defence;
}

void DefenceBurstCombo::AddStackEffect()
{
    // Built from the base each time, not from the current table: 0.3 with 0.1 a stack is 0.6 at 3
    // stacks.
    if (Player* hero = player.Get())
        hero->Defence = baseDefence + DefencePerStack * static_cast<float>(currStacks);
}

void DefenceBurstCombo::ClearStacksEffects()
{
    if (Player* hero = player.Get())
        hero->Defence = baseDefence;
}
