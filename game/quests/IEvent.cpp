#include "game/quests/IEvent.h"

void IEvent::NpcKilledEvent(const Vector3&, Faction, HitEntity*, HitEntity*) {}

void IEvent::GetLevelEvent(int) {}

void IEvent::GetShopEvent() {}

void IEvent::BuyItemEvent(GameItem*) {}

void IEvent::EquipItemEvent(int) {}

void IEvent::GetIntoVehicleEvent(DrivableVehicle&) {}

void IEvent::GetOutVehicleEvent(DrivableVehicle&) {}

void IEvent::VehicleDrawingEvent(DrivableVehicle&) {}
