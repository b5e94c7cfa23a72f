/*
 * Supplies empty bodies for the listener interface, so a caller can raise an event without asking
 * whether the listener handles it, and a derived class compiles with just the overrides it needs.
 * Parameters are unnamed because nothing reads them.
 */
#include "game/quests/IEvent.h"

void IEvent::PlayerDeadEvent(SuicideAchievment::DethType) {}
void IEvent::NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) {}
void IEvent::PickedQwestItemEvent(const Vector3&, QwestPickupType, BaseTask*) {}
void IEvent::PointReachedEvent(const Vector3&, BaseTask*) {}
void IEvent::PointReachedByVehicleEvent(const Vector3&, BaseTask*, DrivableVehicle*) {}
void IEvent::GetIntoVehicleEvent(DrivableVehicle&) {}
void IEvent::GetOutVehicleEvent(DrivableVehicle&) {}
void IEvent::PickUpCollectionEvent(const std::string&) {}
void IEvent::GetLevelEvent(int) {}
void IEvent::GetShopEvent() {}
void IEvent::BuyItemEvent(GameItem*) {}
void IEvent::EquipItemEvent(int) {}
void IEvent::VehicleDrawingEvent(DrivableVehicle&) {}
void IEvent::PlayerLeaveZoneEvent(const Vector3&, BaseTask*) {}
