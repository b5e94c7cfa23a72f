#pragma once

#include "game/weapons/BaseHitEffect.h"

// The scene's sparks where hits land.
class SparksHitEffect : public BaseHitEffect
{
public:
    static SparksHitEffect* Instance(); // the one registered at creation; null when the scene has none

protected:
    void OnCreate() override;
};
