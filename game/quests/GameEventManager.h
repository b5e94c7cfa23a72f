#pragma once

#include "engine/core/Component.h"
#include "game/quests/IEvent.h"

// The hub of game events of a level: systems raise events on its Event, which hands them to the
// quests and achievements.
class GameEventManager : public Component
{
public:
    // The registered hub; throws "GameEventManager is not initialized" when there is none.
    static GameEventManager& Instance();
    static bool Exists();

    IEvent Event;

protected:
    void OnCreate() override;
};
