#pragma once

#include "engine/core/Component.h"

// Listens for stays inside trigger volumes and does nothing with them: its object then counts as
// one that hears trigger stays, for the volumes that wait for such a listener.
class ActivateOnTriggerStayHack : public Component
{
protected:
    void OnTriggerStay(Collider&) override {}
};
