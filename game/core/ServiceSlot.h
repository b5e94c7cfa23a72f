#pragma once

// Where a core service reaches a subsystem above it: the subsystem puts its implementation in the
// slot from its own file (a static's initialiser), tests put a double in for a while, and with
// nothing put in the interface's own defaults answer.
//
//   static const bool filled = (ServiceSlot<RespawnPickups>::Replace(&economyPickups), true);
template <typename Service> class ServiceSlot
{
public:
    static Service& Current() { return Held() ? *Held() : Default(); }
    // Returns what was there before (null for the defaults); null puts the defaults back.
    static Service* Replace(Service* service)
    {
        Service* previous = Held();
        Held() = service;
        return previous;
    }

private:
    // Function statics: the slot is filled from other files' static initialisers.
    static Service*& Held()
    {
        static Service* held = nullptr;
        return held;
    }
    static Service& Default()
    {
        static Service defaults;
        return defaults;
    }
};
