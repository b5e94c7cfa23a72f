#pragma once

// Internal to engine/physics: the Bullet world behind the components and the Physics queries. Game
// code never includes this header; it reaches physics through Physics.h and the components.

#include "engine/core/MovedTransforms.h"
#include "engine/core/Runtime.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBroadphase.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;
struct BodyNative;

// What a native object's user index says it is; its user pointer is then that native.
enum NativeObjectKind
{
    NativeBodyObject = 1,     // BodyNative
    NativeColliderObject = 2, // ColliderNative
};

// Whether a query sees trigger colliders.
enum class QueryTriggers
{
    Include,
    Ignore,
};

// One collider in the world: as its own collision object (static, or a trigger), or as a part of
// its body's shape.
struct ColliderNative
{
    Collider* collider = nullptr;
    std::uint32_t serial = 0;
    // The body above, triggers included; a solid collider with one is a part of that body's shape.
    BodyNative* attached = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object; // own object; null while part of a body
    PoseWatch watch;
    Vector3 scale = Vector3::One; // the lossy scale the shape was built with
    float volume = 0.0f;          // for the body's automatic centre of mass
    int layer = 0;
    int triggerLayer = -1; // the layer it counts among the world's trigger layers while in the world
    bool inWorld = false;
    bool shapeDirty = true;
    bool moving = false; // own object that has moved: kept kinematic for the broadphase
    bool part = false;   // in its body's shape rather than an object of its own
};

struct BodyNative
{
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderNative*> parts;  // in registration order
    std::vector<ColliderNative*> riders; // triggers above which this is the nearest body
    PoseWatch watch;
    btVector3 centerOfMass{0, 0, 0}; // in the object's space
    Vector3 velocityBeforeStep;      // for contacts' relative velocity
    int layer = 0;
    bool inWorld = false;
    bool shapeDirty = true;
    bool hasMove = false; // a MovePosition/MoveRotation waits for the step
    btTransform moveTarget;
};

class PhysicsWorld
{
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a component's runtime, made on first use.
    static PhysicsWorld& Of(const Component& component);
    // The world of the current runtime, made on first use.
    static PhysicsWorld& Current();

    // One solver step of exactly deltaTime (no substeps), with drag, wheels, contacts collected.
    void Step(float deltaTime);
    // Sends the contact and trigger hooks collected by the last step.
    void DispatchContacts();
    // Brings the world up to date with the transforms and any pending change.
    void SyncTransforms();
    // What a query over these layers needs of that: a move that shifts nothing the query can meet
    // waits for the next step or for a query that can. A crowd's ground rays see only the ground,
    // and each one would otherwise place again every body the NPC before it had just moved.
    void SyncForQuery(std::uint32_t mask);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void ColliderChanged(Collider& collider); // shape, trigger flag or material
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);         // mass, kinematic, gravity, constraints
    void CenterOfMassChanged(Rigidbody& body); // the body is rebuilt at the next step or query
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    Vector3 GetGravity() const { return gravity; }
    void SetGravity(const Vector3& value);

    // Queries, against the transforms as they are now; the hits of "All" forms come one per collider.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
                 QueryTriggers triggers, RaycastHit* hit, const Rigidbody* ignoreBody = nullptr);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t mask, QueryTriggers triggers);
    // The nearest results.size() colliders on the ray, nearest first, written straight into results.
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance, std::uint32_t mask, QueryTriggers triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    std::uint32_t mask, QueryTriggers triggers, RaycastHit* hit);
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance, std::uint32_t mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, std::uint32_t mask,
                                         QueryTriggers triggers);
    int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::span<Collider*> results,
                              std::uint32_t mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                      const Quaternion& rotation, std::uint32_t mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                          std::uint32_t mask, QueryTriggers triggers);

    // Native access for the components of this folder.
    btRigidBody* NativeBody(const Rigidbody& body);
    Bounds ColliderBounds(const Collider& collider);
    btTransform BodyPose(const Rigidbody& body) const; // the solver's frame: centre of mass at the origin
    btDiscreteDynamicsWorld& Native() { return *dynamics; }
    // The watched transforms that moved since the last sync: what the next one looks at.
    const MovedTransforms& GetMoved() const { return moved; }

private:
    struct PairData
    {
        ContactPairKey key;
        Vector3 firstVelocity; // of key.first's body before the solve; 0 when static
        Vector3 secondVelocity;
        bool trigger = false;
        bool resting = false;             // both sides asleep and already touching: no points gathered
        std::vector<ContactPoint> points; // normals toward first, colliders left null
        Vector3 impulseOnFirst;
    };

    ColliderNative& NativeOf(Collider& collider);
    BodyNative& NativeOf(Rigidbody& body);
    Rigidbody* FindBodyAbove(const Collider& collider) const;
    void Attach(ColliderNative& native);
    void Detach(ColliderNative& native);
    void InsertOwnObject(ColliderNative& native);
    void RemoveOwnObject(ColliderNative& native);
    void WakeBodiesAround(const btCollisionObject& object);
    void InsertBody(BodyNative& body);
    void RemoveBodyObject(BodyNative& body);
    void RebuildShape(ColliderNative& native);
    void RebuildBody(BodyNative& body);
    void UpdateMass(BodyNative& body);
    void SyncMoved();
    // The layers of the colliders a move of this transform places anew.
    std::uint32_t LayersMovedWith(const Transform& transform) const;
    void SyncCollider(ColliderNative& native, bool checkPose);
    void SyncBody(BodyNative& body, float deltaTime, bool checkPose);
    void ApplyDrag(BodyNative& body, float deltaTime);
    // Frozen rotation axes and the body's top angular speed.
    void HoldSpin(BodyNative& body);
    void WriteBack(BodyNative& body);
    void StepWheels(float deltaTime);
    void SyncJoints();
    void CollectContacts();
    void Deliver(const ContactTracker::Event& event, const PairData* data);
    bool Receives(std::uint32_t serial) const;
    ColliderNative* InWorld(std::uint32_t serial) const
    {
        return serial < bySerial.size() ? bySerial[serial] : nullptr;
    }
    Collider* FindCollider(std::uint32_t serial) const; // in the world or departed
    Rigidbody* BodyOf(const Collider& collider) const;
    static ColliderNative* Resolve(const btCollisionObject* object, int index);
    bool Sees(const Collider& collider, std::uint32_t mask, QueryTriggers triggers) const;
    // A ray through the world; one that cannot see a trigger walks the solids alone.
    void CastRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback,
                 std::uint32_t mask, QueryTriggers triggers);
    // The colliders a sphere touches now into found, each as often as it has touching points.
    void TouchingSphere(const Vector3& centre, float radius, std::uint32_t mask, QueryTriggers triggers,
                        std::vector<ColliderNative*>& found);
    std::uint32_t TriggerLayers() const;
    void Refilter();
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

    friend struct PairFilter;
    friend class RayCallbacks;

    Runtime& runtime;
    TriggerPairs triggerPairs; // outlives the dispatcher and the broadphase, whose pairs it lists
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::vector<std::unique_ptr<TriggerOverlapAlgorithm::CreateFunc>> triggerAlgorithms;
    std::unique_ptr<PhysicsBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<ColliderNative>> colliders; // registration order
    std::vector<std::unique_ptr<BodyNative>> bodies;
    std::vector<WheelCollider*> wheels;
    std::vector<Joint*> joints;
    // By serial, null while out of the world: thousands of contact hooks a step look both sides up.
    std::vector<ColliderNative*> bySerial;
    // Colliders out of the world but alive: their exits may still be owed. Dropped at destruction.
    std::unordered_map<std::uint32_t, Collider*> departed;
    std::uint32_t nextSerial = 0;
    std::uint64_t colliderChanges = 0; // colliders that came or went: a hook may do either
    std::uint32_t layerVersion = 0;
    std::array<int, 32> triggersOnLayer{}; // own trigger objects in the world, by layer
    bool structureDirty = false;
    std::uint64_t syncedLayerChanges = ~0ull;
    std::uint64_t syncedParentChanges = ~0ull;
    // The colliders' and bodies' transforms, watched from their registration to their removal.
    MovedTransforms moved;
    std::vector<BodyNative*> reshaped; // by a part that moved, during one sync
    std::vector<ColliderNative*> riderScratch; // one body's riders while the step syncs them
    // The moves queries have left for later: the first `movesSorted` listed are counted in
    // `waitingLayers`, as of the list's `movesSortedAt` removals.
    std::size_t movesSorted = 0;
    std::uint64_t movesSortedAt = 0;
    std::uint32_t waitingLayers = 0;

    ContactTracker tracker;
    std::vector<ContactTracker::Event> pendingEvents; // touch indexes pendingPairs
    std::vector<PairData> pendingPairs;
    // The last collection's scratch: (key, pair) in key order, and the tracker's view with each
    // touch's pair (NoPairData for a trigger pair of triggerPairs).
    std::vector<std::pair<std::uint64_t, std::uint32_t>> pairOrder;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> solidOrder; // the manifolds' pairs alone
    std::vector<ContactTracker::Touch> touching;
    std::vector<std::uint32_t> touchPairs;
    std::vector<std::vector<ContactPoint>> spareCollisions;
    // The overlaps' scratch, kept so that a query run every step allocates nothing once it has grown.
    std::vector<ColliderNative*> queryTouching;

    Runtime::PhaseHandle stepPhase = 0;
    Runtime::PhaseHandle contactPhase = 0;
};
