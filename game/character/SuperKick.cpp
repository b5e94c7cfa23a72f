/*
 * Turns a button press into a delayed blow against one chosen target. The trigger callbacks choose
 * and release that target, the fixed step refreshes the ground, distance and cool-down gates, and
 * the frame update shows the button, takes the press and spends the stamina. An accepted press
 * schedules Kick, which looks the target up again, as it may have vanished meanwhile, and sorts it
 * by its components into a person, an NPC, a loose body, a vehicle or a prop. isInKickState is
 * static and so shared by all instances.
 */
#include "game/character/SuperKick.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodList.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/AnimationController.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/Transformer.h"
#include "game/controls/Controls.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/economy/StatsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/NPCControllerType.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

static const bool superKickType = ComponentTypes::Register<SuperKick>("SuperKick");

bool SuperKick::isInKickState = false;

static const bool kickStateReset = StaticReset::Register([] { SuperKick::isInKickState = false; });

void SuperKick::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("SuperKickButton", SuperKickButton);
    visitor.Field("TimeOffsetForAnimation", TimeOffsetForAnimation);
    visitor.Field("kickDamage", kickDamage);
    visitor.Field("HorizontalPushForce", HorizontalPushForce);
    visitor.Field("VerticalPushForce", VerticalPushForce);
    visitor.Field("IgnoreMass", IgnoreMass);
    visitor.Field("staminaForKick", staminaForKick);
    visitor.Field("multipliers", multipliers);
}

void SuperKick::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // KickProcessing schedules the blow by this string, so the name here and the one given to
    // Invoke must stay the same.
    methods.Add("Kick", &SuperKick::Kick);
}

// The manager's player comes first, the parent chain is the fallback. If either reference ends up
// null, the gates in KickConditions stay closed.
void SuperKick::OnStart()
{
    animationController = GetComponentInParent<::AnimationController>();
    const PlayerManager* players = PlayerManager::Instance();
    player = players && players->Player() ? players->Player() : GetComponentInParent<::Player>();
}

// Works on stay, not on entry, so that once the old target is released a thing already inside can
// be chosen without entering again.
void SuperKick::OnTriggerStay(Collider& other)
{
    GameObject& target = other.GetGameObject();
    if (isAbleToKick || &target == droppedTarget.Get())
        return; // the first thing found stays the target
    lastTarget = &target;
    targetSerial = target.GetActivationSerial();
    hitPosition = target.GetTransform().GetPosition();
    isAbleToKick = true;
}

void SuperKick::OnTriggerExit(Collider& other)
{
    // Leaving the volume lifts the bar that DistanceCheck put on this object, so it may be chosen
    // when it comes back.
    if (&other.GetGameObject() == droppedTarget.Get())
        droppedTarget = nullptr;
    if (&other.GetGameObject() != lastTarget.Get())
        return;
    isAbleToKick = false;
    isInKickState = false;
}

void SuperKick::OnFixedUpdate()
{
    GroundCheck();
    DistanceCheck();
    // Runs on below zero. From its initial 0 it needs one fixed step before the first kick, since
    // KickConditions wants it strictly negative.
    kickTimer -= Time::FixedDeltaTime();
}

void SuperKick::OnUpdate()
{
    EnableButton();
    KickProcessing();
    // Comes last so that the flag also covers what a press has just spent; the button and the
    // press read the flag of the frame before.
    StaminaProcessing(false);
}

bool SuperKick::KickConditions() const
{
    const ::Player* hero = player.Get();
    if (!hero || !isAbleToKick || !isGrounded || !isEnoughStamina || !isEnoughClose)
        return false;
    if (hero->MoveToCar || !hero->IsActiveAndEnabled() || !(kickTimer < 0.0f))
        return false;
    const Transformer* transformer = hero->GetComponent<Transformer>();
    return !transformer || !transformer->transformating;
}

void SuperKick::Reset()
{
    isAbleToKick = false;
    isInKickState = false;
    if (GameObject* button = SuperKickButton.Get())
        button->SetActive(false);
}

void SuperKick::EnableButton()
{
    GameObject* button = SuperKickButton.Get();
    const bool show = KickConditions();
    if (button && button->IsActiveSelf() != show)
        button->SetActive(show);
}

void SuperKick::KickProcessing()
{
    // The press itself checks readiness, so a key obeys the same gates that show the control.
    if (!Controls::GetButtonDown(SuperKickAxisName) || !KickConditions())
        return;
    // Set at the press, not at the blow, so KickConditions refuses further presses while Kick is
    // pending.
    kickTimer = KickCooldown;
    isInKickState = true;
    StartAnim();
    Invoke("Kick", TimeOffsetForAnimation);
    StaminaProcessing(true);
}

// The flag is judged before spending: with 60 stamina and a cost of 50 it comes out true and 10
// remain. The call with false at the end of the same OnUpdate then turns it false. Exactly 50 is
// enough, 49 is not.
void SuperKick::StaminaProcessing(bool spend)
{
    ::Player* hero = player.Get();
    StatsManager* stats = hero ? hero->stats.Get() : nullptr;
    if (!stats)
    {
        isEnoughStamina = false;
        return;
    }
    CharacterStat& stamina = stats->stamina;
    isEnoughStamina = stamina.Current >= static_cast<float>(staminaForKick);
    if (isEnoughStamina && spend)
        stamina.SetAmount(-static_cast<float>(staminaForKick));
}

void SuperKick::GroundCheck()
{
    const ::AnimationController* driver = animationController.Get();
    const ::Player* hero = player.Get();
    isGrounded = driver && hero && driver->AnimOnGround() && !hero->IsSwiming;
}

// Measures between origins, not surfaces, so a long object can touch the volume and still be too
// far. Exactly 5 m passes. Without a live target isEnoughClose keeps its last value.
void SuperKick::DistanceCheck()
{
    GameObject* target = LiveTarget();
    const ::Player* hero = player.Get();
    if (!target || !hero)
        return;
    distance = Vector3::Distance(target->GetTransform().GetPosition(), hero->GetTransform().GetPosition());
    isEnoughClose = distance <= MaxKickDistance;
    if (isEnoughClose)
        return;
    // Copied before lastTarget is cleared. Without it OnTriggerStay would choose the same object
    // again and the button would flicker.
    droppedTarget = lastTarget;
    lastTarget = nullptr;
    isAbleToKick = false;
}

void SuperKick::StartAnim()
{
    if (::AnimationController* driver = animationController.Get())
        if (Animator* animator = driver->MainAnimator.Get())
            animator->SetTrigger("DoAbility");
}

// An object that was pooled and handed out again is active at the same address, so only the serial
// tells it from the one chosen.
GameObject* SuperKick::LiveTarget() const
{
    GameObject* target = lastTarget.Get();
    if (!target || !target->IsActiveInHierarchy() || target->GetActivationSerial() != targetSerial)
        return nullptr;
    return target;
}

// The order of the tests matters. A person may carry a Rigidbody too, so Human and NPC come before
// the loose-body test, and the target's own body comes before one found above it. The prop test is
// last, for an object that has no body yet.
void SuperKick::Kick()
{
    GameObject* target = LiveTarget();
    if (!target)
    {
        isInKickState = false; // it left for its pool or was destroyed before the blow landed
        return;
    }
    hitPosition = target->GetTransform().GetPosition();
    HitEntity* entity = target->GetComponent<HitEntity>();
    // Only a forecast, as the damage is dealt further on. For a citizen that would die, KickNpc
    // sets a mark of its own.
    if (entity && entity->DeadByDamage(kickDamage))
        entity->KilledByAbillity = WeaponNameList::SuperKick;

    if (Human* human = target->GetComponent<Human>())
        return KickHuman(*human);
    // Our NPCs carry their capsule on the status itself, with no body-part box in between: the
    // status is then its own reroute.
    auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity);
    if (const auto* part = dynamic_cast<const BodyPartDamageReciever*>(entity))
        npc = dynamic_cast<HumanoidStatusNPC*>(part->RerouteEntity.Get());
    if (npc)
        return KickNpc(*npc);
    if (Rigidbody* own = target->GetComponent<Rigidbody>())
        return KickOwnBody(*target, *own);
    if (Rigidbody* carrier = target->GetComponentInParent<Rigidbody>())
        return KickVehicle(*carrier);
    if (PseudoDynamicObject* prop = target->GetComponent<PseudoDynamicObject>())
    {
        prop->ReplaceOnDynamic(Vector3::Zero, Vector3::Zero);
        if (Rigidbody* body = target->GetComponent<Rigidbody>())
            Push(*body, multipliers.PDO);
        PlaySound(TypeOfSound::KickObj);
        return;
    }
    isInKickState = false; // nothing a kick knows what to do with
}

void SuperKick::KickHuman(Human& human)
{
    currentMultipler = multipliers.human;
    GameObject* ragdoll = nullptr;
    // Asked before OnHit lowers the health: with 60 health and 100 damage DeadByDamage is true, so
    // the first argument is false.
    human.ReplaceOnRagdoll(!human.DeadByDamage(kickDamage), ragdoll, false);
    human.OnHit(DamageType::MeleeHit, player.Get(), kickDamage, hitPosition, HeroForward());
    if (Rigidbody* body = ragdoll ? ragdoll->GetComponentInChildren<Rigidbody>() : nullptr)
        Push(*body, multipliers.human);
    PlaySound(TypeOfSound::KickHumen);
}

void SuperKick::KickNpc(HumanoidStatusNPC& status)
{
    if (BaseNPC* npc = status.GetBaseNPC())
    {
        BaseControllerNPC* controller = nullptr;
        npc->ChangeController(NPCControllerType::Smart, controller);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller))
        {
            smart->AddTarget(player.Get(), false);
            smart->InitBackToDummyLogic();
        }
    }
    if (status.DeadByDamage(kickDamage))
        status.KilledByAbillity = WeaponNameList::Ability;
    if (status.Ragdollable)
    {
        GameObject* ragdoll = nullptr;
        // OnHit has not run yet, so the health left is worked out here: 150 - 100 gives 50. With
        // OnHit first, the damage would be counted twice.
        status.ReplaceOnRagdoll(status.Health->Current - kickDamage, ragdoll);
        if (Transform* hips = status.GetRagdollHips())
            if (Rigidbody* body = hips->GetGameObject().GetComponent<Rigidbody>())
                Push(*body, multipliers.human);
    }
    status.OnHit(DamageType::MeleeHit, player.Get(), kickDamage, hitPosition, HeroForward());
    PlaySound(TypeOfSound::KickHumen);
}

void SuperKick::KickOwnBody(GameObject& target, Rigidbody& body)
{
    if (RagdollDamageReciever* limb = target.GetComponent<RagdollDamageReciever>())
    {
        // A lying body is knocked flat again and hurt, not thrown: it must not stand up at once.
        GameObject* root = limb->rootParent.Get();
        if (RagdollWakeUper* wakeUper = root ? root->GetComponentInChildren<RagdollWakeUper>() : nullptr)
            if (wakeUper->CurrentState != RagdollWakeUper::RagdollState::Ragdolled)
                wakeUper->SetRagdollWakeUpStatus(false);
        limb->OnHit(DamageType::MeleeHit, player.Get(), RagdollHitDamage, hitPosition, HeroForward());
        // No Push follows on this path, so the kick is ended here.
        isInKickState = false;
        PlaySound(TypeOfSound::KickHumen);
        return;
    }
    Rigidbody* pushed = &body;
    // Climbs from the target itself to the nearest body named "hips", so that a blow to a limb
    // throws the ragdoll by its middle. A crate has no such parent and is pushed itself, with the
    // same ragdoll factor.
    for (Transform* at = &target.GetTransform(); at; at = at->GetParent())
    {
        Rigidbody* hips = at->GetGameObject().GetComponent<Rigidbody>();
        if (!hips || at->GetGameObject().GetName() != "hips")
            continue;
        if (RagdollWakeUper* wakeUper = hips->GetGameObject().GetComponentInChildren<RagdollWakeUper>())
            wakeUper->DeInitRagdoll(true, true, false);
        PlaySound(TypeOfSound::KickHumen);
        pushed = hips;
        break;
    }
    Push(*pushed, multipliers.ragdoll);
}

void SuperKick::KickVehicle(Rigidbody& body)
{
    GameObject& vehicle = body.GetGameObject();
    if (vehicle.GetComponent<DrivableCar>())
    {
        // Inactive wheels are included, as a brake left on could hold the car against the push.
        for (WheelCollider* wheel : vehicle.GetComponentsInChildren<WheelCollider>(true))
            wheel->brakeTorque = 0.0f; // it rolls away
        currentMultipler = multipliers.car;
        PlaySound(TypeOfSound::KickCar);
    }
    else if (DrivableMotorcycle* motorcycle = vehicle.GetComponent<DrivableMotorcycle>())
    {
        if (DummyDriver* rider = vehicle.GetComponentInChildren<DummyDriver>())
        {
            if (Rigidbody* main = motorcycle->GetMainRigidbody())
                main->SetConstraints(RigidbodyConstraintsNone);
            rider->DropRagdoll(player.Get(), vehicle.GetTransform().GetUp(), false, false, 0.0f);
        }
        currentMultipler = multipliers.motorcycle;
    }
    PlaySound(TypeOfSound::KickCar);
    Push(body, currentMultipler);
}

void SuperKick::Push(Rigidbody& body, float multiplier)
{
    const Transform& kick = GetTransform();
    const float mass = IgnoreMass ? body.GetMass() : 1.0f;
    // Scaling by mass cancels the body's own: 10 kg gets 7000 forward, 1000 kg gets 700000, and
    // over a 0.02 s step both gain 14 m/s, times the multiplier. Without IgnoreMass the light body
    // gains 1.4 and the heavy one 0.014.
    const Vector3 force =
        (kick.GetForward() * HorizontalPushForce + kick.GetUp() * VerticalPushForce) * mass * multiplier;
    // Applied one unit above the kick's origin, so a body whose centre is off that line also
    // starts to spin.
    body.AddForceAtPosition(force, kick.GetPosition() + Vector3::Up);
    body.AddTorque(-kick.GetUp());
    isInKickState = false;
}

void SuperKick::PlaySound(TypeOfSound sound) const
{
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(GetTransform().GetPosition(), sound);
}

Vector3 SuperKick::HeroForward() const
{
    const ::Player* hero = player.Get();
    return hero ? hero->GetTransform().GetForward() : GetTransform().GetForward();
}
