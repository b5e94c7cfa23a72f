/*
 * Keeps the link between a borrowed controller and the NPC it runs: Init sets it and DeInit clears
 * it, so the same pooled object can serve another NPC later.
 */
#include "game/population/BaseControllerNPC.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "game/population/BaseNPC.h"

void BaseControllerNPC::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("AnimatorWithController", AnimatorWithController);
}

void BaseControllerNPC::Init(BaseNPC& controlledNPC)
{
    isInited = true;
    currentControlledNpc = &controlledNPC;
    // The animator is swapped only when both animators exist and the source has a controller
    // asset; otherwise the NPC's animator is left as it is.
    const Animator* source = AnimatorWithController.Get();
    Animator* target = controlledNPC.NPCAnimator.Get();
    if (source && target && source->GetSharedController())
        target->SetController(source->GetSharedController());
}

BaseNPC* BaseControllerNPC::CurrentControlledNpc() const
{
    return currentControlledNpc.Get();
}

void BaseControllerNPC::DeInit()
{
    currentControlledNpc = nullptr;
    isInited = false;
}
