/*
 * Drives the hero's body from input, physics and vehicles on top of what Human does. Each fixed
 * step OnFixedUpdate checks height and water, reads the inputs, spends stamina, turns the stick or
 * a path into a move vector, picks the MoveState and hands the result to the AnimationController
 * as one record. Riding, jumping out, dying and resurrecting switch components on and off around
 * that step; they share the walk timer, the Dead flag and the default move state with it. OnStart
 * finds the input, camera and HUD objects, and the step copes when they are missing.
 */
#include "game/character/Player.h"
#include "engine/ui/SpriteAtlases.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/character/AnimationController.h"
#include "game/character/CharacterSensor.h"
#include "game/character/DelayedDriverStatusActivator.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PowerShield.h"
#include "game/character/Rope.h"
#include "game/character/StatBar.h"
#include "game/character/SurfaceSensor.h"
#include "game/character/TargetManager.h"
#include "game/character/Transformer.h"
#include "game/controls/Controls.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/controls/InputManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "game/economy/StatsManager.h"
#include "game/population/DriverStatus.h"
#include "game/population/EntityManager.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/TrafficManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/MiniMap.h"
#include "game/ui/TransformationButtonManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/WeaponArchetype.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <vector>

static const bool playerType = ComponentTypes::Register<Player>("Player");

// Shared by all players: -1 means not looked up yet, and the first OnStart to run fills it for the
// rest.
int Player::SmallDynamicLayer = -1;

namespace
{
// The fall damage's reference body: a hero of this mass takes the square of the excess speed.
constexpr float FallDamageMass = 75.0f;

// A vehicle still falling or rocking is neither walked to nor mounted: a fallen motorbike stood up
// drops onto its wheels, and his walk past its side knocked it as it fell, so it landed thrown over.
bool Settled(DrivableVehicle& vehicle)
{
    // A vehicle without a main rigidbody has no velocity to wait for, so it counts as settled. A
    // speed of exactly SettledVehicleSpeed does too.
    const Rigidbody* body = vehicle.GetMainRigidbody();
    return !body || body->GetVelocity().Magnitude() <= Player::SettledVehicleSpeed;
}
} // namespace

// Human's fields are visited first, then the player's own. A visitor is given the string, not the
// C++ name, so the spelling in "StaminaAduioSource" is part of the key: renaming the member alone
// changes nothing for it, changing the string does.
void Player::Reflect(FieldVisitor& visitor)
{
    Human::Reflect(visitor);
    visitor.Field("stats", stats);
    visitor.Field("WalkByDefault", WalkByDefault);
    visitor.Field("StaminaPerSprint", StaminaPerSprint);
    visitor.Field("StaminaPerFlySprint", StaminaPerFlySprint);
    visitor.Field("StaminaPerSwim", StaminaPerSwim);
    visitor.Field("StaminaPerJump", StaminaPerJump);
    visitor.Field("StaminaAduioSource", StaminaAduioSource);
    visitor.Field("BlockedLayerMask", BlockedLayerMask);
    visitor.Field("UseSuperLandingExplosion", UseSuperLandingExplosion);
    visitor.Field("LandingExplosionPrefab", LandingExplosionPrefab);
    visitor.Field("LandingExplosionOffset", LandingExplosionOffset);
    visitor.Field("TriggerSpeed", TriggerSpeed);
    visitor.Field("TriggerSpeedMults", TriggerSpeedMults);
    visitor.Field("FlySounds", FlySounds);
    visitor.Field("transformerSprite", transformerSprite);
    visitor.Field("DriverStatusPrefab", DriverStatusPrefab);
}

// An assigned table is kept, and the one on this object is only the fallback. It is settled before
// Human::OnCreate, so whatever that call reaches already finds stats filled.
void Player::OnCreate()
{
    if (!stats.Get())
        stats = GetComponent<StatsManager>();
    Human::OnCreate();
}

// Human's part runs first and UpdateStats then lays the table's values over Health and Defence;
// the other way round the base could overwrite them. Passing true also fills the current health,
// not just the maximum.
void Player::Initialization(bool setUpHealth)
{
    Human::Initialization(setUpHealth);
    UpdateStats(true);
    // The kill registry credits the player's kills with their experience.
    EntityManager::Instance().RegisterPlayer(*this);
    // A new filter forgets the directions of an earlier walk to a vehicle, which would otherwise
    // bend the first steps of the next one.
    velocityFilter = InputFilter(10, 1.0f);
    FindAgent();
    if (::WeaponController* weapons = GetWeaponController())
        weapons->Hold();
    UpdateOnFallImpact();
    state = MoveState::Default;
    if (AnimationController* driver = animController.Get())
    {
        // Taken out before it is put in, so that a repeated Initialization leaves one subscription
        // and a jump is not charged twice.
        driver->JumpEvent.Remove(*this, &Player::ChangeStaminaForJump);
        driver->JumpEvent.Add(*this, &Player::ChangeStaminaForJump);
    }
    if (ParticleSystem* water = WaterEffect.Get())
        water->Stop();
}

// A missing agent is logged but does not stop the setup: SteeringTarget then sends him straight at
// the door, and StopAgent does nothing.
void Player::FindAgent()
{
    if (!agent.Get())
        agent = GetComponent<NavMeshAgent>();
    NavMeshAgent* found = agent.Get();
    if (!found)
    {
        Log::Error("Can't find agent");
        return;
    }
    found->SetEnabled(false); // it steers only the walk to a vehicle
}

void Player::OnEnable()
{
    if (!powerShield.Get())
        powerShield = GetComponentInChildren<PowerShield>(true);
    if (TransformationButtonManager* button = TransformationButtonManager::Instance())
        button->ChangeSprite(transformerSprite.empty() ? nullptr : SpriteAtlases::Find(transformerSprite));
    Human::OnEnable();
}

void Player::OnStart()
{
    Human::OnStart();
    if (SmallDynamicLayer == -1)
        SmallDynamicLayer = LayerTable::Project().NameToLayer("SmallDynamic");
    playerInteractionsManager = &PlayerInteractionsManager::Instance();
    // The HUD is raised with the scene, before any start hook runs.
    dangerIndicator = DangerIndicator::Instance();
    // The volume is read once and then followed through the event, as Footsteps needs it at each
    // flying step. A muted game counts as volume 0.
    SoundManager& sound = SoundManager::Instance();
    gameSoundVolume = sound.IsGameSoundMuted() ? 0.0f : sound.GetSoundValue();
    sound.GameSoundChanged.Add(*this, [this](float volume) { gameSoundVolume = volume; });
    // A body without the game's input rig (a test ground, a showcase) stands still rather than
    // making an input manager that has no preset to fill it.
    inputManager = FindInstance<InputManager>({InstanceKind::Registered, MissingInstance::Null});
    cameraManager = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (CameraManager* manager = cameraManager.Get())
        if (Camera* camera = manager->GetCamera())
            cam = &camera->GetTransform();
}

// Copies the stat table into the places that use it. With resetCurrent he is filled up to the new
// maximum; without it he keeps his wounds, cut to the maximum if that fell: 80 health under a new
// maximum of 60 becomes 60, while 40 stays 40.
void Player::UpdateStats(bool resetCurrent)
{
    StatsManager* table = stats.Get();
    if (!table)
        return;
    table->Init();
    // A table that lacks a stat reads 0: no hero lives on no health or sprints in flight for free.
    const float maximum = table->GetPlayerStat(StatsList::Health);
    const float health = maximum > 0.0f ? maximum : Health->Max;
    Health->Setup(resetCurrent ? health : Mathf::Min(Health->Current, health), health);
    Health->RegenPerSecond = table->GetPlayerStat(StatsList::HealthRegeneration);
    if (const float cost = table->GetPlayerStat(StatsList::SuperFlySprintStaminaCost); cost > 0.0f)
        StaminaPerFlySprint = cost;
    // Zero is a valid defence, so these are copied as read, unlike health and the flight cost,
    // which keep their old value when the table gives nothing above 0.
    Defence.SetValue(DamageType::Bullet, table->GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, table->GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, table->GetPlayerStat(StatsList::ExplosionsDefence));
    table->UpdateStats(resetCurrent);
    if (AnimationController* driver = animController.Get())
        driver->UpdatePlayerStats();
    if (::WeaponController* weapons = GetWeaponController())
        weapons->UpdatePlayerStats();
}

// This is the world's y, not the height above the ground, and it counts only in flight: standing
// on a roof above MaxHigh is no offence. A true result also proves that the driver exists, which
// CheckHeight relies on when it uses animController unchecked.
bool Player::ToHighToFly() const
{
    const AnimationController* driver = animController.Get();
    return driver && IsFlying() && GetTransform().GetPosition().y > driver->MaxHigh;
}

// The choice is made here and not at the landing, so after useSuperheroLandings changes this has
// to run again. The callback is assigned rather than added, hence one landing never gets both
// treatments.
void Player::UpdateOnFallImpact()
{
    AnimationController* driver = animController.Get();
    if (!driver)
        return;
    if (driver->useSuperheroLandings)
        driver->OnFallImpactCallback = [this](const Vector3& velocity) { OnFallImpactSuperhero(velocity); };
    else
        driver->OnFallImpactCallback = [this](const Vector3& velocity) { OnFallImpact(velocity); };
}

// Damage grows with the square of the speed above the threshold and in proportion to mass. At 4
// above the threshold a body of 75 takes 16, one of 150 takes 32. At or below the threshold, or in
// water, the fall costs nothing and he keeps his feet.
void Player::OnFallImpact(const Vector3& velocity)
{
    const float speed = Mathf::Abs(velocity.y);
    if (!(speed > FallVelocityTreshhold) || IsInWater)
        return;
    const Rigidbody* body = MainRigidbody();
    const float mass = body ? body->GetMass() : FallDamageMass;
    const float excess = speed - FallVelocityTreshhold;
    const Transform& transform = GetTransform();
    OnHit(DamageType::Collision, nullptr, excess * excess * mass / FallDamageMass, transform.GetPosition(),
          transform.GetUp(), 0.0f);
    // A fall that killed him has laid him down as dead already; knocking that body down again would
    // hand the dead hero a ragdoll that stands up.
    if (!Dead && !RDCollInvul())
        ReplaceOnRagdoll(true, false);
}

void Player::OnFallImpactSuperhero(const Vector3& velocity)
{
    if (Time::TimeSinceLevelLoad() < SuperLandingDelay)
        return; // placed on the ground as the level loads: no landing to speak of
    // Each axis is weighted before the length is taken, so sideways speed can count less than
    // falling. With weights (0, 1, 0) a velocity of (6, -8, 0) counts as 8 and not as its full 10.
    const Vector3 weighted = Vector3::Scale(velocity, TriggerSpeedMults);
    if (weighted.Magnitude() < TriggerSpeed || IsInWater)
        return;
    LandingExplosion();
}

// Sets off the blast under him at the ground's height as the surface sensor reads it, or at his
// own height without a sensor.
void Player::LandingExplosion()
{
    GameObject* prefab = LandingExplosionPrefab.Get();
    if (!prefab || !UseSuperLandingExplosion)
        return;
    const float now = Time::CurrentTime();
    if (now - lastLandingExplosionTime < LandingExplosionCooldown)
        return;
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
    const AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    if (!pools)
        return;
    const Vector3 at = GetTransform().GetPosition();
    const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : at.y;
    Explosion::SetOff(*prefab,
                      Vector3(at.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y,
                              at.z + LandingExplosionOffset.z),
                      this, {&GetGameObject()});
    // The cooldown starts only here, after a blast really went off: a landing that left early for
    // want of a prefab or a pool does not hold back the next one.
    lastLandingExplosionTime = now;
}

// A robot form and a man in a vehicle drown as soon as the sensor is in water, a swimmer only once
// his stamina is used up. IsSwiming must therefore be up to date, which is why OnFixedUpdate runs
// CheckSwiming first. With CanBeInWater the result is still true, but no damage is dealt.
bool Player::CheckDrowning()
{
    const AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    if (!sensor || !sensor->InWater() || IsFlying())
        return false;
    const PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    const StatsManager* table = stats.Get();
    const bool outOfBreath = IsSwiming && table && table->stamina.Current <= 0.0f;
    const bool drowning = IsTransformer || (interactions && interactions->inVehicle) || outOfBreath;
    if (drowning && !CanBeInWater)
        OnHit(DamageType::Water, nullptr, DamagePerDrow * Time::FixedDeltaTime(), Vector3::Zero,
              Vector3::Zero, 0.0f);
    return drowning;
}

// The damage is a rate per second spread over the fixed steps: at 10 and a step of 0.02 s one call
// takes 0.2. The warning is switched off again by the first step in which he is low enough or no
// longer flying.
void Player::CheckHeight()
{
    DangerIndicator* indicator = dangerIndicator.Get();
    if (!ToHighToFly())
    {
        if (indicator)
            indicator->Deactivate();
        return;
    }
    OnHit(DamageType::Instant, nullptr, animController->OverHighDamagePerTic * Time::FixedDeltaTime(),
          Vector3::Zero, Vector3::Zero, 0.0f);
    if (indicator)
        indicator->Activate(TooHighMessage);
}

void Player::UpdateWaterEffect()
{
    ParticleSystem* water = WaterEffect.Get();
    const AnimationController* driver = animController.Get();
    const SurfaceSensor* sensor = driver ? driver->surfaceSensor.Get() : nullptr;
    if (!water)
        return;
    // The splash shows for a swimmer and for a flier above water. Stop and Play are called only on
    // a change, so a running effect is not restarted at each step.
    if (!sensor || !(IsSwiming || (IsFlying() && sensor->AboveWater())))
    {
        if (water->IsPlaying())
            water->Stop();
        return;
    }
    const Vector3 at = GetTransform().GetPosition();
    // It follows him sideways but takes its height from the water, so it stays on the surface
    // while he flies over it.
    water->GetTransform().SetPosition(Vector3(at.x, sensor->CurrWaterSurfaceHeight(), at.z));
    if (!water->IsPlaying())
        water->Play();
}

// On foot this is Human's footsteps; in flight the same audio source plays the wind instead.
// StopFlySound has to come before Human::Footsteps, or the steps would begin with the wind's clip,
// pitch and volume still set.
void Player::Footsteps()
{
    AudioSource* source = GetAudioSource();
    const AnimationController* driver = animController.Get();
    if (!IsFlying() || !source || !driver)
    {
        StopFlySound();
        Human::Footsteps();
        return;
    }
    const float pace =
        Mathf::Max(Mathf::Abs(driver->GetForwardAmount()), Mathf::Abs(driver->GetStrafeAmount()));
    // A share of the flight ceiling, 1 at MaxHigh. At pace 0.5 and share 0.6 the pitch becomes 0.5
    // + 0.75 * 0.36 = 0.77 and the volume 0.5 + 0.36 = 0.86 of the game's volume.
    const float height = GetTransform().GetPosition().y / driver->MaxHigh;
    if (!source->IsPlaying())
        if (const std::string* clip = Random::Global().Choice(FlySounds))
        {
            source->SetClip(*clip);
            source->Play();
            FlyingSound = true;
        }
    // Faster and higher, the wind rises in pitch and loudness; a fast flight already plays it at
    // full loudness, which height cannot raise further.
    source->SetPitch(pace + 0.75f * height * height);
    source->SetVolume(Mathf::Min(pace + height * height, 1.0f) * gameSoundVolume);
}

void Player::StopFlySound()
{
    // The flag says that the flight started the source, so a sound begun by anything else is not
    // cut off, although this is called at each step on the ground.
    if (!FlyingSound)
        return;
    FlyingSound = false;
    AudioSource* source = GetAudioSource();
    if (!source)
        return;
    source->Stop();
    source->SetPitch(1.0f);
    source->SetVolume(gameSoundVolume);
}

void Player::OnCollisionEnter(const Collision& collision)
{
    const int layer = collision.GetGameObject()->GetLayer();
    if (layer == SmallDynamicLayer || IsSwiming)
        return; // benches and bins give way; water takes the blow
    const AnimationController* driver = animController.Get();
    if (driver && driver->useSuperheroLandings && layer != BigDynamicLayer)
        return; // a superhero lands on anything; only a vehicle knocks him over
    Human::OnCollisionEnter(collision);
}

void Player::OnCollisionSpecific(const Collision& collision)
{
    const AnimationController* driver = animController.Get();
    if (IsTransformer || (driver && !driver->NeedCollisionCheckInCurrentState()))
        return;
    Human::OnCollisionSpecific(collision);
}

void Player::VelocityCheck()
{
    const AnimationController* driver = animController.Get();
    if (driver && !driver->NeedSpeedCheckInCurrentState())
    {
        RememberPosition(); // so the first check after a long run measures the speed of now
        return;
    }
    Human::VelocityCheck();
}

// Asks for the same amount that ChangeStaminaForJump takes, so a jump allowed here does not
// overdraw the stamina. Without a stat table jumping is free.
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
    // SwimOffset counts by its size, whichever sign it was given. With an offset of -1.2 and the
    // surface at y = 5 he still wades at y = 3.9, being 1.1 deep, and swims at y = 3.7, being 1.3
    // deep.
    if (!(sensor->CurrWaterSurfaceHeight() - GetTransform().GetPosition().y > Mathf::Abs(SwimOffset)))
        return false;
    Swim();
    return true;
}

// Runs from the driver's JumpEvent, so it is the jump itself that costs stamina and not the held
// button. The refill waits for the full delay afterwards.
void Player::ChangeStaminaForJump()
{
    if (StatsManager* table = stats.Get())
        table->stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

void Player::ResetMoveState()
{
    defMoveState = MoveState::Default;
    if (AnimationController* driver = animController.Get())
        driver->ResetDrag(); // the flight's air drag ends with it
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

// Keeps the heading and drops pitch and roll, so he stands upright whichever way he was tilted.
void Player::ResetRotation()
{
    Transform& transform = GetTransform();
    transform.SetRotation(Quaternion::Euler(0.0f, transform.GetEulerAngles().y, 0.0f));
}

// Gives the dead man one body on the ground. Without a ragdoll he gets one that cannot wake up; if
// he was already lying in one, that one is ended as dead instead of a second being made.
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

// The order matters. Swimming is settled before drowning, which reads it; the inputs are read
// before ProceedStamina, which may cancel the sprint and push the stick forward; and only then is
// the stick turned into a move vector, which ApplyWalkFactor scales last.
void Player::OnFixedUpdate()
{
    Human::OnFixedUpdate();
    CheckHeight();
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();
    UpdateWaterEffect();
    // A remote body gets the height and water checks above but takes no input, spends no stamina
    // and sends no record to its driver from here.
    if (Remote)
        return;
    ReadInputs();
    ProceedStamina();
    Health->DoFixedUpdate();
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
    // A ranged aim needs a ranged weapon and firm ground or flight as the default state, and gives
    // way to the rope. A melee weapon can still aim through attack.Aim, which SelectMoveState
    // looks at as well.
    const bool rangedAim = channels && channels->GetInput(InputType::Aim, false) && !Dead &&
                           !inputs.shootRope && (onGround || defMoveState == MoveState::Fly) &&
                           GetWeaponType() == WeaponArchetype::Ranged;
    if (TargetManager* targets = TargetManager::Instance(); targets && targets->UseAutoAim)
    {
        // The crosshair moves and changes colour only while there is a target and he is not
        // attacking.
        targets->MoveCrosshair = !attackRequest && targets->AutoAimTarget.Get();
        targets->ColorCrosshair = targets->MoveCrosshair;
    }
    ::AttackState& attack = UpdateAttackState(attackRequest);
    if (attack.CanAttack)
        Attack();

    // Kept so that the panel and the camera are switched on a change only, not at each step.
    const MoveState previous = state;
    SelectMoveState(rangedAim, attack);
    if (state != previous)
        SwitchControlsSubPanel();
    FlyNearWallsCamera();
    if (state != previous)
        SelectCameraConfig(attack);

    attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    Aim(attack.Aim);
    // A point 100 units out along the view, not an actual hit, which gives the driver a steady
    // place to look at.
    lookPos = GetTransform().GetPosition() + LookVector() * 100.0f;
    // While he walks to a vehicle or swims the driver must show no attack. Both attack states and
    // both flags are cleared, but the weapon types stay, so it still knows what he holds.
    if (MoveToCar || IsSwiming)
        attack = {MeleeAttackState::None,
                  RangedAttackState::None,
                  attack.RangedWeaponType,
                  attack.MeleeWeaponType,
                  false,
                  false};
    if (!driver)
        return;
    // Jump and sprint are held back during the walk to a vehicle, since there the path steers him
    // and not the player. The fly flag comes from defMoveState and not from state, so it stays
    // true while he aims or sprints in the air.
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
    // Without an input manager everything is cleared, so no button stays pressed from an earlier
    // step.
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

// Spends and refills stamina, and also corrects the inputs the later parts of the step use: a
// sprint he cannot pay for is switched off here, before the movement and the move state are worked
// out from it.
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
    // The refill needs rest: the delay has run out, neither sprint nor jump is held, he moves
    // forward at less than half pace and he is not swimming.
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming)
        stamina.SetAmount(-StaminaPerSwim * step);
    // The price of a whole second must be in hand, though a step takes only its share. At 10 per
    // second and a step of 0.02 s each step costs 0.2, yet with 9 left the sprint already ends.
    if (inputs.sprint && sprintCost > stamina.Current)
    {
        inputs.sprint = false;
        if (CharacterStatDisplay* display = stamina.StatDisplay.Get())
            display->OnChanged(0.0f);
    }
    // Holding sprint while standing costs nothing and does not restart the refill delay.
    if (inputs.sprint && forward > 0.0f)
    {
        stamina.SetAmount(-sprintCost * step);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    if (inputs.sprint)
        inputs.moveInput.y = 1.0f; // a sprint always runs forward
    ProceedLowStamina(stamina);
}

// Below a share of the maximum he breathes loudly and the bar blinks; with a share of 0.25 and a
// maximum of 100 that begins under 25, not at 25. The blink is asked for again at each step, while
// the breath is started once and stopped when he has recovered.
void Player::ProceedLowStamina(CharacterStat& stamina)
{
    AudioSource* breath = StaminaAduioSource.Get();
    if (!(stamina.Current < LowStaminaShare * stamina.Max))
    {
        if (breath && breath->IsPlaying())
            breath->Stop();
        return;
    }
    if (breath && !breath->IsPlaying())
        breath->Play();
    // The stat may be shown by another kind of display, or by none; the cast is then null and
    // nothing blinks.
    if (StatBar* bar = dynamic_cast<StatBar*>(stamina.StatDisplay.Get()))
        bar->Blink(bar->BarColor);
}

// Acts only when contact with a wall begins or ends. OnFixedUpdate calls it before
// SelectCameraConfig, so when the move state changes in the same step, that state's view is set
// last and wins. Without a camera manager nearWalls is left alone, so the change is still noticed
// later.
void Player::FlyNearWallsCamera()
{
    const AnimationController* driver = animController.Get();
    CameraManager* manager = cameraManager.Get();
    const bool touching = driver && driver->FlyNearWalls();
    if (touching == nearWalls || !manager)
        return;
    nearWalls = touching;
    if (touching)
        manager->SetCameraConfigMode("SuperFlyNearWalls");
    else
        manager->SetCameraConfigMode(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
}

// Either the vehicle walk or the stick sets the move vector. On the stick's side the timer is
// zeroed and the agent switched off at each step, so nothing left from an abandoned walk can reach
// GetInOutVehicle.
void Player::MoveToCarFunction()
{
    if (MoveToCar)
    {
        WalkToVehicle();
        return;
    }
    MoveByStick();
    MoveToCarTimer = 0.0f;
    StopAgent();
}

void Player::MoveByStick()
{
    const Transform* view = cam.Get();
    const Vector3 forward = view ? view->GetForward() : Vector3::Forward;
    const Vector3 right = view ? view->GetRight() : Vector3::Right;
    // On foot the view is flattened and brought back to length 1, so looking down does not slow
    // him: (0, -0.8, 0.6) becomes (0, 0, 1). In flight the pitch is kept, and pushing forward
    // climbs or dives. Without a camera the world's axes serve.
    camForward = defMoveState == MoveState::Fly ? forward : Vector3(forward.x, 0.0f, forward.z).Normalized();
    move = camForward * inputs.moveInput.y + right * inputs.moveInput.x;
}

// One step of the walk to the door. In turn it gives up when the vehicle is gone, seats him when
// time has run out, hands control back when the stick is touched, waits while the vehicle rocks,
// seats him when he is at a free door, and otherwise steers on.
void Player::WalkToVehicle()
{
    PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.Get() : nullptr;
    const Transform* door = CarToMove.Get();
    if (!vehicle || !door)
    {
        EndWalkToVehicle(); // the vehicle went back to its pool on the way
        MoveByStick();
        return;
    }
    MoveToCarTimer += Time::FixedDeltaTime();
    // While the vehicle moves the clock starts afresh, so the timeout measures only the time spent
    // trying to reach one that stands still.
    if (vehicle->Speed() > BlocketMoveToCarSpeed)
        MoveToCarTimer = 0.0f;
    else if (MoveToCarTimer >= MoveToCarTimeout && vehicle->IsAbleToEnter())
    {
        // Stuck on the way: he gets in all the same, at once, the seating reading the walk's time.
        interactions->InteractionWithVehicle();
        EndWalkToVehicle();
        return;
    }
    const Vector3 position = GetTransform().GetPosition();
    // SteeringTarget below switches the agent on once more in this step; the next step takes the
    // stick's path and switches it off.
    if (Vector3::Distance(position, vehicle->GetTransform().GetPosition()) > RangeToStop)
        EndWalkToVehicle(); // it drove off; this step still steers
    if (inputs.moveInput.SqrMagnitude() > 0.0f)
    {
        EndWalkToVehicle();
        interactions->RemoveObstacles();
        MoveByStick();
        return;
    }
    if (!Settled(*vehicle))
    {
        move = Vector3::Zero;
        return;
    }
    // The door he stands at must open: what stands beside the vehicle's other side is no matter.
    const Vector3 doorPosition = door->GetPosition();
    // DistanceForDoor is compared with a squared length, so a value of 4 means a reach of 2.
    if ((doorPosition - position).SqrMagnitude() <= DistanceForDoor && vehicle->IsAbleToEnter() &&
        !vehicle->IsDoorSideBlocked(LayerTable::Project().NamedMask(BlockedLayerMask), doorPosition))
    {
        // Here the walk ends first, the reverse of the timeout case: with the timer back at 0 the
        // normal entry with its animation is chosen.
        EndWalkToVehicle();
        interactions->InteractionWithVehicle();
        return;
    }
    move = SmoothVelocityVector(SteeringTarget(doorPosition) - position);
}

Vector3 Player::SteeringTarget(const Vector3& door)
{
    NavMeshAgent* steering = agent.Get();
    if (!steering)
        return door;
    if (!steering->IsEnabled())
        steering->SetEnabled(true);
    // A new path is asked for only when the door has moved or there is no path yet, so a standing
    // vehicle does not cause a search at each step.
    if (steering->GetDestination() != door || !steering->HasPath())
        steering->SetDestination(door);
    if (steering->HasPath())
        return NextCornerAhead(*steering);
    // Logged once per walk; EndWalkToVehicle clears the flag for the next one.
    if (!noPathLogged)
        Log::Warning("Player on '", GetName(), "': no path to the vehicle's door; walking straight at it");
    noPathLogged = true;
    return door;
}

Vector3 Player::NextCornerAhead(const NavMeshAgent& steering) const
{
    // The agent passes a corner only once his body comes within a hand's breadth of it; walking on
    // a smoothed stick he swings round it instead, round and round the car's corner, until the walk
    // gives up. Within his own width of a corner he heads on for the next one: the path keeps clear
    // of the obstacles by his radius, so the cut corner still clears them.
    const std::vector<Vector3>& corners = steering.GetPath().GetCorners();
    const Vector3 target = steering.GetSteeringTarget();
    auto corner = std::find(corners.begin(), corners.end(), target);
    // A steering target that is none of the path's corners has no next corner to skip to, so it is
    // used as it is.
    if (corner == corners.end())
        return target;
    const Vector3 position = GetTransform().GetPosition();
    const float reach = steering.GetRadius() * 2.0f;
    auto flatDistance = [&](const Vector3& point) {
        return Vector3(point.x - position.x, 0.0f, point.z - position.z).Magnitude();
    };
    // With a radius of 0.5 the reach is 1: corners 0.4, 0.9 and 3 away lead him to the third. The
    // last corner is never skipped, so he always has somewhere to go. Height is left out, as a
    // corner may lie higher or lower than his own position.
    while (corner + 1 != corners.end() && flatDistance(*corner) <= reach)
        ++corner;
    return *corner;
}

void Player::EndWalkToVehicle()
{
    MoveToCar = false;
    MoveToCarTimer = 0.0f;
    noPathLogged = false;
    StopAgent();
}

void Player::StopAgent()
{
    if (NavMeshAgent* steering = agent.Get(); steering && steering->IsEnabled())
        steering->SetEnabled(false);
}

// Averages the heading on the ground plane, so a jump from one corner to the next turns him
// gradually. The filter works on two numbers: its y carries the world's z.
Vector3 Player::SmoothVelocityVector(const Vector3& direction)
{
    velocityFilter.AddSample(Vector2(direction.x, direction.z));
    const Vector2 smoothed = velocityFilter.GetValue();
    return Vector3(smoothed.x, 0.0f, smoothed.y).Normalized();
}

void Player::ApplyWalkFactor()
{
    // Only a vector longer than 1 is cut, so a diagonal push of (1, 1) is no faster than a
    // straight one, while a stick pushed halfway stays at half.
    if (move.SqrMagnitude() > 1.0f)
        move = move.Normalized();
    const InputManager* channels = inputManager.Get();
    const bool walk = channels && channels->GetInput(InputType::Walk, false);
    // The walk button reverses the default: a runner slows to half with it, and one who walks by
    // default goes at full pace.
    const float factor = WalkByDefault ? (walk ? 1.0f : 0.5f) : (walk ? 0.5f : 1.0f);
    move = move * factor;
}

// The first match wins: sprint, then aim, then crouch, then the fly button. While a switch of
// flight is pending the first three are passed over, so the button has to be let go before they
// count again.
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
        // The button toggles flight once per press: pending blocks a repeat while it is held, and
        // the delay blocks a quick second press.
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

void Player::SwitchControlsSubPanel() const
{
    // A body away from the HUD (a test ground, a showcase) has no control panels to switch.
    if (state != MoveState::Fly && state != MoveState::Default)
        return;
    if (FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        Controls::SetControlsSubPanel(ControlsType::Character, state == MoveState::Fly ? 1 : 0);
}

void Player::SelectCameraConfig(const ::AttackState& attack)
{
    CameraManager* manager = cameraManager.Get();
    if (!manager)
        return;
    // OnFixedUpdate calls this on a change of state, so the choice between the ranged and the
    // melee aiming view is made as the aim begins.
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

void Player::OnDie()
{
    if (!Dead)
        OnDieAction(false);
}

void Player::OnDieAction(bool notDie)
{
    if (notDie)
        return;
    // Set before the death is carried out: it makes a second OnDie return at once, and it lets
    // Human::OnDie and the ragdoll code see a man already dead.
    Dead = true;
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    if (interactions.inVehicle)
        interactions.DieInCar();
    else
        DieOnFoot();
    if (::Transformer* robot = Transformer.Get())
        robot->DeInit();
    if (PowerShield* shield = powerShield.Get())
        shield->OnOwnerDie();
}

void Player::DieOnFoot()
{
    Human::OnDie(); // dead already: only the ragdoll
    // Knocked down when he died, he lies in the ragdoll he had: the dead view comes from here.
    if (CameraManager* camera =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        if (CameraMode* dead = camera->FindCameraModeByType(CameraMode::Type::Dead))
            camera->SetMode(dead);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->OnPlayerDie();
}

// Being knocked down ends flight, unless the driver asks to keep it. Without a driver it ends as
// well.
void Player::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning)
{
    const AnimationController* driver = animController.Get();
    if (!driver || !driver->KeepFlyingAfterRagdoll)
        ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

void Player::ResetRagdoll()
{
    GameObject* ragdoll = GetCurrentRagdoll();
    if (!ragdoll)
        return;
    if (::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<::RagdollWakeUper>())
        wakeUper->DeInitRagdoll(Dead, false, true);
}

// Puts him back on his feet from whatever state he died in: on foot, in a seat, in a vault, in
// flight or as a car. The ragdoll goes first, then the body is freed and its components switched
// on, and health, animation, camera and panels follow.
void Player::Resurrect()
{
    Human::Resurrect();
    ClearCurrentRagdoll();
    // A jump out of a vehicle still waiting would otherwise carry on after the revival and could
    // throw him into a ragdoll.
    StopAllRoutines();
    MoveToCar = false;

    GameObject& object = GetGameObject();
    object.SetActive(true);
    // He may have died attached to a vehicle; left there he would be carried along with it.
    GetTransform().SetParent(nullptr);
    SwitchWalkRide(false);
    if (Rigidbody* body = GetComponent<Rigidbody>())
    {
        // Speed from before the death must not carry over, or he would slide off as soon as he
        // stands.
        body->SetVelocity(Vector3::Zero);
        body->SetAngularVelocity(Vector3::Zero);
    }

    Dead = false;
    Health->Setup();
    if (StatsManager* table = stats.Get())
        table->stamina.Setup();

    if (::WeaponController* weapons = GetWeaponController())
        weapons->CheckReloadOnWakeUp();
    if (Animator* animator = GetComponent<Animator>())
    {
        animator->SetEnabled(true);
        animator->Rebind();
    }
    if (AnimationController* driver = animController.Get())
    {
        if (RopeNamespace::Rope* line = driver->rope.Get())
            line->Disable();
        driver->ClimbEnd(); // a death in a vault leaves the capsule off and gravity out
        driver->Reset();
        driver->ResetCollisionNormal();
    }

    ResetCameraToHim();
    if (MiniMap* map = MiniMap::Instance())
        map->SetTarget(object);
    if (TrafficManager::Exists())
        TrafficManager::Instance().ResetTransformersSpawnTime();
    ResetMoveState();
    // A body away from the HUD (a test ground, a showcase) has no control panels to switch.
    if (FindInstance<ControlsPanelManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (AnimationController* driver = animController.Get())
        if (SurfaceSensor* sensor = driver->surfaceSensor.Get())
            sensor->Reset();
    StandUpAsRobot();
}

// Died in his car form, he left the car standing with his record: it must not keep it, or hits on
// that car would hurt him once the resurrection refilled it.
void Player::StandUpAsRobot()
{
    ::Transformer* robot = Transformer.Get();
    if (!robot)
        return;
    robot->Init(TransformerForm::Robot);
    robot->currentForm = TransformerForm::Robot;
    robot->DropCar();
    if (AnimationController* driver = animController.Get())
        driver->ExitAnimEnd();
}

void Player::ResetCameraToHim()
{
    CameraManager* manager = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (!manager)
        return;
    // The target is set before the mode is reset, so the starting mode's Reset already finds him
    // and not the ragdoll or vehicle last followed.
    manager->SetCameraTarget(&GetTransform());
    if (CameraMode* start = manager->ResetCameraMode())
    {
        start->SetCameraConfigMode("Default");
        start->Reset();
    }
}

// Turns his walking parts off for a ride and on again after it: driver, collider, physics,
// tunnelling guard, sensor and this component itself, which stops OnFixedUpdate. In robot or car
// form the rigidbody's kinematic state is left alone.
void Player::SwitchWalkRide(bool riding)
{
    if (AnimationController* driver = animController.Get())
        driver->SetEnabled(!riding);
    if (Collider* body = GetComponent<Collider>())
        body->SetEnabled(!riding);
    if (Rigidbody* rigidbody = GetComponent<Rigidbody>(); rigidbody && !IsTransformer)
        rigidbody->SetKinematic(riding);
    if (DontGoThroughThings* guard = GetComponent<DontGoThroughThings>())
        guard->SetEnabled(!riding);
    if (CharacterSensor* sensor = GetComponentInChildren<CharacterSensor>(true))
        sensor->GetGameObject().SetActive(!riding);
    SetEnabled(!riding);
}

// isInOut is true for getting in and false for getting out. Either way it is done at once or
// through an animation. Getting out is instant when the door is blocked, in a crash or without an
// exit animation; getting in is instant after a walk that ran out of time or without an enter
// animation.
void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle& vehicle, bool crash)
{
    SwitchWalkRide(isInOut);
    ::WeaponController* weapons = GetWeaponController();
    if (isInOut)
    {
        if (ParticleSystem* splash = WaterEffect.Get())
            splash->Stop();
        if (weapons)
            weapons->HideWeapon();
    }
    else
    {
        if (Animator* animator = GetComponent<Animator>())
            animator->SetEnabled(true);
        // When an exit animation is to play, the weapon stays hidden here; it is shown at once
        // only if there is none or he is thrown out.
        if (weapons && (crash || !vehicle.HasExitAnimation()))
            weapons->ShowWeapon();
    }

    bool instant = false;
    Vector3 offset;
    if (!isInOut)
    {
        const std::uint32_t mask = LayerTable::Project().NamedMask(BlockedLayerMask);
        // Fills offset with the place to put him, which ForcedOutOfTheVehicle adds to the
        // vehicle's position. When he gets in, offset is never written and stays as declared.
        const bool blocked = vehicle.IsDoorBlockedOffset(mask, &GetTransform(), offset, false);
        instant = blocked || crash || !vehicle.HasExitAnimation();
        if (instant)
            ForcedOutOfTheVehicle(offset, vehicle);
    }
    else if (MoveToCarTimer >= MoveToCarTimeout || !vehicle.HasEnterAnimation())
    {
        instant = true;
        EnterToVehicleInstantly(vehicle);
        // Used up, so that the next vehicle is not entered instantly on the strength of this walk.
        MoveToCarTimer = 0.0f;
    }
    if (!instant)
    {
        vehicle.AnimateGetInOut = true;
        const bool isLeft = vehicle.PointOnTheLeft(GetTransform().GetPosition() + offset);
        if (!isInOut && !IsTransformer)
            PlaceAt(vehicle.GetExitPosition(isLeft));
        if (AnimationController* driver = animController.Get())
            driver->GetInOutVehicle(static_cast<int>(vehicle.GetVehicleType()), isInOut, force, isLeft, false,
                                    false);
    }
    if (!isInOut)
        vehicle.ResetDriver();
    if (weapons)
        weapons->CheckReloadOnWakeUp();
    PlayerGetInOutVehicleEvent.Raise(isInOut);
}

void Player::EnterToVehicleInstantly(DrivableVehicle& vehicle)
{
    vehicle.AnimateGetInOut = false;
    if (Animator* animator = GetComponent<Animator>())
        animator->SetEnabled(false);
    // At the door his walk went to, so the slide onto it does not take him through the vehicle.
    const std::vector<Ref<Transform>>& doors = vehicle.VehiclePoints.EnterFromPositions;
    const PlayerInteractionsManager* walk = playerInteractionsManager.Get();
    std::size_t entry = walk ? walk->WalkEntry() : 0;
    // An entry outside the list, or one whose point is gone, falls back to the first door. With no
    // doors at all he is not moved.
    if (entry >= doors.size() || !doors[entry].Get())
        entry = 0;
    if (!IsTransformer && !doors.empty() && doors[entry].Get())
        GetTransform().SetPosition(doors[entry]->GetPosition());
    if (vehicle.IsControlsPlayerAnimations())
        return;
    if (AnimationController* driver = animController.Get())
    {
        driver->SetGetInTrigger(static_cast<int>(vehicle.GetVehicleType()));
        if (Animator* main = driver->MainAnimator.Get())
            main->SetEnabled(false);
    }
    // With his clips stopped no get-in animation will start the seat blend: he takes the seat's pose
    // here, or he would ride along standing at the door.
    PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    Transform* hips = interactions ? interactions->CharacterHips() : nullptr;
    Transform* seat = interactions ? interactions->DriverHips() : nullptr;
    if (hips && seat)
    {
        // A weight of 1 puts him fully into the pose in one go, with no blend over time.
        interactions->MoveCharacterToSitPosition(*hips, *seat, 1.0f);
        interactions->TweakingSkeleton(*hips, *seat, 1.0f);
    }
}

void Player::ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle& vehicle)
{
    // Detached before he is placed, so the position holds in the world and he is not carried on
    // with the vehicle.
    GetTransform().SetParent(nullptr);
    if (Animator* animator = GetComponent<Animator>())
        animator->Rebind();
    vehicle.AnimateGetInOut = false;
    SetEnabled(true);
    PlaceAt(vehicle.GetTransform().GetPosition() + offset);
    if (AnimationController* driver = animController.Get())
    {
        // Start and end are called back to back because no exit clip plays in between, yet the
        // driver still has to pass through both.
        driver->ExitAnimStart();
        driver->ExitAnimEnd();
    }
}

// Transform and rigidbody are set together, so physics does not go on from the old place.
void Player::PlaceAt(const Vector3& position)
{
    GetTransform().SetPosition(position);
    if (Rigidbody* body = GetComponent<Rigidbody>())
        body->SetPosition(position);
}

void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                bool /*lookOnVehicleFirst*/, bool jumpInAir, bool revertYRotateOnFinish,
                                DrivableVehicle* vehicle)
{
    if (IsTransformer)
        return;
    // A jump still running is stopped first, or two routines would place and detach him against
    // each other.
    StopRoutine(jumpOut);
    // The look back at the vehicle is never asked of the routine: he jumps looking ahead.
    jumpOut = StartRoutine(
        JumpOut(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish));
    if (vehicle)
        vehicle->ResetDriver();
}

// Runs while this component is disabled for the ride: routines go on then.
Routine Player::JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                        bool revertYRotateOnFinish)
{
    // Works in three parts: start the animation, one step later move him to the jump point, and
    // after the animation's length give him back his collider, physics and control. He stays
    // attached and without collision until then, so he does not strike the vehicle he is leaving.
    AnimationController* driver = animController.Get();
    if (driver)
    {
        driver->SetEnabled(true);
        driver->ClearTweakStart();
        driver->ExitAnimStart();
    }
    if (Animator* animator = GetComponent<Animator>())
        animator->SetEnabled(true);
    // Held as a Ref and asked again after each wait, since the vehicle may be gone by then.
    // Without one the jump uses the car's animation.
    Ref<DrivableVehicle> vehicle = PlayerInteractionsManager::Instance().LastDrivableVehicle;
    const VehicleType type = vehicle.Get() ? vehicle->GetVehicleType() : VehicleType::Car;
    if (driver)
        driver->GetInOutVehicle(static_cast<int>(type), false, false, true, true, jumpInAir);
    co_await Wait::FixedStep();

    if (DrivableVehicle* from = vehicle.Get())
        if (const Transform* point = from->VehiclePoints.JumpOutPosition.Get(); point && !Dead)
            PlaceAt(point->GetPosition());
    CameraManager* camera = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (camera)
        camera->SetCameraTarget(GetHips());
    co_await Wait::Seconds(animationTimeLength);

    GetTransform().SetParent(nullptr);
    if (Collider* body = GetComponent<Collider>())
        body->SetEnabled(true);
    if (Rigidbody* rigidbody = GetComponent<Rigidbody>())
        rigidbody->SetKinematic(false);
    SetEnabled(true);
    if (CharacterSensor* sensor = GetComponentInChildren<CharacterSensor>(true))
        sensor->GetGameObject().SetActive(true);
    if (driver)
        driver->ExitAnimEnd();
    if (isReplaceOnRagdoll)
    {
        // The ragdoll inherits three times the vehicle's speed and a slight lift, as a change of
        // velocity that ignores its mass: from (0, 0, 10) it gets (0, 0.2, 30). If the vehicle is
        // gone, only the lift remains.
        const Vector3 throwSpeed = vehicle.Get() && vehicle->GetMainRigidbody()
                                       ? vehicle->GetMainRigidbody()->GetVelocity()
                                       : Vector3::Zero;
        GameObject* ragdoll = nullptr;
        ReplaceOnRagdoll(canWakeUp, ragdoll, false);
        if (Transform* hips = GetRagdollHips())
            if (Rigidbody* hipsBody = hips->GetGameObject().GetComponent<Rigidbody>())
                hipsBody->AddForce(throwSpeed * 3.0f + Vector3::Up * 0.2f, ForceMode::VelocityChange);
    }
    if (revertYRotateOnFinish)
    {
        // He is turned right round and the camera with him, so the view stays behind his back.
        GetTransform().SetForward(-GetTransform().GetForward());
        if (camera)
            if (Camera* view = camera->GetCamera())
                view->GetTransform().SetForward(GetTransform().GetForward());
    }
    if (DontGoThroughThings* guard = GetComponent<DontGoThroughThings>())
        guard->SetEnabled(true);
    // Comes last, since the ride or the turn may have left him tilted.
    ResetRotation();
}

void Player::ProceedDriverStatus(DrivableVehicle& vehicle, bool isGettingIn, float delayedActivateTime)
{
    if (!isGettingIn)
    {
        if (GameObject* status = initiatedDriverStatusGO.Get())
            PoolManager::Instance().ReturnToPool(status);
        return;
    }
    GameObject* prefab = DriverStatusPrefab.Get();
    if (!prefab)
    {
        Log::Error("Player on '", GetName(), "': no DriverStatusPrefab; nothing sits in the driver's seat");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    DriverStatus* status = pools.GetFromPool<DriverStatus>(*prefab);
    if (!status)
        return;
    GameObject& seat = status->GetGameObject();
    pools.AddBeforeReturnEvent(&seat, *this, &Player::OnDriverStatusReturned);
    initiatedDriverStatusGO = &seat;
    driverStatusVehicle = &vehicle;
    Transform& seatTransform = seat.GetTransform();
    // Made a child before its local position and rotation are set, as both are measured from the
    // vehicle. Without vehicle specifics it keeps the local placement it had.
    seatTransform.SetParent(&vehicle.GetTransform(), false);
    if (const VehicleSpecific* model = vehicle.GetVehicleSpecific())
    {
        seatTransform.SetLocalPosition(model->PlayerDriverStatusPosition);
        seatTransform.SetLocalRotation(Quaternion::Euler(model->PlayerDriverStatusRotation));
    }
    InitiatedDriverStatus = status;
    status->DamageEvent.Add(vehicle, &DrivableVehicle::OnDriverStatusDamageEvent);
    status->Init(GetGameObject(), vehicle.DriverIsVulnerable());
    vehicle.CurrentDriver = status;
    if (delayedActivateTime > 0.0f)
    {
        // Kept inactive until the delay is over, so it cannot be hit while he is still climbing
        // in.
        seat.SetActive(false);
        DelayedDriverStatusActivator::Schedule(GetGameObject(), *status, delayedActivateTime);
    }
}

// Runs before the pool takes the seat back, whoever returned it. The subscription has to go,
// because the pool hands the same object out again and its hits would then still reach this
// vehicle.
void Player::OnDriverStatusReturned(GameObject& status)
{
    if (DrivableVehicle* vehicle = driverStatusVehicle.Get())
        if (DriverStatus* seat = status.GetComponent<DriverStatus>())
            seat->DamageEvent.Remove(*vehicle, &DrivableVehicle::OnDriverStatusDamageEvent);
    initiatedDriverStatusGO = nullptr;
    InitiatedDriverStatus = nullptr;
    driverStatusVehicle = nullptr;
}

void Player::ApplyOffset(const Vector3& offset)
{
    // The routine is started only on an active object; otherwise the offset is dropped.
    if (GetGameObject().IsActiveInHierarchy())
        StartRoutine(OffsetAtEndOfFrame(offset));
}

// The offset is taken by value: the routine goes on after ApplyOffset has returned, when a
// reference to the caller's vector could be dangling.
Routine Player::OffsetAtEndOfFrame(Vector3 offset)
{
    co_await Wait::EndOfFrame();
    PlaceAt(GetTransform().GetPosition() + offset);
}

// His health may be held in up to three records: his own, the one in the driver's seat and the one
// on the ragdoll. The same change goes to each that exists, so that they do not drift apart. A
// negative amount takes health away in the same manner.
void Player::AddHealth(float amount)
{
    Health->Change(amount);
    if (DriverStatus* seat = InitiatedDriverStatus.Get())
        seat->Health->Change(amount);
    if (GameObject* ragdoll = GetCurrentRagdoll())
        if (RagdollStatus* lying = ragdoll->GetComponentInChildren<RagdollStatus>())
            lying->Health->Change(amount);
}
