#pragma once

#include "game/weapons/BaseHitEffect.h"

// The scene's blood where hits land.
class BloodHitEffect : public BaseHitEffect
{
public:
    static BloodHitEffect* Instance(); // the one registered at creation; null when the scene has none

protected:
    void OnCreate() override;
};
