#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;

// The vehicle camera demo's choice of view, keys 1 to 4: the car in the vehicle camera, the glider in
// the fly camera's "Glide", the jet in the aircraft camera, and the jet in the fly camera's "Aircraft".
class VehicleCameraDemoKeys : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // 1 to 4 as the keys; anything else changes nothing.
    void Select(int view);

    Ref<Transform> Car;
    Ref<Transform> Glider;
    Ref<Transform> Jet;

protected:
    void OnUpdate() override;
};
