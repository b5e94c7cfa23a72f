#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/IInitable.h"
#include "game/vehicles/VehicleSpecific.h"

#include <string>
#include <vector>

class Animator;
class Renderer;

// A car's detailed model: the animator of its doors, its taillights, the engine's clips by gear and the
// pitch offset of its engine note. Taken from its pool, it wears the paint of the car it stands for.
class CarSpecific : public VehicleSpecific, public IInitable
{
public:
    static constexpr const char* LeftDoorOpenTrigger = "LeftOpen";
    static constexpr const char* RightDoorOpenTrigger = "RightOpen";
    static constexpr const char* EnterInCarAnimatorBool = "EnterInCar";

    void Reflect(FieldVisitor& visitor) override;
    void Init() override;
    // Back in its pool: the doors close, every part of the animated model at its template's pose.
    void DeInit() override;

    Ref<Animator> CarAnimator;
    float GetOutAnimationTime = 3.0f; // s a door takes to open and close
    float PitchOffset = 0.0f;         // added to the engine's pitch: a heavier car sounds lower
    std::vector<Ref<GameObject>> Taillights;
    std::string GearShiftSound;            // clip names of assets/audio
    std::vector<std::string> EngineSounds; // one per gear
    std::string BrakeSound;
    std::vector<Ref<Renderer>> BodyRenderers;
};
