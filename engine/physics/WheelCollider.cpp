/*
 * Simulates a wheel as a ray cast down from its mount rather than as a rolling shape. OnEnable
 * joins the physics world and OnDisable leaves it; Step finds the nearest active Rigidbody, casts
 * the ray, passes the result to StepWheel and applies the returned spring and grip forces to the
 * native body. Compression and spin carry over between steps, and GetWorldPose, GetRpm and
 * GetGroundHit read what Step stored.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <numbers>

namespace
{

const bool wheelColliderType = ComponentTypes::Register<WheelCollider>("WheelCollider");

// How much of the tyre's grip still acts at road level, rolling the body (0: none, 1: all).
constexpr float RollInfluence = 0.1f;

} // namespace

void WheelCollider::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("motorTorque", motorTorque);
    visitor.Field("brakeTorque", brakeTorque);
    visitor.Field("steerAngle", steerAngle);
    visitor.Field("radius", settings.radius);
    visitor.Field("suspensionDistance", settings.suspensionDistance);
    visitor.Field("center", center);
    visitor.Field("spring", settings.spring);
    visitor.Field("damper", settings.damper);
    visitor.Field("forwardGrip", settings.forwardGrip);
    visitor.Field("sidewaysGrip", settings.sidewaysGrip);
    visitor.Field("mass", settings.mass);
}

void WheelCollider::SetRadius(float metres)
{
    // The negated comparison refuses NaN along with zero and negative values.
    if (!(metres > 0.0f))
    {
        Log::Error("WheelCollider on '", GetName(), "': radius ", metres, " refused, keeping ",
                   settings.radius);
        return;
    }
    settings.radius = metres;
}

void WheelCollider::SetSuspensionDistance(float metres)
{
    // Negative values and NaN both become 0, a wheel without travel.
    settings.suspensionDistance = metres >= 0.0f ? metres : 0.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const
{
    hit = grounded ? groundHit : WheelHit();
    return grounded;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    const Transform& transform = GetTransform();
    const Vector3 up = transform.GetUp();
    const float drop = settings.suspensionDistance - compression;
    // center is the wheel's place at full compression; it hangs below that by the unused travel:
    // 0.3 of travel with 0.1 compressed puts it 0.2 down.
    position = transform.TransformPoint(center) - up * drop;
    // Applied right to left: spin about the axle, then steering, then the object's rotation, so
    // the axle turns with the steering.
    rotation = transform.GetRotation() * Quaternion::AngleAxis(steerAngle, Vector3::Up) *
               Quaternion::AngleAxis(spinAngle, Vector3::Right);
}

float WheelCollider::GetRpm() const
{
    return angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

Rigidbody* WheelCollider::GetAttachedRigidbody() const
{
    // Starts at the wheel's own object and passes over disabled bodies, so a wheel can attach to
    // one further up.
    for (const Transform* at = &GetTransform(); at; at = at->GetParent())
        for (Rigidbody* body : at->GetGameObject().GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

void WheelCollider::OnEnable()
{
    PhysicsWorld::Of(*this).AddWheel(*this);
}

void WheelCollider::OnDisable()
{
    if (world)
        world->RemoveWheel(*this);
    grounded = false;
    groundHit = WheelHit();
}

void WheelCollider::Step(PhysicsWorld& physics, float deltaTime)
{
    Rigidbody* body = GetAttachedRigidbody();
    btRigidBody* native = body ? physics.NativeBody(*body) : nullptr;
    if (!native || body->IsKinematic())
    {
        // Spin and compression keep their last values; GetGroundHit reports no contact.
        grounded = false;
        return;
    }
    int wheelsOfBody = 0;
    // Wheels under a nested active body belong to that one and are not counted. A 1200 kg body
    // with four wheels gives each a massShare of 300.
    for (WheelCollider* wheel : body->GetGameObject().GetComponentsInChildren<WheelCollider>())
        wheelsOfBody += wheel->GetAttachedRigidbody() == body ? 1 : 0;

    const Transform& transform = GetTransform();
    const Vector3 up = transform.GetUp();
    const Vector3 origin = transform.TransformPoint(center);
    // Down to the tyre's lowest point at full droop: 0.3 of travel and a 0.35 radius give a 0.65
    // ray.
    const float reach = settings.suspensionDistance + settings.radius;
    RaycastHit hit;
    grounded = physics.Raycast(origin, -up, reach, LayerTable::DefaultRaycastLayers, QueryTriggers::Ignore,
                               &hit, body);

    WheelStepInput input;
    input.grounded = grounded;
    input.hitDistance = hit.distance;
    input.up = up;
    input.heading = Quaternion::AngleAxis(steerAngle, up) * transform.GetForward();
    input.groundNormal = hit.normal;
    input.motorTorque = motorTorque;
    input.brakeTorque = std::max(brakeTorque, 0.0f);
    input.massShare = body->GetMass() / float(std::max(wheelsOfBody, 1));
    input.gravity = FromBullet(native->getGravity()); // zero for a body that ignores gravity
    input.deltaTime = deltaTime;
    if (grounded)
        input.pointVelocity = FromBullet(
            native->getVelocityInLocalPoint(ToBullet(hit.point) - native->getCenterOfMassPosition()));

    // Runs in the air as well, so spin and compression are updated without ground contact.
    const WheelStepResult result = StepWheel(settings, input, angularVelocity);
    compression = result.compression;
    angularVelocity = result.angularVelocity;
    // Radians to degrees: 10 rad/s over 0.02 s adds about 11.5. fmod keeps the sign, so a wheel
    // rolling backwards has a negative angle.
    spinAngle = std::fmod(spinAngle + angularVelocity * deltaTime * 57.29578f, 360.0f);
    groundHit = grounded ? WheelHit{hit.point, hit.normal, hit.collider, result.load} : WheelHit();
    if (grounded)
    {
        const btVector3 centre = native->getCenterOfMassPosition();
        // The spring's part acts at the contact point itself; it is subtracted from result.force
        // below so that it is not applied twice.
        const Vector3 spring = hit.normal * result.load;
        native->applyForce(ToBullet(spring), ToBullet(hit.point) - centre);
        // The tyre's grip pushes at nearly the height of the centre of mass: at road level it
        // would roll the car over in every turn.
        const Vector3 toCentre = FromBullet(centre) - hit.point;
        // With the centre of mass 0.5 above the contact along up, grip acts 0.45 above it.
        const Vector3 gripPoint = hit.point + up * (Vector3::Dot(toCentre, up) * (1.0f - RollInfluence));
        native->applyForce(ToBullet(result.force - spring), ToBullet(gripPoint) - centre);
        // Restarts Bullet's sleep timer, keeping the body awake while a wheel is on the ground.
        native->activate(true);
    }
}
