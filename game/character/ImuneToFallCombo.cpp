/*
 * Turns combo stacks into counted immunity holds on the player, found once at start, and keeps its
 * own tally so that clearing releases just those.
 */
#include "game/character/ImuneToFallCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/Player.h"

static const bool imuneToFallComboType = ComponentTypes::Register<ImuneToFallCombo>("ImuneToFallCombo");

void ImuneToFallCombo::Reflect(FieldVisitor& visitor)
{
    BaseComboEffect::Reflect(visitor);
    visitor.Field("CollisionInvul", CollisionInvul);
    visitor.Field("ExplosionInvul", ExplosionInvul);
}

void ImuneToFallCombo::OnStart()
{
    BaseComboEffect::OnStart();
    player = FindPlayer();
}

void ImuneToFallCombo::AddStackEffect()
{
    Player* hero = player.Get();
    // Without a player nothing is tallied, so the counters match the holds really taken.
    if (!hero)
        return;
    if (CollisionInvul)
    {
        hero->SetRDCollInvul(true);
        ++collisionHolds;
    }
    if (ExplosionInvul)
    {
        hero->SetRDExpInvul(true);
        ++explosionHolds;
    }
}

// Three collision stacks mean three releases. The counters reach zero even when the player is
// gone, so a second clear releases nothing.
void ImuneToFallCombo::ClearStacksEffects()
{
    Player* hero = player.Get();
    for (; collisionHolds > 0; --collisionHolds)
        if (hero)
            hero->SetRDCollInvul(false);
    for (; explosionHolds > 0; --explosionHolds)
        if (hero)
            hero->SetRDExpInvul(false);
}
