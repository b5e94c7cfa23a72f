#include "game/population/RagdollDamageReciever.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool ragdollDamageRecieverType =
    ComponentTypes::Register<RagdollDamageReciever>("RagdollDamageReciever");

void RagdollDamageReciever::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("RdStatus", RdStatus);
}
