#pragma once

#include "engine/core/Component.h"
#include "game/core/IInitable.h"

// The base of pooled effects: the pool's hand-out and return need nothing of them by default.
class Effect : public Component, public IInitable
{
public:
    void Init() override {}
    void DeInit() override {}
};
