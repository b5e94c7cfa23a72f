#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

#include <memory>

class PhysicsWorld;
struct JointNative;

// Ties the body on this object to a connected body (or to the world when there is none) at an
// anchor, about an axis, both in this object's space. The tie is made as soon as both bodies are in
// the world and undone while either is out. Jointed bodies do not collide unless enableCollision.
class Joint : public Component
{
public:
    Joint();
    ~Joint() override;
    void Reflect(FieldVisitor& visitor) override;

    Rigidbody* GetConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& GetAnchor() const { return anchor; }
    void SetAnchor(const Vector3& local);
    const Vector3& GetAxis() const { return axis; }
    void SetAxis(const Vector3& local);
    bool GetEnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);
    bool IsConnected() const; // the solver holds the tie now

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Makes the solver's constraint from the bodies and anchor frames in native (JointNative.h).
    virtual void Connect(JointNative& native) = 0;
    // Pushes changed settings (limits) into a made constraint.
    virtual void Refresh(JointNative&) {}
    void SettingsChanged();
    JointNative* GetNative() const { return native.get(); }

private:
    friend class PhysicsWorld;

    bool Uses(const Rigidbody& body) const;
    void EnsureNative(PhysicsWorld& world);
    void DropNative(PhysicsWorld& world);
    void Rebuild();

    PhysicsWorld* world = nullptr;
    std::unique_ptr<JointNative> native;
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis = Vector3::Right;
    bool enableCollision = false;
};
