/*
 * Contact refills a countdown that updates drain; it may end slightly below zero, which CanMove
 * counts as free.
 */
#include "game/population/DummyNPCSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

static const bool dummyNpcSensorType = ComponentTypes::Register<DummyNPCSensor>("DummyNPCSensor");

void DummyNPCSensor::OnTriggerStay(Collider&)
{
    counter = HoldSeconds;
}

void DummyNPCSensor::OnUpdate()
{
    if (counter > 0.0f)
        counter -= Time::DeltaTime();
}
