#pragma once

#include "engine/math/Vector3.h"
#include "game/character/Faction.h"

class DrivableVehicle;
class GameItem;
class HitEntity;

// The game events that quests and achievements follow, raised by the systems where they happen.
class IEvent
{
public:
    // An NPC died where it stood; killer is its last hitter, null for the environment. No quest or
    // achievement follows kills yet, so there is nobody to tell.
    void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer);
    // The player reached a level. Nothing follows levels yet.
    void GetLevelEvent(int level);
    // A shop purchase, paid or free, before the item is given.
    void GetShopEvent();
    // The item of a shop purchase, right after GetShopEvent.
    void BuyItemEvent(GameItem* item);
    // An equip request of the item, before it is applied.
    void EquipItemEvent(int itemID);
    // The player took the wheel, left it (once the door animation is over), or the vehicle he drives
    // sank deep into water. Nothing follows vehicles yet.
    void GetIntoVehicleEvent(DrivableVehicle& vehicle);
    void GetOutVehicleEvent(DrivableVehicle& vehicle);
    void VehicleDrawingEvent(DrivableVehicle& vehicle);
};
