/*
 * Builds scenes for physics tests and turns the hooks an object hears into text lines. A test
 * makes boxes and balls, adds a ContactRecorder to one, runs the runner, then counts exact lines
 * in the log. The builders add no Rigidbody, so two of their solid objects never make contact
 * until one gets a moving body.
 */
#pragma once

// Small builders and a hook recorder shared by the physics tests (tests only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <memory>
#include <string>
#include <vector>

// Writes every contact and trigger hook its object hears as "<object> <hook> <other object>".
class ContactRecorder : public Component
{
public:
    // Shared, so a test that copies the pointer can still read the log after the recorder is
    // destroyed.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<Collision> collisions; // enter and stay, in order

protected:
    void OnCollisionEnter(const Collision& collision) override { Note("CollisionEnter", collision, true); }
    void OnCollisionStay(const Collision& collision) override { Note("CollisionStay", collision, true); }
    void OnCollisionExit(const Collision& collision) override { Note("CollisionExit", collision, false); }
    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }

private:
    // Exits pass false for keep: they reach the log but not collisions.
    void Note(const char* hook, const Collision& collision, bool keep)
    {
        Write(hook, *collision.collider);
        if (keep)
            collisions.push_back(collision);
    }
    void Write(const char* hook, Collider& other)
    {
        log->push_back(GetName() + " " + hook + " " + other.GetName());
    }
};

inline GameObject& MakeBox(HeadlessRunner& runner, const char* name, const Vector3& position,
                           const Vector3& size)
{
    GameObject& object = runner.GetScene().CreateGameObject(name);
    // Placed before the collider is added, since PhysicsWorld turns a static collider it sees move
    // into a kinematic one.
    object.GetTransform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

inline GameObject& MakeBall(HeadlessRunner& runner, const char* name, const Vector3& position, float radius)
{
    GameObject& object = runner.GetScene().CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    // The world scales this radius by the object's largest scale axis.
    object.AddComponent<SphereCollider>().SetRadius(radius);
    return object;
}

// Counts the entries of a log equal to line.
inline int CountOf(const std::vector<std::string>& log, const std::string& line)
{
    int count = 0;
    // Whole lines must match: two "Ball CollisionStay Floor" entries count 2, while "Ball
    // CollisionStay" alone counts 0.
    for (const std::string& entry : log)
        count += entry == line ? 1 : 0;
    return count;
}
