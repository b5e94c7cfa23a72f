#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/StartedTranform.h"

#include <vector>

class Rigidbody;

// A burnt-out car: as it appears its loose wheels come off to either side, and before it goes back to
// its pool they are put back where they sat, so the next wreck has its wheels on.
class DestroyedCar : public Component
{
public:
    std::vector<Ref<Rigidbody>> LeftWheels;
    std::vector<Ref<Rigidbody>> RightWheels;
    float WheelPushStrength = 10.0f;

    void Reflect(FieldVisitor& visitor) override;

    // The wheels come off: unparented where they are and pushed away from the wreck's sides.
    void Init();
    // After delay seconds the wheels go back under the wreck and the wreck back to its pool.
    void DeInitWithDelay(float delay);

    const std::vector<StartedTranform>& StartedTranforms() const { return startedTranforms; }

private:
    void AddTranformsInList(const std::vector<Ref<Rigidbody>>& wheels);
    void ApplyForceOnToWheels(const std::vector<Ref<Rigidbody>>& wheels, const Vector3& direction);
    Routine ReturnAfter(float delay);

    std::vector<StartedTranform> startedTranforms;
};
