// PhysicsWorld, part two: gathering the step's contacts and sending the hooks.

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace
{

// A touch of triggerPairs: no pair data is gathered for it.
constexpr std::uint32_t NoPairData = ~0u;

Vector3 VelocityOf(const ColliderNative* native)
{
    return native->attached ? native->attached->velocityBeforeStep : Vector3::Zero;
}

} // namespace

ColliderNative* PhysicsWorld::Resolve(const btCollisionObject* object, int index)
{
    if (!object || !object->getUserPointer())
        return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound())
    {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes())
            return nullptr;
        return static_cast<ColliderNative*>(compound->getChildShape(index)->getUserPointer());
    }
    return static_cast<ColliderNative*>(shape->getUserPointer());
}

void PhysicsWorld::CollectContacts()
{
    const std::size_t firstNew = pendingPairs.size();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
    {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        const std::size_t manifoldPairs = pendingPairs.size();
        // Bullet leaves the contacts of two sleepers (or a sleeper on something static) untouched until
        // one wakes: a parked street of them would report the same resting points every step.
        const bool asleep = !manifold->getBody0()->isActive() && !manifold->getBody1()->isActive();
        for (int p = 0; p < count; ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderNative* a = Resolve(manifold->getBody0(), point.m_index0);
            ColliderNative* b = Resolve(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b)
                continue;
            const ContactPairKey key = ContactPairKey::Of(a->serial, b->serial);
            // A manifold is nearly always one collider pair; a compound's parts may share one.
            if (pendingPairs.size() == manifoldPairs || !(pendingPairs.back().key == key))
            {
                PairData& data = pendingPairs.emplace_back();
                data.key = key;
                data.trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
                // Triggers keep their stays: sensors count on hearing what lies inside them.
                data.resting = asleep && !data.trigger && tracker.IsTouching(key, false);
                if (data.resting)
                    continue;
                data.firstVelocity = VelocityOf(a->serial == key.first ? a : b);
                data.secondVelocity = VelocityOf(a->serial == key.first ? b : a);
            }
            PairData& data = pendingPairs.back();
            // A trigger's hooks name the other collider and nothing more: its points are never read.
            if (data.resting || data.trigger)
                continue;
            // Bullet's normal points from body 1 toward body 0.
            const float toFirst = a->serial == key.first ? 1.0f : -1.0f;
            const Vector3 normal = FromBullet(point.m_normalWorldOnB) * toFirst;
            data.points.push_back({FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f),
                                   normal, nullptr, nullptr, point.getDistance()});
            data.impulseOnFirst += normal * point.getAppliedImpulse();
        }
    }
    // The pairs stay where they were gathered; a few hundred sort as keys alone.
    solidOrder.clear();
    for (std::size_t i = firstNew; i < pendingPairs.size(); ++i)
        solidOrder.push_back({pendingPairs[i].key.Packed(), std::uint32_t(i)});
    std::sort(solidOrder.begin(), solidOrder.end());
    // The thousands of trigger pairs come in key order already; a solid piece of a key goes first.
    pairOrder.clear();
    const std::span<const TriggerPairs::Pair> triggers = triggerPairs.Get();
    std::size_t solid = 0;
    for (const std::uint32_t slot : triggerPairs.InKeyOrder())
    {
        const TriggerPairs::Pair& pair = triggers[slot];
        if (!pair.touching)
            continue;
        const std::uint64_t key = pair.key.Packed();
        for (; solid < solidOrder.size() && solidOrder[solid].first <= key; ++solid)
            pairOrder.push_back(solidOrder[solid]);
        pairOrder.push_back({key, NoPairData});
    }
    pairOrder.insert(pairOrder.end(), solidOrder.begin() + std::ptrdiff_t(solid), solidOrder.end());
    // One entry per pair: pieces of a pair met in several manifolds (or apart in one) join the first.
    touching.clear();
    touchPairs.clear();
    for (std::size_t i = 0; i < pairOrder.size(); ++i)
    {
        const std::uint32_t index = pairOrder[i].second;
        if (i > 0 && pairOrder[i - 1].first == pairOrder[i].first)
        {
            if (index != NoPairData && touchPairs.back() != NoPairData)
            {
                PairData& into = pendingPairs[touchPairs.back()];
                PairData& piece = pendingPairs[index];
                into.points.insert(into.points.end(), piece.points.begin(), piece.points.end());
                into.impulseOnFirst += piece.impulseOnFirst;
            }
            continue;
        }
        if (index == NoPairData)
        {
            touching.push_back({ContactPairKey{std::uint32_t(pairOrder[i].first >> 32),
                                               std::uint32_t(pairOrder[i].first)},
                                true, false});
            touchPairs.push_back(NoPairData);
            continue;
        }
        touching.push_back(
            {pendingPairs[index].key, pendingPairs[index].trigger, pendingPairs[index].resting});
        touchPairs.push_back(index);
    }

    const std::size_t firstEvent = pendingEvents.size();
    tracker.Update(touching, pendingEvents);
    for (std::size_t i = firstEvent; i < pendingEvents.size(); ++i)
        if (pendingEvents[i].touch >= 0)
        {
            const std::uint32_t pair = touchPairs[std::size_t(pendingEvents[i].touch)];
            pendingEvents[i].touch = pair == NoPairData ? -1 : int(pair);
        }
}

void PhysicsWorld::DispatchContacts()
{
    // Hooks may add, remove, move and query: they work on the world, not on these lists.
    std::vector<ContactTracker::Event> events;
    std::vector<PairData> pairs;
    events.swap(pendingEvents);
    pairs.swap(pendingPairs);
    for (const ContactTracker::Event& event : events)
        Deliver(event, event.touch >= 0 ? &pairs[event.touch] : nullptr);
    // The lists' room serves the next step.
    events.clear();
    pairs.clear();
    if (pendingEvents.empty())
        pendingEvents.swap(events);
    if (pendingPairs.empty())
        pendingPairs.swap(pairs);
}

bool PhysicsWorld::Receives(std::uint32_t serial) const
{
    const ColliderNative* native = InWorld(serial);
    return native && !native->collider->IsDestroyed();
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const
{
    // The world's own record, for the hundreds of pairs a step; one that left asks its hierarchy.
    if (collider.native)
        return collider.native->attached ? collider.native->attached->rigidbody : nullptr;
    return collider.GetAttachedRigidbody();
}

Collider* PhysicsWorld::FindCollider(std::uint32_t serial) const
{
    if (const ColliderNative* native = InWorld(serial))
        return native->collider;
    auto found = departed.find(serial);
    return found != departed.end() ? found->second : nullptr;
}

void PhysicsWorld::Deliver(const ContactTracker::Event& event, const PairData* data)
{
    const ColliderNative* firstIn = InWorld(event.key.first);
    Collider* first = firstIn ? firstIn->collider : FindCollider(event.key.first);
    const ColliderNative* secondIn = InWorld(event.key.second);
    Collider* second = secondIn ? secondIn->collider : FindCollider(event.key.second);
    if (!first || !second)
        return;

    auto deliverTo = [&](Collider& self, Collider& other, bool selfIsFirst) {
        GameObject& own = self.GetGameObject();
        Rigidbody* body = BodyOf(self);
        GameObject* bodyObject = body && &body->GetGameObject() != &own ? &body->GetGameObject() : nullptr;
        auto live = [](GameObject* object) {
            return object && object->IsActiveInHierarchy() && !object->IsDestroyed();
        };

        if (event.trigger)
        {
            for (GameObject* object : {&own, bodyObject})
            {
                if (!live(object))
                    continue;
                if (event.phase == ContactPhase::Enter)
                    ComponentHooks::TriggerEnter(*object, other);
                else if (event.phase == ContactPhase::Stay)
                    ComponentHooks::TriggerStay(*object, other);
                else
                    ComponentHooks::TriggerExit(*object, other);
            }
            return;
        }

        // Hundreds a step: the contact lists' room is kept for the next ones (hooks may nest).
        Collision collision;
        if (!spareCollisions.empty())
        {
            collision.contacts = std::move(spareCollisions.back());
            spareCollisions.pop_back();
            collision.contacts.clear();
        }
        collision.collider = &other;
        collision.rigidbody = BodyOf(other);
        if (data)
        {
            const float sign = selfIsFirst ? 1.0f : -1.0f;
            collision.relativeVelocity = (data->secondVelocity - data->firstVelocity) * sign;
            collision.impulse = data->impulseOnFirst * sign;
            collision.contacts.reserve(data->points.size());
            for (const ContactPoint& point : data->points)
                collision.contacts.push_back(
                    {point.point, point.normal * sign, &self, &other, point.separation});
        }
        for (GameObject* object : {&own, bodyObject})
        {
            if (!live(object))
                continue;
            if (event.phase == ContactPhase::Enter)
                ComponentHooks::CollisionEnter(*object, collision);
            else if (event.phase == ContactPhase::Stay)
                ComponentHooks::CollisionStay(*object, collision);
            else
                ComponentHooks::CollisionExit(*object, collision);
        }
        spareCollisions.push_back(std::move(collision.contacts));
    };

    // Each side hears it only while it is in the world: a side that left gets no exit of its own.
    // The first side's hooks may add or remove colliders; if none did, the lookups still hold.
    const std::uint64_t changesBefore = colliderChanges;
    if (event.gone != event.key.first && firstIn && !first->IsDestroyed())
        deliverTo(*first, *second, true);
    const bool unchanged = colliderChanges == changesBefore;
    const bool secondReceives =
        unchanged ? secondIn && !second->IsDestroyed() : Receives(event.key.second);
    if (event.gone != event.key.second && secondReceives && (unchanged || FindCollider(event.key.first)))
        deliverTo(*second, *first, false);
}
