#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <vector>

class DrivableVehicle;
class GameObject;
class Transform;

// The driver demo's street: each car comes from its pool at its spot and gets a driver seated the way the
// traffic seats one (the driver from his pool under the car, told to sit, the car taking his side).
class SeatDriverDemo : public Component
{
public:
    struct Seat
    {
        Ref<GameObject> Car;
        Ref<GameObject> Driver;
        Ref<Transform> Spot;
        void Reflect(FieldVisitor& visitor);
    };

    std::vector<Seat> Seats;

    void Reflect(FieldVisitor& visitor) override;

    // In the order of the seats.
    const std::vector<Ref<DrivableVehicle>>& Cars() const { return cars; }
    // The car out of its pool nearest the point; null when none is.
    DrivableVehicle* NearestCar(const Vector3& point) const;

protected:
    void OnStart() override;

private:
    Routine Run();
    void SeatIn(const Seat& seat);

    std::vector<Ref<DrivableVehicle>> cars;
};
