/*
 * Moves its object along a looping list of timed legs, one fixed step at a time. The clock picks
 * the leg, the leg sets pitch, roll and turning rate, and the object then moves along its own
 * nose. The heading builds up from step to step and is not reset at the end of a lap, so turns
 * that do not add up to whole circles make each lap start in a new direction.
 */
#include "game/debug/CameraDemoFlyer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

static const bool cameraDemoFlyerType = ComponentTypes::Register<CameraDemoFlyer>("CameraDemoFlyer");

void CameraDemoFlyer::Leg::Reflect(FieldVisitor& visitor)
{
    visitor.Field("seconds", seconds);
    visitor.Field("pitch", pitch);
    visitor.Field("turn", turn);
    visitor.Field("roll", roll);
}

void CameraDemoFlyer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Speed", Speed);
    visitor.Field("Path", Path);
}

void CameraDemoFlyer::OnStart()
{
    heading = GetTransform().GetEulerAngles().y;
}

void CameraDemoFlyer::OnFixedUpdate()
{
    if (Path.empty())
        return;
    const float dt = Time::DeltaTime();
    float total = 0.0f;
    for (const Leg& leg : Path)
        total += leg.seconds;
    // Written as a negation so that a NaN total stops here too.
    if (!(total > 0.0f))
        return;
    // Subtracting keeps the overshoot: with 5 s of legs, a clock of 5.01 goes on at 0.01, so laps
    // do not drift.
    if (clock >= total)
        clock -= total;
    const Leg* leg = &Path.back();
    float start = 0.0f;
    for (const Leg& candidate : Path)
    {
        // A leg of zero seconds is passed over here, as the clock is never below its end once it
        // has reached its start.
        if (clock < start + candidate.seconds)
        {
            leg = &candidate;
            break;
        }
        start += candidate.seconds;
    }
    clock += dt;
    // A turn of 90 degrees over 3 s adds 0.6 degrees in a step of 0.02 s.
    if (leg->seconds > 0.0f)
        heading += leg->turn / leg->seconds * dt;
    Transform& body = GetTransform();
    const Quaternion attitude = Quaternion::Euler(leg->pitch, heading, leg->roll);
    // Moves along the new attitude, so a pitched leg also changes height: at 15 m/s a 0.02 s step
    // covers 0.3 m of path, not of ground.
    body.SetPositionAndRotation(body.GetPosition() + attitude * Vector3::Forward * (Speed * dt), attitude);
}
