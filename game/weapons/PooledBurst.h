#pragma once

#include "engine/core/Transform.h"
#include "game/core/IInitable.h"
#include "game/weapons/BaseHitEffect.h"

// A pooled one-shot effect: each time the pool hands it out, every emitter under it bursts once where
// it was placed. Emitters keep their own settings, so the copy is reused as it was authored.
class PooledBurst : public BaseHitEffect, public IInitable
{
public:
    void Init() override { Emit(GetTransform().GetPosition()); }
    void DeInit() override {}
};
