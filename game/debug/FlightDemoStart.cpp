/*
 * A one-shot component: its first physics step either lifts the hero and presets his flying state
 * or logs an error, and later steps return at once.
 */
#include "game/debug/FlightDemoStart.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"
#include "game/character/MoveState.h"
#include "game/character/Player.h"

static const bool flightDemoStartType = ComponentTypes::Register<FlightDemoStart>("FlightDemoStart");

void FlightDemoStart::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Altitude", Altitude);
}

void FlightDemoStart::OnFixedUpdate()
{
    if (started)
        return;
    // Set before the checks below, so a hero without super flight is reported once and not again
    // at each physics step.
    started = true;
    Player* player = GetComponent<Player>();
    const AnimationController* driver = GetComponent<AnimationController>();
    if (!player || !driver || !driver->UseSuperFly)
    {
        Log::Error("FlightDemoStart on '", GetName(), "': no hero with super flight here; he stays on the street");
        return;
    }
    const Vector3 place = GetTransform().GetPosition() + Vector3::Up * Altitude;
    // With a body, the move goes through physics, and the zeroed velocity keeps earlier motion
    // from carrying over to the new height.
    if (Rigidbody* body = GetComponent<Rigidbody>())
    {
        body->SetPosition(place);
        body->SetVelocity(Vector3::Zero);
    }
    else
        GetTransform().SetPosition(place);
    player->defMoveState = MoveState::Fly; // as the fly button would: the driver takes off in this step
}
