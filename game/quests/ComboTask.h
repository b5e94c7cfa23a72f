#pragma once

#include "game/quests/BaseTask.h"
#include "game/weapons/WeaponNameList.h"

// Reach a kill combo. Here its data fields.
class ComboTask : public BaseTask
{
public:
    bool WeaponDependent = true; // a combo of one weapon, else any combo
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;

    template <typename B> static void ListFields(B& fields)
    {
        BaseTask::ListFields(fields);
        fields.Field("WeaponDependent", &ComboTask::WeaponDependent)
            .Field("RequiredWeapon", &ComboTask::RequiredWeapon)
            .Field("RequiredComboCount", &ComboTask::RequiredComboCount);
    }
};
