#include "game/population/BodyPartDamageReciever.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool bodyPartDamageRecieverType =
    ComponentTypes::Register<BodyPartDamageReciever>("BodyPartDamageReciever");

void BodyPartDamageReciever::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("RerouteEntity", RerouteEntity);
}
