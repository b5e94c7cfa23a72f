#pragma once

#include <cstdint>

// The base of everything a Ref<T> can point at: game objects and their components.
//
// Every object owns a slot in one table of the run; a Ref holds the slot and the generation it saw,
// so a Ref to an object that was really destroyed reads null, and a slot that is reused later can
// never be mistaken for the old object.
//
// Destroy(object) is deferred to the end of the frame: until then the object stays readable, its
// Refs stay valid, it gets no further hooks and searches skip it. DestroyImmediate is for tools and
// placeholders that must vanish now.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceId() const { return instanceId; } // unique within the process, never reused
    // True from Destroy() on, while the object waits for the end of the frame.
    bool IsDestroyed() const { return destroyMarked; }

    static void Destroy(Object& object);
    static void Destroy(Object* object); // null is ignored
    static void DestroyImmediate(Object& object);

protected:
    Object();

private:
    friend class RefBase;
    friend class Lifecycle;

    // Called by Destroy and DestroyImmediate: GameObject and Component know their own teardown.
    virtual void MarkDestroyed() = 0;
    virtual void DestroyNow() = 0;

    uint32_t slot;
    uint32_t generation;
    int instanceId;
    bool destroyMarked = false;
};
