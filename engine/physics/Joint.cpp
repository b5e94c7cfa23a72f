/*
 * Holds the settings shared by joints and keeps the Bullet constraint in step with them. Enabling
 * only registers the joint with the world; EnsureNative makes the constraint once both bodies
 * exist in the solver. A change of body, anchor, axis or collision drops it to be made afresh,
 * while SettingsChanged adjusts it in place through the subclass's Refresh.
 */
#include "engine/physics/Joint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/JointNative.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

btTransform JointNative::FrameIn(const btRigidBody& body, int axisIndex) const
{
    // Turn the anchor's x axis onto the wanted one, so each constraint sees the joint axis its way.
    btMatrix3x3 basis = anchor.getBasis();
    const btVector3 x = basis.getColumn(0), y = basis.getColumn(1), z = basis.getColumn(2);
    btMatrix3x3 turned = basis;
    // The columns x, y, z become y, z, x. This puts the joint axis in z, and a cyclic shift keeps
    // the basis right-handed.
    if (axisIndex == 2)
        turned.setValue(y.x(), z.x(), x.x(), y.y(), z.y(), x.y(), y.z(), z.z(), x.z());
    btTransform frame(turned, anchor.getOrigin());
    return body.getWorldTransform().inverse() * frame;
}

Joint::Joint() = default; // out of line: JointNative is complete only here
Joint::~Joint() = default;

void Joint::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("connectedBody", connectedBody);
    visitor.Field("anchor", anchor);
    visitor.Field("axis", axis);
    visitor.Field("enableCollision", enableCollision);
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    connectedBody = body;
    Rebuild();
}

void Joint::SetAnchor(const Vector3& local)
{
    anchor = local;
    Rebuild();
}

void Joint::SetAxis(const Vector3& local)
{
    axis = local;
    Rebuild();
}

void Joint::SetEnableCollision(bool value)
{
    enableCollision = value;
    Rebuild();
}

bool Joint::IsConnected() const
{
    return native && native->constraint;
}

void Joint::OnEnable()
{
    world = &PhysicsWorld::Of(*this);
    world->AddJoint(*this);
}

void Joint::OnDisable()
{
    if (world)
        world->RemoveJoint(*this);
}

void Joint::SettingsChanged()
{
    if (native && native->constraint)
        Refresh(*native);
}

void Joint::Rebuild()
{
    if (world)
        DropNative(*world); // made again at the next step with the new settings
}

bool Joint::Uses(const Rigidbody& body) const
{
    return GetComponent<Rigidbody>() == &body || connectedBody.Get() == &body;
}

void Joint::EnsureNative(PhysicsWorld& physics)
{
    if (IsConnected() || !IsActiveAndEnabled())
        return;
    Rigidbody* own = GetComponent<Rigidbody>();
    btRigidBody* bodyA = own ? physics.NativeBody(*own) : nullptr;
    Rigidbody* other = connectedBody.Get();
    btRigidBody* bodyB = other ? physics.NativeBody(*other) : &btTypedConstraint::getFixedBody();
    // Nothing has been stored yet, so a later call simply tries again when a body was not ready.
    if (!bodyA || !bodyB || bodyA == bodyB)
        return;

    const Transform& transform = GetTransform();
    Vector3 worldAxis = transform.TransformDirection(axis).Normalized();
    if (worldAxis == Vector3::Zero)
        worldAxis = transform.GetRight();
    btVector3 x = ToBullet(worldAxis), y, z;
    // Fills y and z with unit vectors perpendicular to x and to each other; x must have unit
    // length for this.
    btPlaneSpace1(x, y, z);
    native = std::make_unique<JointNative>();
    native->bodyA = bodyA;
    native->bodyB = bodyB;
    native->anchor = btTransform(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()),
                                 ToBullet(transform.TransformPoint(anchor)));
    Connect(*native);
    // Bullet's flag turns collisions between the two bodies off, hence the negation.
    if (native->constraint)
        physics.Native().addConstraint(native->constraint.get(), !enableCollision);
}

void Joint::DropNative(PhysicsWorld& physics)
{
    // The solver's world keeps a plain pointer to the constraint, so it has to be removed there
    // before the reset frees it.
    if (native && native->constraint)
        physics.Native().removeConstraint(native->constraint.get());
    native.reset();
}
