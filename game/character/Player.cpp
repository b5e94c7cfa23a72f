#include "game/character/Player.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/character/AnimationController.h"
#include "game/character/SurfaceSensor.h"
#include "game/controls/InputManager.h"
#include "game/economy/StatsManager.h"
#include "game/population/EntityManager.h"
#include "game/population/RagdollWakeUper.h"
#include "game/weapons/WeaponArchetype.h"

static const bool playerType = ComponentTypes::Register<Player>("Player");

void Player::Reflect(FieldVisitor& visitor)
{
    Human::Reflect(visitor);
    visitor.Field("stats", stats);
    visitor.Field("WalkByDefault", WalkByDefault);
    visitor.Field("StaminaPerSprint", StaminaPerSprint);
    visitor.Field("StaminaPerFlySprint", StaminaPerFlySprint);
    visitor.Field("StaminaPerSwim", StaminaPerSwim);
    visitor.Field("StaminaPerJump", StaminaPerJump);
}

void Player::OnCreate()
{
    if (!stats.Get())
        stats = GetComponent<StatsManager>();
    if (StatsManager* table = stats.Get())
        table->Init();
    Human::OnCreate();
}

void Player::Initialization(bool setUpHealth)
{
    Human::Initialization(setUpHealth);
    // The kill registry credits the player's kills with their experience.
    EntityManager::Instance().RegisterPlayer(*this);
    state = MoveState::Default;
    if (AnimationController* driver = animController.Get())
    {
        driver->JumpEvent.Remove(*this, &Player::ChangeStaminaForJump);
        driver->JumpEvent.Add(*this, &Player::ChangeStaminaForJump);
    }
}

void Player::OnStart()
{
    Human::OnStart();
    // A body without the game's input rig (a test ground, a showcase) stands still rather than
    // making an input manager that has no preset to fill it.
    inputManager = FindInstance<InputManager>({InstanceKind::Registered, MissingInstance::Null});
    cameraManager = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (CameraManager* manager = cameraManager.Get())
        if (Camera* camera = manager->GetCamera())
            cam = &camera->GetTransform();
}

void Player::UpdateStats(bool resetCurrent)
{
    StatsManager* table = stats.Get();
    if (!table)
        return;
    table->Init();
    float maximum = table->GetPlayerStat(StatsList::Health);
    if (maximum > 0.0f)
        Health.Max = maximum;
    if (resetCurrent)
        Health.Current = Health.Max;
    Health.RegenPerSecond = table->GetPlayerStat(StatsList::HealthRegeneration);
}

bool Player::EnoughStaminaForJump() const
{
    const StatsManager* table = stats.Get();
    return !table || table->stamina.Current >= StaminaPerJump;
}

bool Player::CheckSwiming()
{
    const AnimationController* driver = GetAnimationController();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    if (IsFlying() || IsTransformer || !IsInWater || !sensor)
        return false;
    if (!(sensor->CurrWaterSurfaceHeight() - GetTransform().GetPosition().y > Mathf::Abs(SwimOffset)))
        return false;
    Swim();
    return true;
}

void Player::ChangeStaminaForJump()
{
    if (StatsManager* table = stats.Get())
        table->stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

void Player::ResetMoveState()
{
    defMoveState = MoveState::Default;
}

Vector3 Player::LookVector() const
{
    const Vector3 bodyForward = GetTransform().GetForward();
    const Transform* view = cam.Get();
    if (!view)
        return bodyForward;
    const Vector3 forward = view->GetForward();
    const float along = Vector3::Dot(forward, bodyForward);
    // Behind him: mirrored to his front, so the head never turns round to look back.
    return along < 0.0f ? forward - bodyForward * (2.0f * along) : forward;
}

void Player::ResetRotation()
{
    Transform& transform = GetTransform();
    transform.SetRotation(Quaternion::Euler(0.0f, transform.GetEulerAngles().y, 0.0f));
}

void Player::OnDieSpecific()
{
    GameObject* ragdoll = GetCurrentRagdoll();
    if (!ragdoll)
    {
        ReplaceOnRagdoll(false, IsSwiming);
        return;
    }
    // Knocked down when he died: the lying body ends as dead, the death already announced.
    if (::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<::RagdollWakeUper>())
        wakeUper->DeInitRagdoll(true, false, false);
}

void Player::OnFixedUpdate()
{
    Human::OnFixedUpdate();
    IsSwiming = CheckSwiming();
    if (Remote)
        return;
    ReadInputs();
    ProceedStamina();
    Health.DoFixedUpdate();
    MoveToCarFunction();
    Footsteps();
    ApplyWalkFactor();

    if (inputs.reset)
    {
        if (CameraManager* manager = cameraManager.Get())
            manager->ResetCameraMode();
        Resurrect();
    }
    AnimationController* driver = animController.Get();
    const InputManager* channels = inputManager.Get();
    const bool fire = channels && channels->GetInput(InputType::Fire, false);
    const bool attackRequest = fire && !Dead && driver && driver->CanShootInCurrentState();
    const bool onGround = driver && driver->AnimOnGround();
    const bool rangedAim = channels && channels->GetInput(InputType::Aim, false) && !Dead &&
                           !inputs.shootRope && (onGround || defMoveState == MoveState::Fly) &&
                           GetWeaponType() == WeaponArchetype::Ranged;
    ::AttackState& attack = UpdateAttackState(attackRequest);
    if (attack.CanAttack)
        Attack();

    const MoveState previous = state;
    SelectMoveState(rangedAim, attack);
    if (state != previous)
        SelectCameraConfig(attack);

    attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    Aim(attack.Aim);
    lookPos = GetTransform().GetPosition() + LookVector() * 100.0f;
    if (MoveToCar || IsSwiming)
        attack = {MeleeAttackState::None,
                  RangedAttackState::None,
                  attack.RangedWeaponType,
                  attack.MeleeWeaponType,
                  false,
                  false};
    if (!driver)
        return;
    AnimationController::Input record;
    record.camMove = move;
    record.inputMove = Vector3(inputs.moveInput.x, inputs.moveInput.y, 0.0f);
    record.lookPos = lookPos;
    record.crouch = state == MoveState::Crouch;
    record.jump = inputs.jump && !MoveToCar;
    record.die = Dead;
    record.reset = inputs.reset;
    record.sprint = inputs.sprint && !MoveToCar;
    record.shootRope = inputs.shootRope;
    record.fly = defMoveState == MoveState::Fly;
    record.AttackState = &attack;
    driver->Move(record);
}

void Player::ReadInputs()
{
    const InputManager* channels = inputManager.Get();
    if (!channels)
    {
        inputs = {};
        return;
    }
    inputs.crouch = channels->GetInput(InputType::Crouch, false);
    inputs.moveInput = channels->GetInput(InputType::Move, Vector2::Zero);
    inputs.sprint = channels->GetInput(InputType::Sprint, false);
    inputs.reset = channels->GetInput(InputType::Reset, false);
    inputs.jump = channels->GetInput(InputType::Jump, false);
    inputs.shootRope = channels->GetInput(InputType::ShootRope, false);
    inputs.fly = channels->GetInput(InputType::Fly, false);
}

void Player::ProceedStamina()
{
    StatsManager* table = stats.Get();
    if (!table)
        return;
    CharacterStat& stamina = table->stamina;
    const float step = Time::FixedDeltaTime();
    const float sprintCost = defMoveState == MoveState::Fly ? StaminaPerFlySprint : StaminaPerSprint;
    const AnimationController* driver = animController.Get();
    const float forward = driver ? driver->GetForwardAmount() : 0.0f;

    StaminaRefillDelay -= step;
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming)
        stamina.SetAmount(-StaminaPerSwim * step);
    if (inputs.sprint && sprintCost > stamina.Current)
    {
        inputs.sprint = false;
        if (CharacterStatDisplay* display = stamina.StatDisplay.Get())
            display->OnChanged(0.0f);
    }
    if (inputs.sprint && forward > 0.0f)
    {
        stamina.SetAmount(-sprintCost * step);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    if (inputs.sprint)
        inputs.moveInput.y = 1.0f; // a sprint always runs forward
}

void Player::MoveToCarFunction()
{
    const Transform* view = cam.Get();
    const Vector3 forward = view ? view->GetForward() : Vector3::Forward;
    const Vector3 right = view ? view->GetRight() : Vector3::Right;
    camForward = defMoveState == MoveState::Fly ? forward : Vector3(forward.x, 0.0f, forward.z).Normalized();
    move = camForward * inputs.moveInput.y + right * inputs.moveInput.x;
}

void Player::ApplyWalkFactor()
{
    if (move.SqrMagnitude() > 1.0f)
        move = move.Normalized();
    const InputManager* channels = inputManager.Get();
    const bool walk = channels && channels->GetInput(InputType::Walk, false);
    const float factor = WalkByDefault ? (walk ? 1.0f : 0.5f) : (walk ? 0.5f : 1.0f);
    move = move * factor;
}

void Player::SelectMoveState(bool rangedAim, const ::AttackState& attack)
{
    const AnimationController* driver = animController.Get();
    const bool pending = needToSwitchDefMoveState;
    if (inputs.sprint && !inputs.fly && !pending)
    {
        if (defMoveState == MoveState::Fly)
            state = MoveState::FlySprint;
        else
            state = driver && driver->AnimOnGround() ? MoveState::Sprint : MoveState::Default;
        return;
    }
    if ((rangedAim || attack.Aim) && !pending)
    {
        state = defMoveState == MoveState::Fly ? MoveState::FlyAim : MoveState::Aim;
        return;
    }
    if (inputs.crouch && !pending)
    {
        state = MoveState::Crouch;
        return;
    }
    if (!driver || !driver->UseSuperFly || !inputs.fly)
    {
        state = defMoveState;
        needToSwitchDefMoveState = false;
        return;
    }
    if (driver->CanStartSuperFly())
    {
        const float now = Time::CurrentTime();
        if (!pending && now - moveStateSwitchTime > MoveStateSwitchDelay)
        {
            if (defMoveState == MoveState::Fly)
                ResetMoveState();
            else
                defMoveState = MoveState::Fly;
            needToSwitchDefMoveState = true;
            moveStateSwitchTime = now;
        }
        return; // the step keeps its state; the toggle stays pending until fly is let go
    }
    state = defMoveState;
    needToSwitchDefMoveState = false;
}

void Player::SelectCameraConfig(const ::AttackState& attack)
{
    CameraManager* manager = cameraManager.Get();
    if (!manager)
        return;
    switch (state)
    {
    case MoveState::Default:
        manager->SetCameraConfigMode("Default");
        break;
    case MoveState::Aim:
    case MoveState::FlyAim:
        manager->SetCameraConfigMode(attack.RangedAttackState != RangedAttackState::None ? "Aim"
                                                                                         : "MeleeAim");
        break;
    case MoveState::Crouch:
        manager->SetCameraConfigMode("Crouch");
        break;
    case MoveState::Sprint:
        manager->SetCameraConfigMode("Sprint");
        break;
    case MoveState::Fly:
        manager->SetCameraConfigMode("SuperFly");
        break;
    case MoveState::FlySprint:
        manager->SetCameraConfigMode("SuperFlySprint");
        break;
    }
}
