/*
 * Turns number keys into camera views: a pressed key picks a row of the table, and selecting it
 * sets the target, then the mode, then that mode's configuration.
 */
#include "game/debug/VehicleCameraDemoKeys.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/camera/CameraManager.h"

static const bool vehicleCameraDemoKeysType =
    ComponentTypes::Register<VehicleCameraDemoKeys>("VehicleCameraDemoKeys");

namespace
{
struct View
{
    KeyCode key;
    CameraMode::Type mode;
    const char* configuration;
};

// Rows pair by position with the targets in Select, and the count 4 is written out in the loop and
// the range check, so a new row means changing all three.
const View Views[] = {
    {KeyCode::Alpha1, CameraMode::Type::ThirdPersonVehicle, "Default"},
    {KeyCode::Alpha2, CameraMode::Type::Fly, "Glide"},
    {KeyCode::Alpha3, CameraMode::Type::Aircraft, "Default"},
    {KeyCode::Alpha4, CameraMode::Type::Fly, "Aircraft"},
};
} // namespace

void VehicleCameraDemoKeys::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Car", Car);
    visitor.Field("Glider", Glider);
    visitor.Field("Jet", Jet);
}

void VehicleCameraDemoKeys::OnUpdate()
{
    for (int view = 0; view < 4; ++view)
        if (Input::GetKeyDown(Views[view].key))
            Select(view + 1);
}

void VehicleCameraDemoKeys::Select(int view)
{
    // Checked before indexing, as view 0 would read element -1.
    if (view < 1 || view > 4)
        return;
    Transform* targets[] = {Car.Get(), Glider.Get(), Jet.Get(), Jet.Get()};
    Transform* target = targets[view - 1];
    if (!target)
        return;
    CameraManager& manager = CameraManager::Instance();
    manager.SetCameraTarget(target);
    manager.SetMode(Views[view - 1].mode, false);
    // Asked after the switch, so the configuration goes to the new mode; views 2 and 4 share the
    // fly mode and differ here.
    if (CameraMode* mode = manager.GetCurrentCameraMode())
        mode->SetCameraConfigMode(Views[view - 1].configuration);
}
