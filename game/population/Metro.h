#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MetroMarkForMiniMap;

// A metro station: where the hero comes up when he rides here, and its mark on the map.
class Metro : public Component
{
public:
    Ref<Transform> EnterPoint;
    Ref<MetroMarkForMiniMap> MetroMark; // among the station's children when not set

    void Reflect(FieldVisitor& visitor) override;
    // The hero arrives here: this becomes the current station and the trip is over.
    void ExitFromMetro();

protected:
    void OnStart() override;
};
