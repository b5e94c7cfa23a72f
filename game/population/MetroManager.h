#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/population/Metro.h"

#include <vector>

// The city's stations: which one the hero is at, which one he chose to ride to, and whether he is
// underground.
class MetroManager : public Component
{
public:
    bool InMetro = false;
    Ref<Metro> CurrentMetro;
    Ref<Metro> TerminusMetro;
    std::vector<Ref<Metro>> Metros;

    // The scene's manager; throws "Metro Manager not find" without one.
    static MetroManager& Instance();
    // The scene's manager, or null.
    static MetroManager* Find();

    void Reflect(FieldVisitor& visitor) override;
    void RegisterMetro(Metro& metro);
    void SetTerminus(Metro& metro) { TerminusMetro = &metro; }
    // Rides to the chosen station, when there is one and the hero stands at another.
    void TakeTheSubway();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
