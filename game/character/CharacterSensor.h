#pragma once

#include "engine/core/Component.h"
#include "game/core/SlowUpdateProc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Collider;

// The hero's proximity trigger: vehicles beside him become candidates to get into, or obstacles on
// his walk to a car door. Its capsule hugs his body, because quest start columns and quest points
// take its touch as his arrival; the vehicles he may take are also looked for as far around him as
// the get-in choice keeps a candidate, so a car parked beside his way offers its door from there,
// not only once he brushes against it.
class CharacterSensor : public Component
{
public:
    static constexpr float ReachPeriod = 0.1f; // s between looks around: the get-in choice's own rate
    static constexpr std::size_t ReachCapacity = 64; // colliders one look sees: a jam of cars' bodies

    std::string VehicleLayer = "BigDynamic"; // the layer vehicle bodies are on

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnTriggerStay(Collider& other) override;

private:
    void LookForVehiclesInReach();

    std::unique_ptr<SlowUpdateProc> reachProc;
    std::array<Collider*, ReachCapacity> inReach{}; // one look's colliders, kept to allocate nothing
    std::optional<std::uint32_t> vehicleMask; // VehicleLayer's, looked up once: a bad name is said once
};
