#pragma once

#include "game/core/ObjectRespawner.h"

// A respawner whose template can be replaced while the game runs: a garage keeps the player's chosen
// vehicle at its spot this way.
class ControlableObjectRespawner : public ObjectRespawner
{
public:
    // Nothing for null. With instantReturn the copy out goes back now; otherwise it stays until it
    // is gone. The new template is due at once: spawned now when the marker is on and no copy is out.
    void SetNewObject(GameObject* newObject, RespawnedObjectType newObjectType, bool instantReturn);
};
