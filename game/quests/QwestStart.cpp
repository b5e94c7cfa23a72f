/*
 * Starts the offered quest through the hub when a collider whose object has a CharacterSensor
 * enters the trigger.
 */
#include "game/quests/QwestStart.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterSensor.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"

static const bool qwestStartType = ComponentTypes::Register<QwestStart>("QwestStart");

void QwestStart::OnTriggerEnter(Collider& other)
{
    if (!Qwest || !GameEventManager::Exists() || !other.GetGameObject().GetComponent<CharacterSensor>())
        return;
    GameEventManager& hub = GameEventManager::Instance();
    if (hub.TimeQwestActive()) // refused silently; the hub sounds only its own refusals
        return;
    // The point goes back to its pool only after a successful start; a refusal leaves it out to be
    // entered again.
    if (hub.StartQwest(*Qwest))
        PoolManager::Instance().ReturnToPool(this);
}
