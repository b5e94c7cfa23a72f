#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/city/CityLayout.h"

#include <vector>

class GameObject;
class TrafficLight;

// The city's traffic lights, raised under this object when the scene creates it, from the layout of the
// scene's city. Every crossing of three streets or more gets two lights: the streets along z start on red,
// the ones along x on green. Each street with lanes toward the crossing gets a post at its right-hand
// corner and a stop box across those lanes just outside the crossing, which the cars take for a blocked
// road while their light is red or yellow. Both lights show yellow at once as the cycle turns, so stopping
// on yellow gives the crossing its time to clear.
class CityTrafficLights : public Component
{
public:
    static constexpr float RedTime = 20.0f; // s
    static constexpr float YellowTime = 4.0f;
    static constexpr float GreenTime = 20.0f;
    static constexpr float StopBoxDepth = 1.0f;  // m along the street
    static constexpr float StopBoxHeight = 3.0f; // m

    int GetExecutionPriority() const override; // after the city, whose layout it reads

    // Two lights per crossing of the layout, in the order of its nodes, under root: the one of the
    // streets along z first.
    static std::vector<TrafficLight*> Build(GameObject& root, const CityLayout& layout);

    const std::vector<Ref<TrafficLight>>& GetLights() const { return lights; }

protected:
    void OnCreate() override;

private:
    std::vector<Ref<TrafficLight>> lights;
};
