#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Animator;
class BaseNPC;

// The base of an NPC's behaviour controllers. A controller is a pooled object of its own that its NPC
// borrows while it runs that behaviour: taken from the pool, parented under the NPC and initialised
// with it, then de-initialised and handed back when the NPC switches away.
class BaseControllerNPC : public Component
{
public:
    // A disabled animator on the controller's object whose controller asset the NPC's animator plays
    // while this behaviour runs; empty keeps the NPC's own.
    Ref<Animator> AnimatorWithController;

    void Reflect(FieldVisitor& visitor) override;

    virtual void Init(BaseNPC& controlledNPC);
    virtual void DeInit();

    bool IsInited() const { return isInited; }
    BaseNPC* CurrentControlledNpc() const;

private:
    Ref<BaseNPC> currentControlledNpc;
    bool isInited = false;
};
