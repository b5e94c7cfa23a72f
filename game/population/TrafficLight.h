#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

// Switches groups of objects in a red, yellow, green cycle: the lamps, and the invisible boxes across the
// lanes that a traffic car's look-ahead trigger takes for a blocked road. Every light runs on the game
// clock, so lights of one timing stay in step across the city, and two lights of opposite RedFirst give a
// crossing's two roads turns. The cycle runs forward through the entries and back again, so the end
// colours show for their whole time across each turn and yellow shows on both ways.
class TrafficLight : public Component
{
public:
    enum class TrafficLightColor
    {
        None = -1,
        Red = 0,
        Yellow = 1,
        Green = 2,
    };

    struct LightObjects
    {
        TrafficLightColor TrafficLight = TrafficLightColor::Red;
        float ActiveTime = 0.0f; // s
        std::vector<Ref<GameObject>> Objects;
        void Reflect(FieldVisitor& visitor);
    };

    static constexpr const char* TrafficObstaclesLayerName = "TrafficPseudoObstacles";
    // Draws every light's boxes in the colour it shows.
    static inline bool IsDebug = false;

    void Reflect(FieldVisitor& visitor) override;

    void ActivateLight(TrafficLightColor color);
    void SetLightObjectsStatus(TrafficLightColor color, bool activate);
    // signalLength: the colour's time, 0 when no entry has it.
    void SetLightObjectsStatus(TrafficLightColor color, bool activate, float& signalLength);
    // The colour at phaseTime into a pass and the time it still has to run; localRedPhase is whether the
    // pass runs from the first entry toward the last.
    TrafficLightColor CalculateCurrentColor(float phaseTime, bool evenCycle, float& signalLength,
                                            bool& localRedPhase) const;
    void NextSignal();
    int CalculateNextLightIndex() const;

    TrafficLightColor CurrentColor() const { return currentTrafficLight; }
    float CurrentSignalLength() const { return currentSignalLength; }
    float CycleTime() const { return cycleTime; }
    bool IsDark() const { return dark; }

    // In even cycles the light runs from red toward green; clear, from green toward red.
    bool RedFirst = false;
    // In colour order Red, Yellow, Green, so that entry i holds colour i.
    std::vector<LightObjects> LightAndObjects;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void DrawBoxes() const;

    float lastSignalChangeTime = 0.0f;
    // Red until the first switch, as the light's cycle counts from its first entry.
    TrafficLightColor currentTrafficLight = TrafficLightColor::Red;
    float currentSignalLength = 0.0f;
    bool redPhase = true;
    float cycleTime = 0.0f; // s of one pass through the entries
    bool dark = false;      // a light without time to cycle shows nothing
};
