/*
 * Tells whether a body is in water by counting trigger entries and exits on the water layer. The
 * trigger calls change only the count and the height; CheckSurface, run from Init and each fixed
 * step, turns the count into the InWater flag. Reset clears all of this at once.
 */
#include "game/character/WaterSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "game/core/GameManager.h"

#include <algorithm>

static const bool waterSensorType = ComponentTypes::Register<WaterSensor>("WaterSensor");

int WaterSensor::WaterLayerNumber = -1;

void WaterSensor::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("sensorCollider", sensorCollider);
}

void WaterSensor::OnCreate()
{
    // The number is static, so once one sensor has found the layer the others skip the lookup.
    if (WaterLayerNumber == -1)
        WaterLayerNumber = LayerTable::Project().NameToLayer("Water");
    waterHeight = defaultSurfaceHeight;
    if (!sensorCollider.Get())
        sensorCollider = Ref<Collider>(GetComponent<Collider>());
}

void WaterSensor::OnEnable()
{
    if (DebugLog && GameManager::ShowDebugs)
        Log::Info("Сенсор воды проснулся.");
}

void WaterSensor::Init()
{
    CheckSurface();
}

void WaterSensor::Reset()
{
    waterTriggersCount = 0;
    lastEnteredTrigger = Ref<Collider>();
    currSurfaceStatePack = SurfaceStatePack{};
    waterHeight = defaultSurfaceHeight;
}

void WaterSensor::OnFixedUpdate()
{
    CheckSurface();
}

void WaterSensor::CheckSurface()
{
    currSurfaceStatePack.InWater = waterTriggersCount > 0;
}

void WaterSensor::OnTriggerEnter(Collider& other)
{
    // A repeated enter from the volume entered last is not counted again.
    if (other.GetGameObject().GetLayer() != WaterLayerNumber || lastEnteredTrigger.Get() == &other)
        return;
    waterHeight = other.GetTransform().GetPosition().y; // a water volume's origin lies on its surface
    lastEnteredTrigger = Ref<Collider>(&other);
    ++waterTriggersCount;
    if (DebugLog)
        Log::Info("Вошел в триггер: ", waterTriggersCount, " ", other.GetName());
}

void WaterSensor::OnTriggerExit(Collider& other)
{
    if (other.GetGameObject().GetLayer() != WaterLayerNumber)
        return;
    // Forgotten on exit, or coming straight back into the same volume would be taken for a repeat.
    if (lastEnteredTrigger.Get() == &other)
        lastEnteredTrigger = Ref<Collider>();
    // An exit may follow a Reset that has already zeroed the count, so it stops at zero.
    waterTriggersCount = std::max(0, waterTriggersCount - 1);
    if (DebugLog && GameManager::ShowDebugs)
        Log::Info("Вышел из триггера: ", waterTriggersCount);
}
