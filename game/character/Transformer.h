#pragma once

#include "engine/core/Component.h"

// The robot-car change of a hero model; while it runs, the hero's own blasts are held back.
class Transformer : public Component
{
public:
    bool transformating = false;
};
