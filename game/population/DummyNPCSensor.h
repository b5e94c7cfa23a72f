#pragma once

#include "engine/core/Component.h"

// The front volume of a walker's controller: anything in it holds the walk, and for a second after
// it has gone.
class DummyNPCSensor : public Component
{
public:
    static constexpr float HoldSeconds = 1.0f;

    bool CanMove() const { return counter <= 0.0f; }
    float Counter() const { return counter; }

protected:
    void OnTriggerStay(Collider& other) override;
    void OnUpdate() override;

private:
    float counter = 0.0f;
};
