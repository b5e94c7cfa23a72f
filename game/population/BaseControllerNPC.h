#pragma once

#include "engine/core/Component.h"

// The base of an NPC's behaviour controllers: its NPC initialises the one it switches to and
// de-initialises the one it leaves.
class BaseControllerNPC : public Component
{
public:
    virtual void Init() { initialized = true; }
    virtual void DeInit() { initialized = false; }
    bool IsInitialized() const { return initialized; }

private:
    bool initialized = false;
};
