#pragma once

#include "engine/core/Component.h"

class Qwest;

// The pooled point in the city that offers an available quest: the hero walking into its trigger
// starts it.
class QwestStart : public Component
{
public:
    ::Qwest* Qwest = nullptr; // set by the hub while the point is out of its pool

protected:
    void OnTriggerEnter(Collider& other) override;
};
