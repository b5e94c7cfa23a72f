#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <string>

// Puts its object at one of the city's named places when the scene starts (the hero at
// "PlayerStart"), facing the way the place faces; an offset in the place's frame lets a camera
// stand behind and above it. The city raises its places first, so they exist by then.
class StartAtMarker : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void SetPlacement(std::string markerName, const Vector3& markerOffset, bool lookAt)
    {
        marker = std::move(markerName);
        offset = markerOffset;
        lookAtMarker = lookAt;
    }
    // Moves the object now; false (and a logged error) when the city has no such place.
    bool MoveToMarker();

protected:
    void OnStart() override;

private:
    std::string marker = "PlayerStart";
    Vector3 offset;              // in the marker's frame
    bool lookAtMarker = false;   // turn to face the place (a camera), else take its heading
    Vector3 lookOffset{0, 1, 0}; // the point looked at, above the place
};
