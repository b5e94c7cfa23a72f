#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Shows the maps off in a demo: a moment into the run it long-presses the full map at a street
// corner, as a player would, so the user mark and its route appear, and may leave the full map open.
class MapDemoMark : public Component
{
public:
    Vector3 Point;      // world place of the mark
    float Delay = 1.0f; // scaled seconds after the start
    bool OpenFullMap = false;
    float FullMapDelay = 12.0f; // scaled seconds after the start, once the route is drawn

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;

private:
    Routine Show();
};
