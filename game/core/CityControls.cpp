/*
 * Activates the object wired into its field once, on creation; when the field holds no live object
 * it logs an error and changes nothing.
 */
#include "game/core/CityControls.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

static const bool cityControlsType = ComponentTypes::Register<CityControls>("CityControls");

void CityControls::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("City", city);
}

void CityControls::OnCreate()
{
    if (GameObject* root = city.Get())
        root->SetActive(true);
    else
        Log::Error("CityControls on '", GetName(), "': no city to switch on");
}
