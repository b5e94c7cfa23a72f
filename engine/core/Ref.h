#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

// A weak handle to a game object or a component: Get() returns null once the target is destroyed
// (at the end of the frame of its Destroy, or at DestroyImmediate). Hold other objects through a Ref;
// a raw pointer from Get() is for the current call only.
//
//   Ref<Renderer> target = renderer;           // from a reference or a pointer
//   if (Renderer* renderer = target.Get()) ...
//
// A Ref follows identity only: a pooled object handed to a new owner is the same object, so use its
// GameObject::GetActivationSerial() to notice reuse.
// One entry of the run's object table (see Object).
struct RefSlot
{
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Before the first object is made, every Ref (slot 0) reads this empty entry.
inline constexpr RefSlot NoRefSlots[1] = {RefSlot{}};

class RefBase
{
public:
    RefBase() = default;
    explicit RefBase(const Object* object);

    // Read inline: game code follows Refs thousands of times a frame.
    Object* GetObject() const
    {
        const RefSlot& entry = slots[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    bool IsSet() const { return slot != 0; } // set once, even if the target has died since
    void Reset()
    {
        slot = 0;
        generation = 0;
    }
    bool operator==(const RefBase& other) const = default;
    std::size_t Hash() const { return (std::size_t(slot) << 32) ^ generation; }

private:
    friend class Object;

    static inline const RefSlot* slots = NoRefSlots; // the table's entries, kept by Object

    uint32_t slot = 0;
    uint32_t generation = 0;
};

template <typename T> class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : RefBase(other) {}

    // T may be incomplete where a Ref is declared (a field of T's own class, a forward-declared class).
    T* Get() const
    {
        static_assert(std::derived_from<T, Object>, "Ref points at game objects and components");
        return static_cast<T*>(GetObject());
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const = default;
    bool operator==(const T* object) const { return Get() == object; }
};

template <typename T> struct std::hash<Ref<T>>
{
    std::size_t operator()(const Ref<T>& ref) const { return ref.Hash(); }
};
