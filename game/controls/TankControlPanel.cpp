/*
 * Adds the reload gauge to the bike panel's reflected fields and registers the panel when it is
 * created, so that Instance can find it.
 */
#include "game/controls/TankControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/UIImage.h"

static const bool tankControlPanelType = ComponentTypes::Register<TankControlPanel>("TankControlPanel");

TankControlPanel& TankControlPanel::Instance()
{
    // A panel must be registered before this call, as the result is dereferenced directly.
    return *FindInstance<TankControlPanel>({InstanceKind::Registered});
}

void TankControlPanel::Reflect(FieldVisitor& visitor)
{
    BikeControlPanel::Reflect(visitor);
    visitor.Field("ReloadIndicator", ReloadIndicator);
}

void TankControlPanel::OnCreate()
{
    RegisterInstance(*this);
}
