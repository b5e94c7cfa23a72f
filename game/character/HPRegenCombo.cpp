#include "game/character/HPRegenCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/Player.h"

#include <algorithm>

static const bool hpRegenComboType = ComponentTypes::Register<HPRegenCombo>("HPRegenCombo");

void HPRegenCombo::Reflect(FieldVisitor& visitor)
{
    BaseComboEffect::Reflect(visitor);
    visitor.Field("PerKillHPRegen", PerKillHPRegen);
    visitor.Field("MaxAdditionalHPRegen", MaxAdditionalHPRegen);
}

void HPRegenCombo::OnStart()
{
    BaseComboEffect::OnStart();
    player = FindPlayer();
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& info)
{
    Player* hero = player.Get();
    if (!hero)
        return;
    const float share =
        std::min(MaxAdditionalHPRegen, PerKillHPRegen * static_cast<float>(info.ComboMultiplier));
    // Added through the stat, which holds it to the maximum and shows it: without regeneration nothing
    // else would ever bring an overfilled health back down.
    hero->Health->SetAmount(share * hero->Health->Max);
}
