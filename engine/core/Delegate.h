#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// One handler at a time: assigning replaces the one before, as when a weapon's holder sets what the
// weapon calls on a hit. An unset delegate calls nothing.
//
//   Delegate<Weapon&> Attacked;
//   weapon.Attacked.Set(*this, &WeaponController::OnAttacked); // cleared when this component dies
//   Attacked.Invoke(*this);
//
// A handler bound to a component is gone once that component is destroyed, so a holder that died
// is never called back. A handler may replace or clear the delegate while it runs.
template <typename... Args> class Delegate
{
public:
    using Handler = std::function<void(Args...)>;

    void Set(Handler handler) { Assign(std::move(handler), RefBase()); }
    void Set(const Component& owner, Handler handler) { Assign(std::move(handler), RefBase(&owner)); }
    template <typename C> void Set(C& object, void (C::*method)(Args...))
    {
        RefBase owner;
        if constexpr (std::is_base_of_v<Component, C>)
            owner = RefBase(&object);
        Assign([&object, method](Args... args) { (object.*method)(args...); }, owner);
    }
    void Clear() { Assign(nullptr, RefBase()); }

    bool IsSet() const { return handler && (!owner.IsSet() || owner.GetObject()); }

    template <typename... CallArgs> void Invoke(CallArgs&&... args) const
    {
        if (!IsSet())
            return;
        // Held here: the handler may replace itself while it runs.
        std::shared_ptr<const Handler> running = handler;
        (*running)(std::forward<CallArgs>(args)...);
    }

private:
    void Assign(Handler next, RefBase nextOwner)
    {
        handler = next ? std::make_shared<const Handler>(std::move(next)) : nullptr;
        owner = nextOwner;
    }

    std::shared_ptr<const Handler> handler;
    RefBase owner;
};
