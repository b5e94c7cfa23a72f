#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleEmitter.h"

#include <vector>

// Particles where something is struck: the effect moves to the point and each of its emitters
// bursts once. The emitters are the ones under the effect's object when it is created.
class BaseHitEffect : public Component
{
public:
    void Emit(const Vector3& point);

protected:
    void OnCreate() override;

private:
    std::vector<Ref<ParticleEmitter>> emitters;
};
