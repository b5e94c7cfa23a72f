#pragma once

#include "game/character/BaseBuff.h"
#include "game/character/ComboManager.h"

class Player;

// A buff a combo starts: with MultAsStackCount the combo's multiplier sets its stacks before the start.
// A finisher ends the run of its controller's effects.
class ComboManager::BaseComboEffect : public BaseBuff
{
public:
    bool MultAsStackCount = false;
    bool IsFinisher = false;

    void Reflect(FieldVisitor& visitor) override;

    using BaseBuff::StartEffect;
    using BaseBuff::StopEffect;
    virtual void StartEffect(const ComboInfo& info);
    virtual void StopEffect(const ComboInfo& info);

protected:
    // The model the effect's weapon hangs on, else the current player.
    Player* FindPlayer() const;
};
