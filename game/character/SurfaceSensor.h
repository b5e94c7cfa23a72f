#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/WaterSensor.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A water sensor with a downward ray that finds the ground and the water surface below: the
// animation driver's ground check, the body's swimming and drowning, vehicles. A check allocates
// nothing: it casts into a buffer of ten hits and refills the same list.
class SurfaceSensor : public WaterSensor
{
public:
    static constexpr int MaxHits = 10;

    std::string SurfaceLayerMask = "Ground"; // a named mask of the layer table, "Water" added by the check
    Vector3 TransformPositionOffset;         // ray origin offset from the sensor's position
    float CheckingRayLenght = 3.0f;          // m

    void Reflect(FieldVisitor& visitor) override;

    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    float CurrGroundSurfaceHeight() const { return groundHeight; }
    const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
    const std::vector<RaycastHit>& SurfaceRaycastHits() const { return surfaceRaycastHits; }

    void CheckSurface() override;

protected:
    void OnCreate() override;

    float groundHeight = defaultSurfaceHeight; // highest ground hit of the last checks that hit

private:
    std::uint32_t mask = 0;
    std::vector<RaycastHit> surfaceRaycastHits;
    std::array<RaycastHit, MaxHits> currentHits;
};
