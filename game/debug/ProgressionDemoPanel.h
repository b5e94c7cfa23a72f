#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/StatsList.h"

class HitEntity;
class Player;
class UpgradeElement;

// The progression demo's panel: the player's values, level and threshold, the stat levels with a
// raise each, the loadout in use, experience gains, a save point and the reset of progress, and a
// dummy the hero strikes down for its experience through the kill registry.
class ProgressionDemoPanel : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<::Player> Hero;
    Ref<HitEntity> Dummy;
    float StrikeDamage = 50.0f; // MeleeHit damage per strike of the hero

    // The hero hits the dummy; a dead dummy comes back instead, ready for the next kill.
    void StrikeDummy();

protected:
    void OnStart() override;
    void OnGUI() override;

private:
    void ValuesSection();
    void LevelSection();
    void DummySection();
    void StatsSection();
    void LoadoutSection();
    void Raise(StatsList stat);
    void ResetProgress();

    Ref<UpgradeElement> element; // the one raise the stat rows share, its stat set per click
};
