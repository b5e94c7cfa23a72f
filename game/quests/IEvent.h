#pragma once

#include "engine/math/Vector3.h"
#include "game/character/Faction.h"
#include "game/economy/QwestPickupType.h"
#include "game/quests/SuicideAchievment.h"

#include <string>

class BaseTask;
class DrivableVehicle;
class GameItem;
class HitEntity;

// The fourteen game events that quests and achievements follow, raised by the systems where they
// happen on the hub's Event. Every operation does nothing here: a listener overrides the ones it
// counts. The pointers live only for the call.
class IEvent
{
public:
    virtual ~IEvent() = default;

    // The hero died; type is why.
    virtual void PlayerDeadEvent(SuicideAchievment::DethType type);
    // An entity died where it stood; killer is its last hitter, null for the environment.
    virtual void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim,
                                HitEntity* killer);
    virtual void PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType,
                                      BaseTask* relatedTask);
    virtual void PointReachedEvent(const Vector3& position, BaseTask* task); // on foot
    virtual void PointReachedByVehicleEvent(const Vector3& position, BaseTask* task,
                                            DrivableVehicle* vehicle);
    virtual void GetIntoVehicleEvent(DrivableVehicle& vehicle);            // the hero took the driver's seat
    virtual void GetOutVehicleEvent(DrivableVehicle& vehicle);             // the hero has left it
    virtual void PickUpCollectionEvent(const std::string& collectionName); // a collection completed
    virtual void GetLevelEvent(int level);                                 // the new level
    virtual void GetShopEvent();                                           // any purchase, paid or free
    virtual void BuyItemEvent(GameItem* item); // right after GetShopEvent, before the item is given
    virtual void EquipItemEvent(int itemID);   // before the item is applied
    virtual void VehicleDrawingEvent(DrivableVehicle& vehicle); // each physics step deep in water, driven
    virtual void PlayerLeaveZoneEvent(const Vector3& position, BaseTask* task); // a boss zone
};
