#pragma once

#include "engine/core/Ref.h"
#include "game/population/BaseControllerNPC.h"

#include <vector>

class HitEntity;

// The combat controller: it fights its targets, the personal ones first.
class SmartHumanoidController : public BaseControllerNPC
{
public:
    bool IsFCKingManiac = false; // attacks anyone, not only its faction's enemies

    void Reflect(FieldVisitor& visitor) override;
    // A pooled copy serves another NPC next: it forgets this one's targets.
    void DeInit() override;

    // Nothing while not initialised, for null or for a friend of the NPC's faction; each target is
    // taken once, and is a target in sight too.
    void AddPersonalTarget(HitEntity* target);
    // Nothing while not initialised, for null, a friend, or the NPC's own status or body parts; each
    // target is listed once in its list.
    void AddTarget(HitEntity* target, bool toSecondary);
    const std::vector<Ref<HitEntity>>& GetTargets() const { return targetInSightSensor; }
    const std::vector<Ref<HitEntity>>& GetSecondaryTargets() const { return secondaryTargetInSightSensor; }
    const std::vector<Ref<HitEntity>>& GetPersonalTargets() const { return personalTargets; }
    // Once per controller and only while initialised: a hit sends it back to searching for targets.
    void InitBackToDummyLogic();
    bool IsBackToDummyLogic() const { return backToDummyLogic; }

private:
    bool IsFriend(const HitEntity& target) const;

    std::vector<Ref<HitEntity>> personalTargets;
    std::vector<Ref<HitEntity>> targetInSightSensor;
    std::vector<Ref<HitEntity>> secondaryTargetInSightSensor;
    bool backToDummyLogic = false;
};
