#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicles/SmokeState.h"

// The smoke a vehicle shows at one stage: a pooled particle template.
struct Smoke
{
    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("SmokeState", SmokeState);
        visitor.Field("SmokeParticle", SmokeParticle);
    }

    ::SmokeState SmokeState = ::SmokeState::None;
    Ref<GameObject> SmokeParticle;
};
