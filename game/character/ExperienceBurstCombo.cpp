/*
 * Grants extra experience the moment the combo effect starts, as a share of what the last victim
 * is worth. The share grows with the combo and is passed on to LevelManager.
 */
#include "game/character/ExperienceBurstCombo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/economy/LevelManager.h"

#include <algorithm>

static const bool experienceBurstComboType =
    ComponentTypes::Register<ExperienceBurstCombo>("ExperienceBurstCombo");

void ExperienceBurstCombo::Reflect(FieldVisitor& visitor)
{
    BaseComboEffect::Reflect(visitor);
    visitor.Field("PerKillExpMult", PerKillExpMult);
    visitor.Field("MaxAdditionalExpMult", MaxAdditionalExpMult);
}

void ExperienceBurstCombo::OnStart()
{
    BaseComboEffect::OnStart();
    player = FindPlayer();
}

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& info)
{
    const HitEntity* victim = info.LastVictim.Get();
    if (!victim)
        return;
    // With the default fields, combo 5 gives 0.25, so a victim worth 30 yields 7.5, cut to 7 by
    // the integer cast. From combo 20 on, the cap of 1.0 holds.
    const float share =
        std::min(MaxAdditionalExpMult, PerKillExpMult * static_cast<float>(info.ComboMultiplier));
    // Every kill of a blast lands in one frame; its gains share that frame's one save.
    LevelManager::Instance().AddExperienceSavedAtFrameEnd(static_cast<int>(share * victim->ExperienceForAKill),
                                                          false);
}
