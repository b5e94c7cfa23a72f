#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <vector>

class DrivableVehicle;

// One call of the vehicle demo's round: the vehicle, where the hero stands to take it and, when
// given, where the vehicle is set first (the helicopter lifted out of the pool onto its bank).
struct VehicleDemoStop
{
    Ref<DrivableVehicle> Vehicle;
    Ref<Transform> Spot;
    Ref<Transform> VehicleAt;

    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("Vehicle", Vehicle);
        visitor.Field("Spot", Spot);
        visitor.Field("VehicleAt", VehicleAt);
    }
};

// Takes the vehicle demo's hero into each vehicle and out, the way a player would: it puts him at a
// stop's spot, presses the get-in button once it shows, sits a moment, then presses the get-out
// button once that shows. A vehicle that refuses him (a helicopter standing in water) is left after a
// moment. The keys 1 to 9 put him at that stop's spot instead and end the round: R does the rest.
class VehicleDemoDriver : public Component
{
public:
    std::vector<VehicleDemoStop> Stops;
    float Seated = 1.5f;  // real seconds he sits once the get-out button shows
    float Refused = 2.0f; // real seconds he stands by a vehicle that will not take him

    void Reflect(FieldVisitor& visitor) override;

    // Stops whose vehicle took him in, and out again, since the start.
    int StopsDone() const { return done; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine Round();
    Routine Visit(VehicleDemoStop stop);
    void PutHeroAt(const VehicleDemoStop& stop) const;

    bool keysTookOver = false;
    int done = 0;
};
