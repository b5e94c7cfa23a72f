/*
 * Decides whom a smart NPC fights, chases or flees, and turns that into attacks and motor
 * requests. The slow tick, SlowUpdate, searches the target lists and leaves its decision in
 * enemyTarget, attackEnemy, moveToDestination and moveSpeed. OnUpdate reads these in each frame:
 * it fetches the attack state, lets UpdateAttack adjust it, and ProceedMove sends it to the motor
 * with a direction from the path, the flight or the strafe. Targets come in from outside through
 * AddTarget and from hits on the NPC. Init binds all this to one NPC, and DeInit must undo it
 * before another is bound.
 */
#include "game/population/SmartHumanoidController.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "game/character/AnimationController.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/SectorManager.h"
#include "game/economy/PickUpManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/TalkingObject.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/RangedWeapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

static const bool smartHumanoidControllerType =
    ComponentTypes::Register<SmartHumanoidController>("SmartHumanoidController");

void SmartHumanoidController::Reflect(FieldVisitor& visitor)
{
    BaseControllerNPC::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("NPCActionType", NPCActionType);
    visitor.Field("WalkSpeed", WalkSpeed);
    visitor.Field("RunSpeed", RunSpeed);
    visitor.Field("SprintDurationTime", SprintDurationTime);
    visitor.Field("RangeAttackDistance", RangeAttackDistance);
    visitor.Field("MeleeWeaponDistance", MeleeWeaponDistance);
    visitor.Field("MeleeAttackDistance", MeleeAttackDistance);
    visitor.Field("IsFCKingManiac", IsFCKingManiac);
    visitor.Field("VehiclesAsTargets", VehiclesAsTargets);
    visitor.Field("AnimationController", AnimationController);
    visitor.Field("WeaponController", WeaponController);
    visitor.Field("AutoAimTrigger", AutoAimTrigger);
    visitor.Field("NavMeshAgent", NavMeshAgent);
}

namespace
{
// Stored with a target when it is listed and compared in SearchTargetInArray. A pooled object
// keeps its address when it is taken again, so the pointer alone could not tell the old occupant
// from the new one.
std::uint32_t SerialOf(const HitEntity& target)
{
    return target.GetGameObject().GetActivationSerial();
}

// Entries are matched by pointer alone; adding a target that is already held leaves the list as it
// is.
void AddOnce(SmartHumanoidController::TargetList& list, HitEntity* target)
{
    auto same = [target](const SmartHumanoidController::TargetEntry& held) { return held.Get() == target; };
    if (std::none_of(list.begin(), list.end(), same))
        list.push_back({target, SerialOf(*target)});
}

void RemoveFrom(SmartHumanoidController::TargetList& list, const HitEntity* target)
{
    std::erase_if(list, [target](const SmartHumanoidController::TargetEntry& held) { return held.Get() == target; });
}

// Without a status or a factions manager the answer is Neutral. Such a target is then attacked
// from the personal list or by a maniac, but not by an ordinary NPC that merely sees it.
Relations RelationsOf(const HitEntity* self, const HitEntity& target)
{
    if (!self || !FactionsManager::Exists())
        return Relations::Neutral;
    return FactionsManager::Instance().GetRelations(self->Faction, target.Faction);
}

// Looked up at each call, so the mask follows the hero's present setting; the plain name serves
// while there is no player manager or hero.
std::uint32_t GroundMask()
{
    std::string name = "Ground";
    if (PlayerManager* players = PlayerManager::Instance())
        if (const AnimationController* hero = players->DefaulAnimationController.Get())
            name = hero->advancedSettings.GroundLayerMask;
    return LayerTable::Project().NamedMask(name);
}

void SetAgentEnabled(Collider* trigger, NavMeshAgent* agent, bool enabled)
{
    if (trigger)
        trigger->SetEnabled(enabled);
    if (agent)
        agent->SetEnabled(enabled);
}
} // namespace

// Both predicates read currentStatus and IsFCKingManiac when they are called, not when they are
// built. They can therefore be made once and stay right through later Init and DeInit calls. A
// neutral target passes the personal test, but passes the other only for a maniac.
void SmartHumanoidController::OnCreate()
{
    personaltargetsToAttackPredicate = [this](const HitEntity& target) {
        return RelationsOf(currentStatus.Get(), target) != Relations::Friendly;
    };
    targetsToAttackPredicate = [this](const HitEntity& target) {
        Relations relations = RelationsOf(currentStatus.Get(), target);
        return IsFCKingManiac ? relations != Relations::Friendly : relations == Relations::Hostile;
    };
}

void SmartHumanoidController::OnFixedUpdate()
{
    if (IsInited())
        slowUpdateProc.ProceedOnFixedUpdate();
}

void SmartHumanoidController::Init(BaseNPC& controlledNPC)
{
    BaseControllerNPC::Init(controlledNPC);
    // The NPC's own links override the controller's settings; without links the present values
    // stay.
    if (const SpecificNPCLinks* links = controlledNPC.SpecificNpcLinks.Get())
    {
        NPCActionType = links->SmartActionType;
        SprintDurationTime = links->SmartSprintTime;
    }
    currentStatus = controlledNPC.StatusNpc.Get();
    if (HitEntity* status = currentStatus.Get())
    {
        // The returned ids are kept because Unsubscribe needs them to take exactly these handlers
        // off again.
        hitListener = status->OnHitEvent.Add(*this, &SmartHumanoidController::AggroOnHitEvent);
        deathListener = status->DiedEvent.Add(*this, &SmartHumanoidController::DropGunOnDeath);
    }
    rootTransform = &controlledNPC.GetTransform();
    if (SmartHumanoidAnimationController* motor = AnimationController.Get())
        motor->Init(controlledNPC);
    if (SmartHumanoidWeaponController* weapons = WeaponController.Get())
        weapons->Init(controlledNPC);
    attackDistance = MeleeAttackDistance;
    SwitchOnComfortWeapon(RangeAttackDistance);
    SetAgentEnabled(AutoAimTrigger.Get(), NavMeshAgent.Get(), true);
    // The last gun of the set decides; a set without one keeps the distance it had.
    if (const SmartHumanoidWeaponController* weapons = WeaponController.Get())
        for (const Ref<Weapon>& held : weapons->Weapons)
            if (const auto* ranged = dynamic_cast<const RangedWeapon*>(held.Get()))
                RangeAttackDistance = ranged->RangedFireDistanceNPC;
}

// Works through currentStatus, so it has to run before that reference is cleared. The ids go back
// to zero, so that a later binding does not start with ids of the old one.
void SmartHumanoidController::Unsubscribe()
{
    if (HitEntity* status = currentStatus.Get())
    {
        status->OnHitEvent.Remove(hitListener);
        status->OnHitEvent.Remove(resetListener);
        status->DiedEvent.Remove(deathListener);
    }
    deathListener = 0;
    hitListener = 0;
    resetListener = 0;
}

// Unsubscribe comes first, while currentStatus still names the NPC. The rest clears what one NPC's
// fight leaves behind: targets, timers, aim, the stashed evasion and the path would otherwise
// carry over to the next NPC bound here.
void SmartHumanoidController::DeInit()
{
    Unsubscribe();
    BackToTargetSearching = 0.0f;
    changeOnDummy = false;
    SearchingStartTime = 0.0f;
    currentStatus = nullptr;
    rootTransform = nullptr;
    enemyTarget = nullptr;
    attackEnemy = false;
    moveToDestination = false;
    personalTargets.clear();
    targetInSightSensor.clear();
    secondaryTargetInSightSensor.clear();
    stashedMoveVector = Vector3::Zero;
    evadeTimer = 0.0f;
    currentActionState = ActionState::None;
    if (SmartHumanoidAnimationController* motor = AnimationController.Get())
        motor->DeInit();
    if (SmartHumanoidWeaponController* weapons = WeaponController.Get())
        weapons->DeInit();
    previousAim = smoothAim = false;
    strafeTimer = 0.0f;
    SetAgentEnabled(AutoAimTrigger.Get(), NavMeshAgent.Get(), false);
    path.ClearCorners();
    BaseControllerNPC::DeInit();
}

bool SmartHumanoidController::IsFriend(const HitEntity& target) const
{
    const BaseNPC* npc = CurrentControlledNpc();
    return RelationsOf(npc ? npc->StatusNpc.Get() : nullptr, target) == Relations::Friendly;
}

// The target goes into two lists. The personal one is searched first and accepts neutrals, so a
// neutral who hits the NPC is fought back, even though the sight list would drop him as not
// hostile.
void SmartHumanoidController::AddPersonalTarget(HitEntity* target)
{
    if (!IsInited() || !target || IsFriend(*target))
        return;
    AddOnce(personalTargets, target);
    AddTarget(target, false);
}

void SmartHumanoidController::AddTarget(HitEntity* target, bool toSecondary)
{
    if (!IsInited() || !target || IsFriend(*target))
        return;
    const BaseNPC* npc = CurrentControlledNpc();
    // Keeps the NPC from targeting itself or a hit entity that hangs below its own transform.
    if (npc && (target == npc->StatusNpc.Get() || target->GetTransform().IsChildOf(npc->GetTransform())))
        return;
    AddOnce(toSecondary ? secondaryTargetInSightSensor : targetInSightSensor, target);
}

void SmartHumanoidController::RemoveTarget(HitEntity* target, bool fromSightLine)
{
    if (!IsInited() || !target)
        return;
    // Losing the line of sight does not make the NPC forget the player; such an entry goes only
    // when the caller passes false.
    if (fromSightLine && IsPlayerEntry(*target))
        return;
    // While the NPC runs out, the main sight list keeps the target, so the next search can still
    // find whom to flee from. The personal list is not touched here in any state.
    if (currentActionState != ActionState::RunOut)
        RemoveFrom(targetInSightSensor, target);
    RemoveFrom(secondaryTargetInSightSensor, target);
}

// The changeOnDummy guard matters: a second subscription would overwrite resetListener, and
// Unsubscribe could then remove only the later of the two.
void SmartHumanoidController::InitBackToDummyLogic()
{
    if (!IsInited() || changeOnDummy)
        return;
    if (HitEntity* status = currentStatus.Get())
        resetListener = status->OnHitEvent.Add(*this, &SmartHumanoidController::ResetSearchTimer);
    changeOnDummy = true;
    BackToTargetSearching = BackToTargetSearchingTime;
}

// The drop lands one metre to the left of the root. In a transformers game only a transformer
// leaves something, and that is energy; in other games an NPC with a gun in hand leaves bullets of
// that gun's type. CurrentWeapon is dereferenced only after CurrentIs has confirmed a ranged
// weapon.
void SmartHumanoidController::DropGunOnDeath()
{
    const Transform* root = rootTransform.Get();
    if (!root)
        return;
    const Vector3 point = root->GetPosition() - root->GetRight();
    const GameManager* game = GameManager::Instance();
    const bool transformers = game && game->IsTransformersGame();
    const auto* status = dynamic_cast<const BaseStatusNPC*>(currentStatus.Get());
    if (transformers && status && status->isTransformer)
        PickUpManager::Instance().GenerateEnergyOnPoint(point);
    const SmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (!transformers && weapons && weapons->CurrentIs(WeaponArchetype::Ranged))
        PickUpManager::Instance().GenerateBulletsOnPoint(point, weapons->CurrentWeapon()->AmmoType);
}

void SmartHumanoidController::ResetSearchTimer(HitEntity* /*disturber*/)
{
    BackToTargetSearching = BackToTargetSearchingTime;
}

void SmartHumanoidController::AggroOnHitEvent(HitEntity* disturber)
{
    AddPersonalTarget(disturber);
}

bool SmartHumanoidController::IsPlayerEntry(const HitEntity& target) const
{
    // Asked of every entry in every search: a cast remembered per class, not a hierarchy walk.
    if (ComponentCast<Player>(target))
        return true;
    const DriverStatus* seat = ComponentCast<DriverStatus>(target);
    return seat && seat->IsPlayer;
}

// Measures to the nearest point of the target's bounds, so a large target counts from its side and
// not its centre: a vehicle 6 m long whose centre is 4 m ahead, lengthwise, is 1 m away.
Vector3 SmartHumanoidController::DistancePoint(const HitEntity& target) const
{
    if (const Collider* collider = target.MainCollider.Get())
        return collider->ClosestPointOnBounds(GetTransform().GetPosition());
    return target.GetTransform().GetPosition();
}

// The result is squared and has to be compared with squared limits: a reach of 10 m is 100 here.
float SmartHumanoidController::SquaredRangeToPoint(const Vector3& point) const
{
    const Transform* root = rootTransform.Get();
    return ((root ? root->GetPosition() : GetTransform().GetPosition()) - point).SqrMagnitude();
}

// Purges one list and then looks for the nearest living target in it. A target found in an earlier
// list ends the search at once, so the order of calls is a ranking: a personal target 30 m away
// wins over a seen one at 5 m. That also means a list is purged only when the search gets to it.
void SmartHumanoidController::SearchTargetInArray(TargetList& enemies, TargetList& scratch,
                                                  const TargetPredicate& test, HitEntity*& nearest,
                                                  float& minRange)
{
    if (nearest)
        return;
    // The survivors are copied because the loop below may call AddTarget, which can append to the
    // very list being searched; walking that list directly would leave its iterators invalid.
    scratch.clear();
    std::erase_if(enemies, [&](const TargetEntry& entry) {
        const HitEntity* target = entry.Get();
        // A pooled copy taken again stands for somebody else now.
        bool gone = !target || (!IsPlayerEntry(*target) && SerialOf(*target) != entry.ActivationSerial);
        if (gone || !test(*target))
            return true;
        scratch.push_back(entry);
        return false;
    });
    for (const TargetEntry& entry : scratch)
    {
        HitEntity* target = entry.Get();
        if (!target->IsActiveAndEnabled())
        {
            if (!IsPlayerEntry(*target))
                continue;
            PlayerManager* players = PlayerManager::Instance();
            // A switched-off player entry is replaced by what the player manager names as the
            // target now, and that one is listed too, so it can be found in later searches.
            target = players ? players->PlayerAsTarget() : nullptr;
            if (!target)
                continue;
            AddTarget(target, false);
        }
        if (target->IsDead())
            continue;
        float range = SquaredRangeToPoint(DistancePoint(*target));
        // On a tie the later entry wins. Starting from infinity, the first living target is
        // accepted at whatever range.
        if (range <= minRange)
        {
            minRange = range;
            nearest = target;
        }
    }
}

// minRange stays infinite when nobody is found, so a caller comparing it with a reach sees the
// target as out of reach.
HitEntity* SmartHumanoidController::FindNearesEnemyTarget(float& minRange)
{
    minRange = std::numeric_limits<float>::infinity();
    if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty())
    {
        if (DebugLog)
            Log::Info("Вокруг ни души");
        return nullptr;
    }
    HitEntity* nearest = nullptr;
    SearchTargetInArray(personalTargets, personalTargetsToAttack, personaltargetsToAttackPredicate, nearest,
                        minRange);
    SearchTargetInArray(targetInSightSensor, targetsToAttack, targetsToAttackPredicate, nearest, minRange);
    SearchTargetInArray(secondaryTargetInSightSensor, secondaryTargetsToAttack, targetsToAttackPredicate,
                        nearest, minRange);
    // A driver behind armour is exchanged for the vehicle's own status, so the vehicle takes the
    // attack. minRange keeps the value measured to the driver. The cast of a null nearest gives
    // null, so no separate check is needed.
    if (auto* seat = dynamic_cast<DriverStatus*>(nearest); seat && seat->InArmoredVehicle)
        if (auto* vehicle = seat->GetComponentInParent<DrivableVehicle>())
            if (VehicleStatus* armour = vehicle->GetVehicleStatus())
                nearest = armour;
    if (DebugLog)
        Log::Info(nearest ? "Выбрал целью " + nearest->GetGameObject().GetName()
                          : std::string("Не нашел подходящей цели"));
    return nearest;
}

// Fills the member path, which SetNavMeshPath then hands to the agent; that call belongs only
// after a true result here.
bool SmartHumanoidController::CalculatePathToPoint(const Vector3& toPoint)
{
    ::NavMeshAgent* agent = NavMeshAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh())
        return false;
    // A partial path counts: an enemy out of reach is chased to the nearest point the NPC can reach.
    return agent->CalculatePath(toPoint, path);
}

void SmartHumanoidController::SetNavMeshPath()
{
    if (::NavMeshAgent* agent = NavMeshAgent.Get())
    {
        agent->SetStopped(false);
        agent->SetPath(path);
    }
    moveToDestination = true;
    moveSpeed = RunSpeed;
}

Vector3 SmartHumanoidController::ProjectionOnGround(const Vector3& targetPoint, float maxDistance) const
{
    RaycastHit hit;
    if (Physics::Raycast(targetPoint, Vector3(0, -1, 0), hit, maxDistance, GroundMask(), false))
        return hit.point;
    // Nothing below (a gap, a bridge's edge): the point itself, never the world's origin.
    return targetPoint;
}

// Only what lies in the ground mask can hide a target. For vehicles and drivers BigDynamic is
// taken out of the mask, so that objects in that layer do not count as cover for them.
bool SmartHumanoidController::TargetInSightLine(const HitEntity& target) const
{
    std::uint32_t mask = GroundMask();
    const LayerTable& layers = LayerTable::Project();
    if (dynamic_cast<const VehicleStatus*>(&target) || dynamic_cast<const DriverStatus*>(&target))
        mask &= ~layers.GetMask({"BigDynamic"});
    const HitEntity* self = currentStatus.Get();
    Vector3 from = GetTransform().GetPosition() + (self ? self->NPCShootVectorOffset() : Vector3());
    Vector3 to = target.GetTransform().GetPosition() + target.NPCShootVectorOffset();
    return !Physics::Linecast(from, to, mask, false);
}

// The decision is made afresh on each tick: both flags start false and are set again only if this
// tick's branch asks for it. A neutral NPC flees once its health is down to the share or below,
// and a missing status counts as unhealthy.
void SmartHumanoidController::SlowUpdate()
{
    float minRange = 0.0f;
    HitEntity* target = FindNearesEnemyTarget(minRange);
    enemyTarget = target;
    rangeToNearestTarget = minRange;
    attackEnemy = false;
    moveToDestination = false;
    if (target)
    {
        BackToTargetSearching = BackToTargetSearchingTime;
        const HitEntity* status = currentStatus.Get();
        bool healthy = status && status->Health->Current > NeutralFleeHealthShare * status->Health->Max;
        if (NPCActionType == ActionType::Coward || (NPCActionType == ActionType::Neutral && !healthy))
            RunAwayFromTarget(*target);
        else
            UpdateEnemyState(minRange);
        return;
    }
    if (changeOnDummy && BackToTargetSearching <= 0.0f)
        SearchForTarget();
    else if (BackToTargetSearching > 0.0f)
        // One physics step per tick, not the tick's 0.5 s: the countdown spans about 25 ticks.
        BackToTargetSearching -= Time::FixedDeltaTime();
    // SearchForTarget can hand the NPC over to its quiet controller, so the binding is checked
    // again before the state is touched.
    if (!IsInited())
        return;
    if (currentActionState == ActionState::Enemy)
        UpdateEnemyLostState();
    else
        currentActionState = ActionState::None;
}

// Expects enemyTarget to be set, as SlowUpdate does just before. Someone on foot without a gun has
// no answer to a driver and flees instead.
void SmartHumanoidController::UpdateEnemyState(float minRange)
{
    HitEntity* enemy = enemyTarget.Get();
    const SmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (dynamic_cast<const DriverStatus*>(enemy) &&
        !(weapons && weapons->HaveWeaponWithArchetype(WeaponArchetype::Ranged)))
    {
        RunAwayFromTarget(*enemy);
        return;
    }
    Vector3 enemyPosition = enemy->GetTransform().GetPosition();
    enemyTargetPosition = ProjectionOnGround(enemyPosition + Vector3(0, 1, 0), Physics::Infinity);
    // Height is compared squared, so FlyingCheckHigh is in square metres: a limit of 9 would mean
    // 3 m above the ground.
    float heightSquared = (enemyPosition - enemyTargetPosition).SqrMagnitude();
    bool grounded = heightSquared < FlyingCheckHigh;
    if (CurrentWeaponIs(WeaponArchetype::Ranged))
        attackDistance = AirAttackDistanceCounter * RangeAttackDistance;
    // The path is calculated first, whatever the height, because SetNavMeshPath uses it. An
    // airborne enemy is followed on the ground only while its height is within the attack
    // distance.
    if (CalculatePathToPoint(enemyTargetPosition) && (grounded || heightSquared <= attackDistance * attackDistance))
        SetNavMeshPath();
    else
        moveToDestination = false;
    // The weapon choice works in metres, hence the root of the squared range.
    SwitchOnComfortWeapon(std::sqrt(SquaredRangeToPoint(DistancePoint(*enemy))));

    BaseNPC* npc = CurrentControlledNpc();
    const HitEntity* status = currentStatus.Get();
    bool inWater = status && status->IsInWater;
    if (minRange < attackDistance * attackDistance && TargetInSightLine(*enemy) && !inWater)
    {
        const ::NavMeshAgent* agent = NavMeshAgent.Get();
        // On the last leg the steering target is the destination itself, so this distance drops to
        // about zero. An enemy on the ground is attacked only then, when no corner lies between;
        // an airborne one without that condition.
        float toEnd = agent ? (agent->GetSteeringTarget() - agent->GetDestination()).SqrMagnitude() : 0.0f;
        bool lastCorner = toEnd < TargetCornersError;
        attackEnemy = !grounded || lastCorner;
        // The NPC keeps closing in until it is 2 m inside its reach, so a small step back by the
        // enemy does not end the attack at once. With a reach of 10 m it may attack below 10 m but
        // stops walking only below 8 m.
        float follow = attackDistance - 2.0f;
        if (minRange < follow * follow && !(grounded && !lastCorner))
            moveToDestination = false;
        if (npc)
            npc->TryTalk(TalkingObject::PhraseType::Attack);
    }
    else if (npc)
        npc->TryTalk(TalkingObject::PhraseType::Alarm);
    currentActionState = ActionState::Enemy;
}

void SmartHumanoidController::RunAwayFromTarget(HitEntity& target)
{
    BaseNPC* npc = CurrentControlledNpc();
    // The start is taken only on entering the flight. Taken on each tick, it would keep moving the
    // end of the sprint ahead.
    if (currentActionState != ActionState::RunOut)
    {
        startRunTime = Time::CurrentTime();
        if (npc)
            npc->TryTalk(TalkingObject::PhraseType::RunOut);
    }
    const SectorManager* sectors = FindInstance<SectorManager>({InstanceKind::Registered, MissingInstance::Null});
    const Transform* root = rootTransform.Get();
    // Without a sector manager every place counts as active, and the flight goes on.
    if (!sectors || (root && sectors->IsInActiveSector(root->GetPosition())))
    {
        moveToDestination = true;
        bool sprinting = Time::CurrentTime() < startRunTime + SprintDurationTime;
        moveSpeed = sprinting ? RunSpeed * RunOutSpeedCounter : RunSpeed;
        currentActionState = ActionState::RunOut;
        return;
    }
    RemoveTarget(&target, false);
    IsFCKingManiac = false;
    moveSpeed = WalkSpeed;
}

// Runs on towards the place where the enemy was last projected on the ground, and gives up within
// 1 m of it. No new path is set here.
void SmartHumanoidController::UpdateEnemyLostState()
{
    if (SquaredRangeToPoint(enemyTargetPosition) > 1.0f)
    {
        moveToDestination = true;
        moveSpeed = RunSpeed;
    }
    else
        currentActionState = ActionState::None;
}

void SmartHumanoidController::SearchForTarget()
{
    float now = Time::CurrentTime();
    // Zero stands for a search that has not begun, so the clock starts on the first call.
    if (SearchingStartTime == 0.0f)
        SearchingStartTime = now;
    if (now - SearchingStartTime >= BackToDummyTime)
    {
        // Reset before the change of controller, and nothing of this object is used after it,
        // since the change may unbind it.
        SearchingStartTime = 0.0f;
        if (BaseNPC* npc = CurrentControlledNpc())
            npc->ChangeController(npc->QuietControllerType);
        return;
    }
    const Transform* root = rootTransform.Get();
    if (!root)
        return;
    Random& source = RandomSource();
    // Each axis is drawn within 1 m, so the NPC shuffles around its place, at most about 1.4 m
    // away per draw.
    float x = source.Range(-1.0f, 1.0f);
    float z = source.Range(-1.0f, 1.0f);
    if (CalculatePathToPoint(root->GetPosition() + Vector3(x, 0, z)))
        SetNavMeshPath();
}

// Flags are only raised here and lowered together after the move, so several volumes can report
// different sides for the same move.
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType side)
{
    switch (side)
    {
    case HumanoidSensorType::Front:
        frontBlocked = true;
        break;
    case HumanoidSensorType::Right:
        rightBlocked = true;
        break;
    case HumanoidSensorType::Left:
        leftBlocked = true;
        break;
    }
}

void SmartHumanoidController::DropSensorStatus()
{
    frontBlocked = rightBlocked = leftBlocked = false;
}

// The order counts: the weapons deliver the state, UpdateAttack changes it in place, and
// ProceedMove passes the changed state to the motor. While the motor cannot move, attacks are
// skipped as well.
void SmartHumanoidController::OnUpdate()
{
    const SmartHumanoidAnimationController* motor = AnimationController.Get();
    if (!IsInited() || (motor && motor->CantMove()))
        return;
    // The copy rides at its NPC's root whatever its children's colliders met.
    GetTransform().SetLocalPosition(Vector3::Zero);
    GetTransform().SetLocalRotation(Quaternion::Identity);
    if (SmartHumanoidWeaponController* weapons = WeaponController.Get())
        currentAttackState = weapons->UpdateAttackState(attackEnemy);
    UpdateAttack(currentAttackState);
    ProceedMove();
}

// A source set on this controller takes precedence over the global one, for strafes and wandering
// alike.
Random& SmartHumanoidController::RandomSource() const
{
    return random ? *random : Random::Global();
}

bool SmartHumanoidController::CurrentWeaponIs(WeaponArchetype archetype) const
{
    const SmartHumanoidWeaponController* weapons = WeaponController.Get();
    return weapons && weapons->CurrentIs(archetype);
}

bool SmartHumanoidController::ChangeWeaponType(WeaponArchetype archetype)
{
    SmartHumanoidWeaponController* weapons = WeaponController.Get();
    return weapons && weapons->ActivateWeaponByType(archetype);
}

// If no melee weapon can be activated, reach and aim stay as they were. Clearing previousAim keeps
// the switch from being read as an aim just released, which would start the aim hold of
// UpdateAttack.
void SmartHumanoidController::TakeMeleeWeapon()
{
    if (!ChangeWeaponType(WeaponArchetype::Melee))
        return;
    previousAim = false;
    attackDistance = MeleeAttackDistance;
}

// With limits of 3 and 20 m, a range of 10 asks for the gun and 2 for the melee weapon; at exactly
// 3 m, or from 20 m on, the current weapon stays. The reach changes only if the weapon really
// could be activated.
void SmartHumanoidController::SwitchOnComfortWeapon(float range)
{
    if (range > MeleeWeaponDistance && range < RangeAttackDistance && !CurrentWeaponIs(WeaponArchetype::Ranged))
    {
        if (ChangeWeaponType(WeaponArchetype::Ranged))
            attackDistance = RangeAttackDistance;
    }
    else if (range < MeleeWeaponDistance && !CurrentWeaponIs(WeaponArchetype::Melee))
        TakeMeleeWeapon();
}

void SmartHumanoidController::UpdateAttack(AttackState& state)
{
    const float now = Time::CurrentTime();
    if (!state.Aim && previousAim)
    {
        smoothAim = true;
        lastAimTime = now;
    }
    // Remembers the aim as the weapons gave it, before the hold below forces it to true.
    // Remembering the forced value would look like a fresh release in the next frame and restart
    // the hold without end.
    previousAim = state.Aim;
    if (smoothAim)
    {
        if (now < lastAimTime + AimDelay)
            state.Aim = true;
        else
            smoothAim = false;
    }
    if (state.RangedAttackState == RangedAttackState::ShootInFriendly)
    {
        // The side is drawn only when no strafe is running. A friend who stays in the line of fire
        // prolongs the strafe but does not make the NPC jitter from side to side.
        if (strafeTimer <= 0.0f)
            strafeSign = RandomSource().Coin() ? 1.0f : -1.0f;
        strafeTimer = StrafeTime;
    }
    SmartHumanoidWeaponController* weapons = WeaponController.Get();
    if (weapons && weapons->CurrentIs(WeaponArchetype::Ranged) && !weapons->CheckCurrentWeaponAmmoExist())
        TakeMeleeWeapon();
    if (state.CanAttack && weapons)
        weapons->Attack(enemyTarget.Get());
}

// Filters the horizontal direction only: the filter's y carries the world z, and height is
// dropped. Both the chase and the flight feed this one filter.
Vector3 SmartHumanoidController::SmoothVelocityVector(const Vector3& vector)
{
    velocityFilter.AddSample(Vector2(vector.x, vector.z));
    Vector2 filtered = velocityFilter.GetValue();
    return Vector3(filtered.x, 0, filtered.y).Normalized();
}

Vector3 SmartHumanoidController::CalculateMoveVectorWithObstaclesAvoid(Vector3 moveVector, bool resetEvade,
                                                                      float evadeTime)
{
    // While an evasion runs, the stashed direction replaces the one asked for; otherwise the path
    // would steer straight back at the obstacle. A zero stash means that none is held yet, and it
    // is zeroed again when the timer runs out.
    if (evadeTimer > 0.0f)
    {
        if (stashedMoveVector == Vector3::Zero)
            stashedMoveVector = moveVector;
        else
            moveVector = stashedMoveVector;
        if (resetEvade)
        {
            evadeTimer -= Time::DeltaTime();
            if (evadeTimer <= 0.0f)
                stashedMoveVector = Vector3::Zero;
        }
    }
    if (frontBlocked && rootTransform.Get())
    {
        // Blocked ahead and on the left, or ahead alone, it veers right; ahead and right, left.
        const Vector3 right = rootTransform->GetRight();
        // Heading (0, 0, 1) with right at (1, 0, 0), the sum normalizes to (0.71, 0, 0.71), a turn
        // of 45 degrees. As long as the front stays blocked, the side is added again to the
        // stashed direction, so the NPC turns further away, and the timer starts anew.
        moveVector = (rightBlocked && !leftBlocked ? moveVector - right : moveVector + right).Normalized();
        evadeTimer = evadeTime;
        stashedMoveVector = moveVector;
    }
    return moveVector;
}

void SmartHumanoidController::ProceedMove()
{
    SmartHumanoidAnimationController* motor = AnimationController.Get();
    const Transform* root = rootTransform.Get();
    if (!IsInited() || !root || (motor && motor->CantMove()))
        return;
    const Vector3 up(0, TargetHeightOffset, 0);
    const Vector3 rootPosition = root->GetPosition();
    Vector3 moveVector;
    float forwardTarget = 0.0f;
    Vector3 lookPoint = rootPosition + root->GetForward() + up;
    ::NavMeshAgent* agent = NavMeshAgent.Get();
    const HitEntity* enemy = enemyTarget.Get();
    if (moveToDestination)
    {
        if (agent && agent->HasPath())
        {
            Vector3 direction = SmoothVelocityVector((agent->GetSteeringTarget() - rootPosition).Normalized());
            // An attacking NPC keeps to its path without evading, so it does not veer away from
            // the enemy in front of it.
            if (!attackEnemy)
                direction = CalculateMoveVectorWithObstaclesAvoid(direction, true, EvadeTime);
            moveVector = direction;
            forwardTarget = moveSpeed;
            lookPoint = rootPosition + direction + up;
        }
        // Comes after the path and overrides its direction: a fleeing NPC runs directly away from
        // the enemy, and evasion alone bends that line.
        if (currentActionState == ActionState::RunOut && enemy)
        {
            Vector3 away = SmoothVelocityVector((rootPosition - enemy->GetTransform().GetPosition()).Normalized());
            moveVector = CalculateMoveVectorWithObstaclesAvoid(away, true, static_cast<float>(RunOutEvadeTime));
            forwardTarget = moveSpeed;
            lookPoint = rootPosition + moveVector + up;
        }
    }
    else
    {
        if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
            agent->SetStopped(true);
        lookPoint = enemyTargetPosition + up;
        if (enemy)
        {
            // Points at the enemy with the small speed meant for turning on the spot. Without an
            // enemy the vector stays zero, and so does the requested move.
            moveVector = (enemyTargetPosition - rootPosition).Normalized();
            moveSpeed = TurnOnSpotSpeed;
        }
    }
    Vector3 sideways;
    if (strafeTimer > 0.0f)
    {
        // A step straight aside in the NPC's own axes, whichever side was drawn for this strafe.
        sideways = Vector3(strafeSign, 0, 0);
        // A strafe overrides the chase or the flight: forward speed fades to zero, and the
        // direction is set towards the enemy's ground point.
        forwardTarget = 0.0f;
        moveVector = (enemyTargetPosition - rootPosition).Normalized();
        strafeTimer -= Time::DeltaTime();
    }
    // Closes a share of the gap in each frame: with a share of 0.1, going from 0 to 5 gives 0.5,
    // then 0.95. Starts and stops are eased this way.
    smoothedSpeed = Mathf::Lerp(smoothedSpeed, forwardTarget, LerpMult * Time::DeltaTime());
    input.CamMove = moveVector * moveSpeed;
    input.InputMove = Vector3(sideways.x, smoothedSpeed, sideways.z);
    input.LookPos = lookPoint;
    input.SmoothAimRotation = true;
    input.AimTurn = true;
    input.AttackState = currentAttackState;
    if (motor)
        motor->Move(input);
    // Cleared only after the flags have been used; a volume that is still occupied raises its flag
    // again, and an emptied one leaves its side free for the next move.
    DropSensorStatus();
}
