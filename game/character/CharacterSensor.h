#pragma once

#include "engine/core/Component.h"

// The hero's proximity trigger: vehicles beside him become candidates to get into, or obstacles on
// his walk to a car door.
class CharacterSensor : public Component
{
protected:
    void OnTriggerStay(Collider& other) override;
};
