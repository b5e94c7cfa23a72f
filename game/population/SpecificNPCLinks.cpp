/*
 * Registers the links component by name and passes its fields to a visitor, after those of the
 * base class.
 */
#include "game/population/SpecificNPCLinks.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

// Only the initialiser's side effect counts: it registers the type during static initialisation,
// before any lookup by name in main.
static const bool specificNpcLinksType = ComponentTypes::Register<SpecificNPCLinks>("SpecificNPCLinks");

void SpecificNPCLinks::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hips", Hips);
    visitor.Field("Head", Head);
    visitor.Field("LeftHand", LeftHand);
    visitor.Field("RightHand", RightHand);
    visitor.Field("ModelColliders", ModelColliders);
    visitor.Field("UsingWeapons", UsingWeapons);
    visitor.Field("SmartActionType", SmartActionType);
    visitor.Field("SmartSprintTime", SmartSprintTime);
}
