/*
 * Mounts the rider in two strands that run side by side: the late update turns his skeleton and
 * hands it over, while the Mount routine times the animator's states. Init supplies the animator
 * and blocks his inputs through the crashed flag of BikeController. The first update that finds
 * him in the vehicle starts both strands, and DeInit clears the state so that a later Init can
 * start again.
 */
#include "game/vehicles/BikeAnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/SlowUpdateProc.h"
#include "game/vehicles/BikeController.h"

static const bool bikeAnimatorControllerType =
    ComponentTypes::Register<BikeAnimatorController>("BikeAnimatorController");

namespace
{
PlayerInteractionsManager* Interactions()
{
    return FindInstance<PlayerInteractionsManager>({InstanceKind::Registered, MissingInstance::Null});
}
} // namespace

void BikeAnimatorController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("TimeToSit", TimeToSit);
}

void BikeAnimatorController::Init(Animator& bikeAnimator)
{
    tweakingTimer = 0.0f;
    if (BikeController* bike = GetComponent<BikeController>())
        bike->crashed = true;
    animator = &bikeAnimator;
    bikeAnimator.SetEnabled(true);
}

void BikeAnimatorController::DeInit()
{
    // Off before he sat: no late hand-over of a skeleton that has gone back to him.
    StopAllRoutines();
    isTweaking = false;
    tweakingTimer = 0.0f;
    if (Animator* bikeAnimator = animator.Get())
    {
        bikeAnimator->Rebind(); // its own rider skeleton again
        bikeAnimator->SetEnabled(false);
    }
    animator = nullptr;
    sit = false;
}

void BikeAnimatorController::OnUpdate()
{
    const PlayerInteractionsManager* interactions = Interactions();
    if (sit || !animator.Get() || !interactions || !interactions->inVehicle)
        return;
    // Keeps later frames from starting a second mount; only DeInit clears it.
    sit = true;
    StartRoutine(Mount());
}

Routine BikeAnimatorController::Mount()
{
    isTweaking = true;
    // Two frames past the hand-over, so the mount plays on his bones, not on the rider skeleton.
    co_await Wait::Seconds(2.0f * Time::DeltaTime() + tweakingTimeout);
    if (Animator* bikeAnimator = animator.Get())
        bikeAnimator->SetBool("Enter", true);
    // With the default half second and frames of 0.02 s, the inputs come free about 0.34 + 0.5 =
    // 0.84 s after the start.
    co_await Wait::Seconds(TimeToSit);
    // Looked up again after the wait, as the animator may have gone meanwhile.
    if (Animator* bikeAnimator = animator.Get())
        bikeAnimator->SetBool("Sit", true);
    if (BikeController* bike = GetComponent<BikeController>())
        bike->crashed = false;
}

void BikeAnimatorController::OnLateUpdate()
{
    if (!isTweaking)
        return;
    PlayerInteractionsManager* interactions = Interactions();
    Transform* hips = interactions ? interactions->CharacterHips() : nullptr;
    Transform* riderHips = interactions ? interactions->DriverHips() : nullptr;
    // The timer stands still while either skeleton is missing, so the turn goes on from where it
    // was.
    if (!hips || !riderHips)
        return;
    tweakingTimer += Time::DeltaTime();
    interactions->TweakingSkeleton(*hips, *riderHips, tweakingTimer);
    if (tweakingTimer < tweakingTimeout)
        return;
    interactions->SwitchSkeletons(true, true);
    tweakingTimer = 0.0f;
    // Ends the turn, so the skeletons are switched once a mount.
    isTweaking = false;
}
