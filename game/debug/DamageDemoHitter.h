#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"

#include <vector>

// The damage demo's unseen attacker: shoots every target once a period, books a crime every other
// period so the wanted level climbs, and brings a dead target back at its next turn. A target's
// world bar that its health does not drive (the health drives the HUD bar) is kept in step here.
class DamageDemoHitter : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    std::vector<Ref<HitEntity>> Targets;
    float Damage = 25.0f;     // per shot, before the target's defence
    float HitPeriod = 1.0f;   // seconds between shots
    float CrimePeriod = 2.0f; // seconds between crimes

protected:
    void OnStart() override;

private:
    void HitAll();
    void BookCrime();
    static void KeepWorldBarInStep(HitEntity& target);
};
