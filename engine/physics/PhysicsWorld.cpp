#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>

namespace
{

// Bullet keeps objects apart by this much; our shapes carry it inside their sizes (boxes) or are
// all margin (spheres, capsules), so what a caller sizes is what collides.
constexpr float ShapeMargin = 0.04f;
// A shape side below this is a degenerate collider: kept, but at a size the solver can handle.
constexpr float MinShapeSize = 0.001f;
// Bullet goes to sleep far too eagerly by default: a car starting on a gentle throttle would doze.
constexpr float SleepLinearSpeed = 0.2f;
constexpr float SleepAngularSpeed = 0.2f;
// How far around a collider that comes or goes sleeping bodies are woken: beyond the contact gap.
constexpr float WakeReach = 0.1f;

btTransform WorldPose(const Transform& transform)
{
    return btTransform(ToBullet(transform.GetRotation()), ToBullet(transform.GetPosition()));
}

Vector3 Abs(const Vector3& v)
{
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

float Positive(float value)
{
    return value >= MinShapeSize ? value : MinShapeSize; // NaN too
}

// The solver's shape for a collider, in world units (the object's lossy scale applied), centred on
// the collider's centre. volume receives its size for the automatic centre of mass.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vector3& scale, bool forBody,
                                             std::unique_ptr<btTriangleMesh>& mesh, float& volume,
                                             const Collider& owner)
{
    const Vector3 s = Abs(scale);
    switch (shape.kind)
    {
    case ColliderShape::Kind::Box: {
        const btVector3 half(Positive(shape.size.x * s.x * 0.5f), Positive(shape.size.y * s.y * 0.5f),
                             Positive(shape.size.z * s.z * 0.5f));
        volume = 8.0f * half.x() * half.y() * half.z();
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(std::min({ShapeMargin, half.x(), half.y(), half.z()}));
        return box;
    }
    case ColliderShape::Kind::Sphere: {
        const float radius = Positive(shape.radius * std::max({s.x, s.y, s.z}));
        volume = 4.18879f * radius * radius * radius;
        return std::make_unique<btSphereShape>(radius);
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        const float across = axis == 0   ? std::max(s.y, s.z)
                             : axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
        const float radius = Positive(shape.radius * across);
        const float height = std::max(shape.height * along, 2.0f * radius); // a short capsule is a sphere
        const float cylinder = height - 2.0f * radius;
        volume = 3.14159f * radius * radius * (cylinder + 4.0f / 3.0f * radius);
        if (axis == 0)
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Mesh:
        break;
    }

    const std::vector<Vector3> noVertices;
    const std::vector<int> noTriangles;
    const std::vector<Vector3>& vertices = shape.vertices ? *shape.vertices : noVertices;
    const std::vector<int>& triangles = shape.triangles ? *shape.triangles : noTriangles;
    btVector3 low(0, 0, 0), high(0, 0, 0);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const btVector3 v = ToBullet(Vector3::Scale(vertices[i], scale));
        if (i == 0)
            low = high = v;
        low.setMin(v);
        high.setMax(v);
    }
    const btVector3 extent = high - low;
    volume = std::max(extent.x(), MinShapeSize) * std::max(extent.y(), MinShapeSize) *
             std::max(extent.z(), MinShapeSize);

    const bool convex = shape.convex || forBody;
    if (forBody && !shape.convex)
        Log::Warning("MeshCollider on '", owner.GetName(),
                     "': a moving body needs a convex mesh, using its hull");
    if (convex && !vertices.empty())
    {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices)
            hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.0f); // the hull is the surface; no rounding beyond it
        return hull;
    }

    mesh = std::make_unique<btTriangleMesh>();
    const int count = int(vertices.size());
    int dropped = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
        {
            ++dropped;
            continue;
        }
        mesh->addTriangle(ToBullet(Vector3::Scale(vertices[a], scale)),
                          ToBullet(Vector3::Scale(vertices[b], scale)),
                          ToBullet(Vector3::Scale(vertices[c], scale)), true);
    }
    if (dropped > 0)
        Log::Error("MeshCollider on '", owner.GetName(), "': ", dropped,
                   " triangles index past the vertices, left out");
    if (mesh->getNumTriangles() == 0)
    {
        mesh.reset();
        return std::make_unique<btEmptyShape>();
    }
    return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
}

float MaterialFriction(const btCollisionObject* object);

// What an object's broadphase proxy carries for the pair filter: its layer's bit, and the layers that
// layer meets. An object enters the world again whenever its layer or the matrix changes.
int FilterGroup(int layer)
{
    return layer >= 0 && layer < LayerTable::Count ? int(1u << layer) : 0;
}

int FilterMask(int layer)
{
    return int(LayerTable::Project().CollisionMask(layer));
}

// A collider's shape carries its native; a body's compound and empty shapes carry nothing.
std::uint32_t SerialOfShape(const btCollisionShape& shape)
{
    const auto* native = static_cast<const ColliderNative*>(shape.getUserPointer());
    return native ? native->serial : 0;
}

} // namespace

// Decides which pairs of objects the broadphase hands on: the layer matrix, and the rule that a
// contact needs a moving body on one side (a trigger: any body, kinematic included).
struct PairFilter : btOverlapFilterCallback
{
    explicit PairFilter(const PhysicsWorld& world) : world(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // A moving sensor's leaf meets dozens of sight spheres a step, nearly all on layers it never
        // meets: the proxies' layer bits answer without a look at either object.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask))
            return false;
        return world.ShouldPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                *static_cast<const btCollisionObject*>(b->m_clientObject));
    }

    const PhysicsWorld& world;
};

namespace
{

struct Side
{
    const BodyNative* body = nullptr; // the body it moves with
    const Collider* collider = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool hollow = false; // a body with no solid collider: nothing of it can touch anything
};

Side SideOf(const btCollisionObject& object)
{
    if (object.getUserIndex() == NativeBodyObject)
    {
        const auto* body = static_cast<const BodyNative*>(object.getUserPointer());
        return {body, nullptr, body->layer, false, !object.isKinematicObject(), body->parts.empty()};
    }
    // A trigger's object answers no contact: its flag says so without a look at the collider.
    const auto* native = static_cast<const ColliderNative*>(object.getUserPointer());
    return {native->attached, native->collider, native->layer, !object.hasContactResponse(), false};
}

// Friction and bounce of a contact follow the two colliders' materials and combine rules.
const PhysicMaterial* MaterialOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == NativeColliderObject)
        return &static_cast<const ColliderNative*>(object->getUserPointer())->collider->GetMaterial();
    const auto* body = static_cast<const BodyNative*>(object->getUserPointer());
    return body->parts.empty() ? nullptr : &body->parts.front()->collider->GetMaterial();
}

const PhysicMaterial DefaultMaterial;

float MaterialFriction(const btCollisionObject* object)
{
    const PhysicMaterial* material = MaterialOf(object);
    return (material ? *material : DefaultMaterial).dynamicFriction;
}

// The combine callbacks are global to Bullet: a world of other code in the process (a tool, a
// comparison run) meets them too, with objects that carry none of our natives.
bool IsOurs(const btCollisionObject* object)
{
    return object->getUserIndex() == NativeColliderObject || object->getUserIndex() == NativeBodyObject;
}

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    if (!IsOurs(a) || !IsOurs(b))
        return btManifoldResult::calculateCombinedFriction(a, b);
    const PhysicMaterial& ma = MaterialOf(a) ? *MaterialOf(a) : DefaultMaterial;
    const PhysicMaterial& mb = MaterialOf(b) ? *MaterialOf(b) : DefaultMaterial;
    return PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction,
                                   mb.frictionCombine);
}

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    if (!IsOurs(a) || !IsOurs(b))
        return btManifoldResult::calculateCombinedRestitution(a, b);
    const PhysicMaterial& ma = MaterialOf(a) ? *MaterialOf(a) : DefaultMaterial;
    const PhysicMaterial& mb = MaterialOf(b) ? *MaterialOf(b) : DefaultMaterial;
    return PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
}

} // namespace

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const
{
    const Side sa = SideOf(a);
    const Side sb = SideOf(b);
    if (sa.body && sa.body == sb.body)
        return false; // a body never touches its own colliders
    // A trigger's own kinematic body carries no shape; paired with every trigger around, it only
    // fed the narrow phase empty tests. A body that gains a collider is rebuilt, so paired anew.
    if (sa.hollow || sb.hollow)
        return false;
    if (!LayerTable::Project().Collides(sa.layer, sb.layer))
        return false;
    if (sa.trigger || sb.trigger)
        return sa.body || sb.body;
    return sa.dynamic || sb.dynamic;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime(runtime), triggerPairs(SerialOfShape)
{
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    triggerAlgorithms = TriggerOverlapAlgorithm::Register(*dispatcher, *configuration, triggerPairs);
    broadphase = std::make_unique<PhysicsBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->setGravity(ToBullet(gravity));
    // Objects at rest are not re-measured each step; the ones we move are updated where they move.
    dynamics->setForceUpdateAllAabbs(false);
    pairFilter = std::make_unique<PairFilter>(*this);
    dynamics->getPairCache()->setOverlapFilterCallback(pairFilter.get());
    gCalculateCombinedFrictionCallback = CombineFriction;
    gCalculateCombinedRestitutionCallback = CombineRestitution;
    layerVersion = LayerTable::Project().Version();

    stepPhase = runtime.AddPhase(FrameSlot::PhysicsWorldStep, "PhysicsWorld",
                                 [this] { Step(Time::FixedDeltaTime()); });
    contactPhase =
        runtime.AddPhase(FrameSlot::PhysicsContacts, "PhysicsWorld", [this] { DispatchContacts(); });
}

PhysicsWorld::~PhysicsWorld()
{
    runtime.RemovePhase(stepPhase);
    runtime.RemovePhase(contactPhase);
    for (Joint* joint : joints)
        joint->DropNative(*this);
    for (auto& native : colliders)
    {
        RemoveOwnObject(*native);
        moved.Unwatch(native->collider->GetTransform());
        native->collider->native = nullptr;
        native->collider->world = nullptr;
    }
    for (auto& body : bodies)
    {
        RemoveBodyObject(*body);
        moved.Unwatch(body->rigidbody->GetTransform());
        body->rigidbody->native = nullptr;
        body->rigidbody->world = nullptr;
    }
    for (WheelCollider* wheel : wheels)
        wheel->world = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(const Component& component)
{
    return component.GetGameObject().GetScene().GetRuntime().GetService<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Current()
{
    return Runtime::Current().GetService<PhysicsWorld>();
}

// ---- registration

ColliderNative& PhysicsWorld::NativeOf(Collider& collider)
{
    return *collider.native;
}

BodyNative& PhysicsWorld::NativeOf(Rigidbody& body)
{
    return *body.native;
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.native)
        return;
    if (collider.serial == 0)
        collider.serial = ++nextSerial;
    departed.erase(collider.serial);
    ++colliderChanges;
    auto native = std::make_unique<ColliderNative>();
    native->collider = &collider;
    native->serial = collider.serial;
    collider.native = native.get();
    collider.world = this;
    if (bySerial.size() <= collider.serial)
        bySerial.resize(std::size_t(collider.serial) + 1, nullptr);
    bySerial[collider.serial] = native.get();
    moved.Watch(collider.GetTransform());
    Attach(*native);
    colliders.push_back(std::move(native));
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    if (!collider.native)
        return;
    ColliderNative* native = collider.native;
    ++colliderChanges;
    Detach(*native);
    tracker.Forget(native->serial);
    bySerial[native->serial] = nullptr;
    departed[native->serial] = &collider;
    moved.Unwatch(collider.GetTransform());
    collider.native = nullptr;
    std::erase_if(colliders, [&](const auto& entry) { return entry.get() == native; });
}

void PhysicsWorld::ColliderDestroyed(Collider& collider)
{
    RemoveCollider(collider);
    // The collider's memory goes with this call: exits still owed to its partners go out now.
    std::vector<ContactTracker::Event> exits;
    tracker.TakePendingExits(collider.serial, exits);
    if (!runtime.IsTearingDown())
        for (const ContactTracker::Event& exit : exits)
            Deliver(exit, nullptr);
    departed.erase(collider.serial);
    ++colliderChanges;
}

void PhysicsWorld::ColliderChanged(Collider& collider)
{
    if (!collider.native)
        return;
    ColliderNative& native = *collider.native;
    native.shapeDirty = true;
    structureDirty = true;
    if (native.attached)
        native.attached->shapeDirty = true;
}

Rigidbody* PhysicsWorld::FindBodyAbove(const Collider& collider) const
{
    // Asked for every moved collider each step: the components are visited in place, not listed.
    for (const Transform* at = &collider.GetTransform(); at; at = at->GetParent())
    {
        Rigidbody* found = nullptr;
        at->GetGameObject().ForEachComponent<Rigidbody>([&found](Rigidbody& body) {
            if (!found && body.native)
                found = &body;
        });
        if (found)
            return found;
    }
    return nullptr;
}

void PhysicsWorld::Attach(ColliderNative& native)
{
    Rigidbody* body = FindBodyAbove(*native.collider);
    native.attached = body ? body->native : nullptr;
    native.layer = native.collider->GetGameObject().GetLayer();
    native.part = native.attached && !native.collider->IsTrigger();
    RebuildShape(native);
    if (native.part)
    {
        native.attached->parts.push_back(&native);
        native.attached->shapeDirty = true;
        native.watch.Take(native.collider->GetTransform(), &body->GetTransform());
        structureDirty = true;
    }
    else
    {
        if (native.attached)
            native.attached->riders.push_back(&native);
        InsertOwnObject(native);
    }
}

void PhysicsWorld::Detach(ColliderNative& native)
{
    RemoveOwnObject(native);
    if (native.part)
    {
        std::erase(native.attached->parts, &native);
        native.attached->shapeDirty = true;
        structureDirty = true;
    }
    else if (native.attached)
        std::erase(native.attached->riders, &native);
    native.attached = nullptr;
    native.part = false;
}

void PhysicsWorld::RebuildShape(ColliderNative& native)
{
    native.scale = native.collider->GetTransform().GetLossyScale();
    native.shape = BuildShape(native.collider->GetShape(), native.scale, native.part, native.mesh,
                              native.volume, *native.collider);
    native.shape->setUserPointer(&native);
    native.shapeDirty = false;
}

void PhysicsWorld::InsertOwnObject(ColliderNative& native)
{
    const Transform& transform = native.collider->GetTransform();
    const ColliderShape shape = native.collider->GetShape();
    btTransform pose = WorldPose(transform);
    pose.setOrigin(pose * ToBullet(Vector3::Scale(shape.center, native.scale)));

    native.object = std::make_unique<btCollisionObject>();
    native.object->setCollisionShape(native.shape.get());
    native.object->setWorldTransform(pose);
    native.object->setUserIndex(NativeColliderObject);
    native.object->setUserPointer(&native);
    native.object->setFriction(MaterialFriction(native.object.get()));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (native.collider->IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger riding on a body moves every step; so does anything that was seen moving.
    native.moving = native.moving || native.attached != nullptr;
    if (native.moving)
    {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        native.object->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        // As Bullet does for its static bodies: no bounds refresh each step, no pairs with sleepers.
        native.object->setActivationState(ISLAND_SLEEPING);
    }
    native.object->setCollisionFlags(flags);
    dynamics->addCollisionObject(native.object.get(), FilterGroup(native.layer), FilterMask(native.layer));
    WakeBodiesAround(*native.object);
    native.watch.Take(transform, nullptr);
    native.inWorld = true;
    if (native.collider->IsTrigger() && native.layer >= 0 && native.layer < int(triggersOnLayer.size()))
    {
        native.triggerLayer = native.layer;
        ++triggersOnLayer[std::size_t(native.layer)];
    }
}

std::uint32_t PhysicsWorld::TriggerLayers() const
{
    std::uint32_t layers = 0;
    for (std::size_t layer = 0; layer < triggersOnLayer.size(); ++layer)
        if (triggersOnLayer[layer] > 0)
            layers |= 1u << layer;
    return layers;
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object)
{
    // Bullet leaves two sleeping things alone: a sleeper would never notice a trigger or a collider
    // arriving around it, nor its support going away.
    struct Waker : btBroadphaseAabbCallback
    {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && other->getUserIndex() == NativeBodyObject &&
                !other->isStaticOrKinematicObject())
                other->activate(true);
            return true;
        }
    } waker;
    waker.self = &object;
    // The box the broadphase holds: the shape itself may already be gone with its collider.
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy)
        return;
    const btVector3 reach(WakeReach, WakeReach, WakeReach);
    broadphase->aabbTest(proxy->m_aabbMin - reach, proxy->m_aabbMax + reach, waker);
}

void PhysicsWorld::RemoveOwnObject(ColliderNative& native)
{
    if (!native.object)
        return;
    WakeBodiesAround(*native.object);
    dynamics->removeCollisionObject(native.object.get());
    native.object.reset();
    native.inWorld = false;
    if (native.triggerLayer >= 0)
        --triggersOnLayer[std::size_t(native.triggerLayer)];
    native.triggerLayer = -1;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody)
{
    if (rigidbody.native)
        return;
    auto body = std::make_unique<BodyNative>();
    body->rigidbody = &rigidbody;
    body->layer = rigidbody.GetGameObject().GetLayer();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass, nullptr, &body->empty);
    info.m_linearSleepingThreshold = SleepLinearSpeed;
    info.m_angularSleepingThreshold = SleepAngularSpeed;
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserIndex(NativeBodyObject);
    body->body->setUserPointer(body.get());
    body->body->setDamping(0.0f, 0.0f); // drag is ours, applied before each step
    rigidbody.native = body.get();
    rigidbody.world = this;
    moved.Watch(rigidbody.GetTransform());
    BodyNative& added = *body;
    bodies.push_back(std::move(body));

    // Colliders at or below the body that answered to a body further up, or to none, come to it.
    for (Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<Collider>())
        if (collider->native && FindBodyAbove(*collider) == &rigidbody)
        {
            Detach(*collider->native);
            Attach(*collider->native);
        }
    RebuildBody(added);
    added.body->setLinearVelocity(ToBullet(rigidbody.velocity));
    added.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
    InsertBody(added);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody)
{
    if (!rigidbody.native)
        return;
    BodyNative* body = rigidbody.native;
    for (Joint* joint : joints)
        if (joint->Uses(rigidbody))
            joint->DropNative(*this);
    rigidbody.velocity = FromBullet(body->body->getLinearVelocity());
    rigidbody.angularVelocity = FromBullet(body->body->getAngularVelocity());
    RemoveBodyObject(*body);
    moved.Unwatch(rigidbody.GetTransform());
    rigidbody.native = nullptr;
    // Its colliders now belong to the next body up, or stand alone.
    std::vector<ColliderNative*> orphans = body->parts;
    orphans.insert(orphans.end(), body->riders.begin(), body->riders.end());
    for (ColliderNative* native : orphans)
    {
        Detach(*native);
        Attach(*native);
    }
    std::erase_if(bodies, [&](const auto& entry) { return entry.get() == body; });
    structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& rigidbody)
{
    if (!rigidbody.native)
        return;
    BodyNative& body = *rigidbody.native;
    // A collider switched off since the last step left the body holding its freed shape: the body is
    // rebuilt from the colliders it has now before the world sees it again.
    if (body.shapeDirty)
    {
        RebuildBody(body);
        return;
    }
    const bool wasInWorld = body.inWorld;
    RemoveBodyObject(body);
    UpdateMass(body);
    if (wasInWorld)
        InsertBody(body);
}

void PhysicsWorld::CenterOfMassChanged(Rigidbody& rigidbody)
{
    if (!rigidbody.native)
        return;
    rigidbody.native->shapeDirty = true;
    structureDirty = true;
}

void PhysicsWorld::InsertBody(BodyNative& body)
{
    if (body.inWorld)
        return;
    // A body without a collider pairs with nothing: its proxy carries no layer (it gains one when a
    // collider comes, as the body is rebuilt then).
    const bool hollow = body.parts.empty();
    dynamics->addRigidBody(body.body.get(), hollow ? 0 : FilterGroup(body.layer), hollow ? 0 : FilterMask(body.layer));
    body.inWorld = true;
}

void PhysicsWorld::RemoveBodyObject(BodyNative& body)
{
    if (!body.inWorld)
        return;
    WakeBodiesAround(*body.body);
    dynamics->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::RebuildBody(BodyNative& body)
{
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = rigidbody.GetTransform();
    std::sort(body.parts.begin(), body.parts.end(),
              [](const ColliderNative* a, const ColliderNative* b) { return a->serial < b->serial; });

    const Quaternion rotation = transform.GetRotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const Vector3 position = transform.GetPosition();
    struct Placed
    {
        ColliderNative* native;
        Quaternion rotation; // in the body object's space
        Vector3 center;      // of the shape, in the body object's space
    };
    std::vector<Placed> placed;
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (ColliderNative* part : body.parts)
    {
        if (part->shapeDirty)
            RebuildShape(*part);
        const Transform& own = part->collider->GetTransform();
        const Quaternion partRotation = inverse * own.GetRotation();
        const Vector3 partPosition = inverse * (own.GetPosition() - position);
        const Vector3 center =
            partPosition + partRotation * Vector3::Scale(part->collider->GetShape().center, part->scale);
        placed.push_back({part, partRotation, center});
        totalVolume += part->volume;
        weighted += center * part->volume;
        part->watch.Take(own, &transform);
    }

    Vector3 com = rigidbody.hasCustomCenterOfMass ? rigidbody.customCenterOfMass
                  : totalVolume > 0.0f            ? weighted / totalVolume
                                                  : Vector3::Zero;
    body.centerOfMass = ToBullet(com);

    const bool direct = placed.size() == 1 && !rigidbody.hasCustomCenterOfMass &&
                        &placed[0].native->collider->GetTransform() == &transform;
    const bool wasInWorld = body.inWorld;
    RemoveBodyObject(body);
    body.compound.reset();
    if (direct)
    {
        body.body->setCollisionShape(placed[0].native->shape.get());
    }
    else if (placed.empty())
    {
        body.body->setCollisionShape(&body.empty);
    }
    else
    {
        body.compound = std::make_unique<btCompoundShape>(true, int(placed.size()));
        for (const Placed& p : placed)
            body.compound->addChildShape(btTransform(ToBullet(p.rotation), ToBullet(p.center - com)),
                                         p.native->shape.get());
        body.body->setCollisionShape(body.compound.get());
    }
    body.body->setFriction(MaterialFriction(body.body.get()));

    btTransform pose = WorldPose(transform);
    pose.setOrigin(pose * body.centerOfMass);
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    body.watch.Take(transform, nullptr);
    body.shapeDirty = false;
    UpdateMass(body);
    if (wasInWorld || !body.inWorld)
        InsertBody(body);
}

void PhysicsWorld::UpdateMass(BodyNative& body)
{
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& native = *body.body;
    const std::uint32_t constraints = rigidbody.constraints;
    if (rigidbody.kinematic)
    {
        native.setMassProps(0.0f, btVector3(0, 0, 0));
        native.setCollisionFlags((native.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        native.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        btVector3 inertia(rigidbody.mass, rigidbody.mass, rigidbody.mass);
        if (native.getCollisionShape() != &body.empty)
            native.getCollisionShape()->calculateLocalInertia(rigidbody.mass, inertia);
        native.setCollisionFlags(native.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        native.setMassProps(rigidbody.mass, inertia);
        // Rotations freeze about the body's own axes: no impulse can turn it there.
        btVector3 inverse = native.getInvInertiaDiagLocal();
        for (int axis = 0; axis < 3; ++axis)
            if (constraints & (FreezeRotationX << axis))
                inverse[axis] = 0.0f;
        native.setInvInertiaDiagLocal(inverse);
        native.updateInertiaTensor();
        if (native.getActivationState() == DISABLE_DEACTIVATION)
            native.forceActivationState(ACTIVE_TAG);
    }
    native.setLinearFactor(btVector3(constraints & FreezePositionX ? 0.0f : 1.0f,
                                     constraints & FreezePositionY ? 0.0f : 1.0f,
                                     constraints & FreezePositionZ ? 0.0f : 1.0f));
    if (rigidbody.useGravity)
        native.setFlags(native.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        native.setFlags(native.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    native.setGravity(rigidbody.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::AddWheel(WheelCollider& wheel)
{
    if (std::find(wheels.begin(), wheels.end(), &wheel) == wheels.end())
        wheels.push_back(&wheel);
    wheel.world = this;
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel)
{
    std::erase(wheels, &wheel);
    wheel.world = nullptr;
}

void PhysicsWorld::AddJoint(Joint& joint)
{
    if (std::find(joints.begin(), joints.end(), &joint) == joints.end())
        joints.push_back(&joint);
    structureDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint)
{
    joint.DropNative(*this);
    std::erase(joints, &joint);
}

void PhysicsWorld::SetGravity(const Vector3& value)
{
    gravity = value;
    dynamics->setGravity(ToBullet(value));
    for (auto& body : bodies)
        if (body->rigidbody->useGravity)
            body->body->setGravity(ToBullet(value));
}

btRigidBody* PhysicsWorld::NativeBody(const Rigidbody& body)
{
    if (body.native && body.native->shapeDirty)
        SyncTransforms();
    return body.native ? body.native->body.get() : nullptr;
}

btTransform PhysicsWorld::BodyPose(const Rigidbody& body) const
{
    return body.native ? body.native->body->getWorldTransform() : btTransform::getIdentity();
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider)
{
    SyncTransforms();
    Bounds bounds;
    const ColliderNative* native = collider.native;
    if (!native)
        return bounds;
    btVector3 low, high;
    if (native->object)
        native->shape->getAabb(native->object->getWorldTransform(), low, high);
    else if (native->attached && native->attached->compound)
    {
        const btCompoundShape& compound = *native->attached->compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == native->shape.get())
                native->shape->getAabb(
                    native->attached->body->getWorldTransform() * compound.getChildTransform(i), low, high);
    }
    else if (native->attached)
        native->shape->getAabb(native->attached->body->getWorldTransform(), low, high);
    else
        return bounds;
    bounds.SetMinMax(FromBullet(low), FromBullet(high));
    return bounds;
}

// ---- keeping up with the transforms

void PhysicsWorld::Refilter()
{
    // Pairs already made passed the old matrix: every object goes through the broadphase again.
    layerVersion = LayerTable::Project().Version();
    for (auto& native : colliders)
        if (native->object)
        {
            dynamics->removeCollisionObject(native->object.get());
            dynamics->addCollisionObject(native->object.get(), FilterGroup(native->layer),
                                         FilterMask(native->layer));
        }
    for (auto& body : bodies)
        if (body->inWorld)
        {
            RemoveBodyObject(*body);
            InsertBody(*body);
        }
}

void PhysicsWorld::SyncTransforms()
{
    if (LayerTable::Project().Version() != layerVersion)
        Refilter();
    // Every step and thousands of queries a frame ask for this: thousands of resting colliders are
    // only looked at when a layer or component changed, and otherwise only what moved is.
    if (structureDirty || GameObject::GetLayerChangeCount() != syncedLayerChanges)
    {
        for (std::size_t i = 0; i < colliders.size(); ++i)
            SyncCollider(*colliders[i], moved.Contains(colliders[i]->collider->GetTransform()));
        for (std::size_t i = 0; i < bodies.size(); ++i)
            SyncBody(*bodies[i], 0.0f, moved.Contains(bodies[i]->rigidbody->GetTransform()));
        moved.Clear();
    }
    else if (!moved.IsEmpty())
        SyncMoved();
    SyncJoints();
    structureDirty = false;
    syncedLayerChanges = GameObject::GetLayerChangeCount();
    syncedParentChanges = Transform::GetParentChangeCount();
    movesSorted = 0;
    waitingLayers = 0;
}

void PhysicsWorld::SyncForQuery(std::uint32_t mask)
{
    // A change of layers or components may reach anything: only a whole sync knows what.
    if (structureDirty || LayerTable::Project().Version() != layerVersion ||
        GameObject::GetLayerChangeCount() != syncedLayerChanges)
    {
        SyncTransforms();
        return;
    }
    const std::span<Transform* const> list = moved.Get();
    if (moved.Removals() != movesSortedAt)
    {
        // The list was reordered under the count; what was counted stays counted.
        movesSorted = 0;
        movesSortedAt = moved.Removals();
    }
    for (; movesSorted < list.size(); ++movesSorted)
        waitingLayers |= LayersMovedWith(*list[movesSorted]);
    if ((waitingLayers & mask) != 0)
        SyncTransforms();
    else
        SyncJoints();
}

std::uint32_t PhysicsWorld::LayersMovedWith(const Transform& transform) const
{
    // A body's parts and riders lie at or below it, so each is listed with its own transform: a
    // move places anew only the colliders on the moved object, all on the object's layer.
    bool placed = false;
    transform.GetGameObject().ForEachComponent<Collider>(
        [&placed](const Collider& collider) { placed = placed || collider.native != nullptr; });
    return placed ? 1u << transform.GetGameObject().GetLayer() : 0u;
}

void PhysicsWorld::SyncMoved()
{
    // A sync writes no transform, so the list holds still while it is walked.
    const std::span<Transform* const> list = moved.Get();
    reshaped.clear();
    for (Transform* transform : list)
        transform->GetGameObject().ForEachComponent<Collider>([&](Collider& collider) {
            ColliderNative* native = collider.native;
            if (!native)
                return;
            SyncCollider(*native, true);
            if (native->part && native->attached->shapeDirty)
                reshaped.push_back(native->attached);
        });
    if (structureDirty)
    {
        // A collider moved to another body: the one it left is owed a new shape as well.
        for (std::size_t i = 0; i < bodies.size(); ++i)
            SyncBody(*bodies[i], 0.0f, moved.Contains(bodies[i]->rigidbody->GetTransform()));
    }
    else
    {
        for (Transform* transform : list)
            transform->GetGameObject().ForEachComponent<Rigidbody>([&](Rigidbody& body) {
                if (body.native)
                    SyncBody(*body.native, 0.0f, true);
            });
        for (BodyNative* body : reshaped)
            SyncBody(*body, 0.0f, false);
    }
    moved.Clear();
}

void PhysicsWorld::SyncCollider(ColliderNative& native, bool checkPose)
{
    const Transform& transform = native.collider->GetTransform();
    const Transform* stop = native.part ? &native.attached->rigidbody->GetTransform() : nullptr;
    const int layer = native.collider->GetGameObject().GetLayer();
    const bool moved = checkPose && native.watch.Changed(transform, stop);
    // Only a change of parents puts a collider under another body; bodies that come or go take
    // their colliders with them at once.
    const bool reparented = Transform::GetParentChangeCount() != syncedParentChanges;
    if (moved && reparented &&
        FindBodyAbove(*native.collider) != (native.attached ? native.attached->rigidbody : nullptr))
    {
        // Moved under another body (or out from under one).
        Detach(native);
        Attach(native);
        return;
    }
    if (moved)
    {
        const Vector3 scale = transform.GetLossyScale();
        if (!(scale.x == native.scale.x && scale.y == native.scale.y && scale.z == native.scale.z))
            native.shapeDirty = true;
    }
    if (native.part)
    {
        if (moved || native.shapeDirty)
            native.attached->shapeDirty = true;
        native.layer = layer;
        return;
    }
    if (native.shapeDirty || layer != native.layer)
    {
        RemoveOwnObject(native);
        native.layer = layer;
        if (native.shapeDirty)
            RebuildShape(native);
        InsertOwnObject(native);
        return;
    }
    if (!moved)
        return;
    btTransform pose = WorldPose(transform);
    pose.setOrigin(pose * ToBullet(Vector3::Scale(native.collider->GetShape().center, native.scale)));
    native.object->setWorldTransform(pose);
    if (!native.moving)
    {
        // Static until now: from here on the broadphase treats it as something that moves.
        native.moving = true;
        RemoveOwnObject(native);
        InsertOwnObject(native);
        return;
    }
    // Moved by hand while its body sleeps: awake for one step, to meet what it was moved into.
    native.object->forceActivationState(DISABLE_DEACTIVATION);
    dynamics->updateSingleAabb(native.object.get());
    native.watch.Take(transform, nullptr);
}

void PhysicsWorld::SyncBody(BodyNative& body, float deltaTime, bool checkPose)
{
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = rigidbody.GetTransform();
    const int layer = rigidbody.GetGameObject().GetLayer();
    if (layer != body.layer)
    {
        body.layer = layer;
        RemoveBodyObject(body);
        InsertBody(body);
    }
    if (body.shapeDirty)
        RebuildBody(body); // reads the pose from the transform as well
    else if (checkPose && body.watch.Changed(transform, nullptr))
    {
        btTransform pose = WorldPose(transform);
        pose.setOrigin(pose * body.centerOfMass);
        body.body->setWorldTransform(pose);
        if (!rigidbody.kinematic)
        {
            body.body->setInterpolationWorldTransform(pose); // a teleport, not a move
            body.body->activate(true);
        }
        if (body.inWorld)
            dynamics->updateSingleAabb(body.body.get());
        body.watch.Take(transform, nullptr);
    }
    if (body.hasMove && deltaTime > 0.0f)
    {
        body.body->setWorldTransform(body.moveTarget);
        if (!rigidbody.kinematic)
            body.body->setInterpolationWorldTransform(body.moveTarget);
        body.body->activate(true);
    }
}

void PhysicsWorld::SyncJoints()
{
    for (Joint* joint : joints)
        joint->EnsureNative(*this);
}

// ---- the step

void PhysicsWorld::ApplyDrag(BodyNative& body, float deltaTime)
{
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& native = *body.body;
    native.setLinearVelocity(native.getLinearVelocity() * std::max(0.0f, 1.0f - rigidbody.drag * deltaTime));
    native.setAngularVelocity(native.getAngularVelocity() *
                              std::max(0.0f, 1.0f - rigidbody.angularDrag * deltaTime));
}

void PhysicsWorld::HoldSpin(BodyNative& body)
{
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& native = *body.body;
    btVector3 spin = native.getAngularVelocity();
    const btMatrix3x3& basis = native.getWorldTransform().getBasis();
    btVector3 local = spin * basis; // into the body's axes
    for (int axis = 0; axis < 3; ++axis)
        if (rigidbody.constraints & (FreezeRotationX << axis))
            local[axis] = 0.0f;
    spin = basis * local;
    const float speed = spin.length();
    if (speed > rigidbody.maxAngularVelocity && speed > 0.0f)
        spin *= rigidbody.maxAngularVelocity / speed;
    native.setAngularVelocity(spin);
}

void PhysicsWorld::WriteBack(BodyNative& body)
{
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& native = *body.body;
    // The solver may overshoot the clamp and the frozen axes within a step; hold them after it.
    if (!rigidbody.kinematic)
        HoldSpin(body);
    if ((rigidbody.kinematic && !body.hasMove) || !native.isActive())
    {
        body.hasMove = false;
        return;
    }
    body.hasMove = false;
    const btTransform& pose = native.getWorldTransform();
    const btVector3 origin = pose.getOrigin() - pose.getBasis() * body.centerOfMass;
    Transform& transform = rigidbody.GetTransform();
    transform.SetPositionAndRotation(FromBullet(origin), FromBullet(pose.getRotation()));
    body.watch.Take(transform, nullptr);
    // What was written is what the world holds; a part or trigger on this object is unmoved
    // against the body or synced with the riders. Anything below stays listed.
    moved.Forget(transform);
}

void PhysicsWorld::Step(float deltaTime)
{
    if (!(deltaTime > 0.0f))
        return;
    SyncTransforms();
    for (auto& body : bodies)
    {
        SyncBody(*body, deltaTime, false); // its pose was looked at just now
        if (!body->rigidbody->kinematic && body->body->isActive())
        {
            ApplyDrag(*body, deltaTime);
            // A spin given since the last step (an angular impulse, a set velocity) is held before the
            // wheels and the contacts see it: a car a blast spun at thousands of radians a second struck
            // the road at that spin and was thrown hundreds of metres; held only after, it was too late.
            HoldSpin(*body);
        }
        body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
    }
    StepWheels(deltaTime);

    dynamics->stepSimulation(deltaTime, 0); // one step of exactly deltaTime: no substeps, no interpolation

    for (auto& body : bodies)
    {
        if (body->rigidbody->kinematic)
            body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity()); // from its move this step
        WriteBack(*body);
    }
    // Triggers riding on bodies follow them into the next step; a sleeping body's riders sleep with it,
    // so a parked street's sensors cost nothing until something wakes their body.
    for (auto& body : bodies)
    {
        if (body->riders.empty())
            continue;
        const bool awake = body->body->isActive();
        // A rider may move to another body meanwhile: the walk is over a copy, in room kept between steps.
        riderScratch.assign(body->riders.begin(), body->riders.end());
        for (ColliderNative* rider : riderScratch)
        {
            if (awake)
                SyncCollider(*rider, true);
            if (rider->attached == body.get() && rider->object && rider->inWorld)
                rider->object->forceActivationState(awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        }
    }
    CollectContacts();
}

void PhysicsWorld::StepWheels(float deltaTime)
{
    for (WheelCollider* wheel : std::vector<WheelCollider*>(wheels))
        wheel->Step(*this, deltaTime);
}
