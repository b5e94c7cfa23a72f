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

    // Nothing while not initialised or for null; each target is taken once.
    void AddPersonalTarget(HitEntity* target);
    const std::vector<Ref<HitEntity>>& GetPersonalTargets() const { return personalTargets; }
    // Once per controller and only while initialised: a hit sends it back to searching for targets.
    void InitBackToDummyLogic();
    bool IsBackToDummyLogic() const { return backToDummyLogic; }

private:
    std::vector<Ref<HitEntity>> personalTargets;
    bool backToDummyLogic = false;
};
