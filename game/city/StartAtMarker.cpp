/*
 * Moves its object to a named place once, when OnStart runs, or again whenever MoveToMarker is
 * called. The place is looked up by name on each call, so a changed marker takes effect at the
 * next one.
 */
#include "game/city/StartAtMarker.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

static const bool startAtMarkerType = ComponentTypes::Register<StartAtMarker>("StartAtMarker");

void StartAtMarker::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("marker", marker);
    visitor.Field("offset", offset);
    visitor.Field("lookAtMarker", lookAtMarker);
    visitor.Field("lookOffset", lookOffset);
}

void StartAtMarker::OnStart()
{
    MoveToMarker();
}

bool StartAtMarker::MoveToMarker()
{
    GameObject* place = Runtime::Current().Find(marker);
    if (!place)
    {
        Log::Error("StartAtMarker on '", GetGameObject().GetName(), "': the city has no place '", marker, "'");
        return false;
    }
    const Transform& at = place->GetTransform();
    Transform& self = GetTransform();
    // Position comes first because LookAt aims from where the object stands. The offset follows
    // the place's rotation, while lookOffset is added along the world axes.
    self.SetPosition(at.TransformPoint(offset));
    if (lookAtMarker)
        self.LookAt(at.GetPosition() + lookOffset, Vector3::Up);
    else
        self.SetRotation(at.GetRotation());
    // A body keeps its own pose until the next step otherwise and would pull the object back.
    if (Rigidbody* body = GetGameObject().GetComponent<Rigidbody>())
    {
        body->SetPosition(self.GetPosition());
        body->SetRotation(self.GetRotation());
        // Drops the speed from before the move, which would otherwise carry the body away from the
        // place.
        body->SetVelocity(Vector3::Zero);
    }
    return true;
}
