/*
 * Tracks which player model is in play and swaps it for another one or back to the scene's
 * default. Creation binds the scene's player as both the current and the default model, and start
 * tries again if none was found. SwitchPlayer and ResetPlayer then move the current handles and
 * leave the default ones alone, since those are the way back. Both follow the same path: get out
 * of vehicle and ragdoll, bring in the other model, carry the weapons over, exchange the ragdoll,
 * set up managers and UI, then restore health and stamina and fit the camera. The remaining
 * queries, such as aim target, line of sight and recharging, read that shared state without
 * changing it.
 */
#include "game/character/PlayerManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/PlayerInitializer.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerSetuper.h"
#include "game/character/PlayerSetuperHelper.h"
#include "game/character/PowerShield.h"
#include "game/character/SuperKick.h"
#include "game/character/Transformer.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/StatsManager.h"
#include "game/population/DriverStatus.h"
#include "game/population/RagdollStatus.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

// Nothing reads the value; the constant exists so that Register runs during static initialization.
static const bool playerManagerType = ComponentTypes::Register<PlayerManager>("PlayerManager");

PlayerManager* PlayerManager::Instance()
{
    return FindInstance<PlayerManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

::Player* PlayerManager::Player() const
{
    return currentPlayer.Get();
}

// Only the sight-line settings are exposed to visitors. The model handles are runtime state,
// rebuilt when the manager is created.
void PlayerManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PlayerSignlineMask", PlayerSignlineMask);
    visitor.Field("PlayerSignlineRadius", PlayerSignlineRadius);
}

void PlayerManager::OnCreate()
{
    // The first manager to be created registers itself and a later one leaves that registration
    // alone, though it still binds the player for itself.
    if (!SingleInstance<PlayerManager>::Exists())
        RegisterInstance(*this);
    SetDefualtPlayer();
}

void PlayerManager::OnStart()
{
    // A player made after the manager set himself up at his own creation: he is only bound here.
    if (!DefaulPlayer.Get())
    {
        if (::Player* player = Runtime::Current().FindObjectOfType<::Player>(true))
            BindDefaultModel(*player);
        else
            Log::Warning("PlayerManager on '", GetName(), "': the scene has no player");
    }
    // The HUD holds every ability's buttons; the model the scene starts with shows only his own, as
    // a switch or a reset would leave them.
    if (PlayerSetuperHelper* helper = defaultHelper.Get())
        PlayerSetuper::SetUpAbilityControls(*helper, *helper);
}

// Binding has to come first: PlayerRagdoll reads the current player's template and records its
// copy as the default ragdoll only while the bound instance is the original. With no player in the
// scene nothing is changed, so OnStart or GetDefaultHelper can try again.
void PlayerManager::SetDefualtPlayer()
{
    ::Player* player = Runtime::Current().FindObjectOfType<::Player>(true);
    if (!player)
        return;
    BindDefaultModel(*player);
    if (!playerRagdollInstance.Get())
        if (GameObject* ragdoll = PlayerRagdoll())
            ragdoll->SetActive(false);
    if (PlayerSetuperHelper* helper = defaultHelper.Get())
        RunInitializer(*helper);
}

// Current and default handles get the same values, so PlayerIsDefault and IsOriginalPlayer hold
// right afterwards. currPlayerWController is left out on purpose of the reset: while it is null,
// ResetPlayer takes the weapon slots from DefaultWeaponController.
void PlayerManager::BindDefaultModel(::Player& player)
{
    currentPlayer = DefaulPlayer = &player;
    AnimationController = DefaulAnimationController = player.GetComponent<::AnimationController>();
    WeaponController = DefaultWeaponController = player.GetComponent<::WeaponController>();
    currPlayerInstance = defaultPlayerInstance = &player.GetGameObject();
    defaultHelper = player.GetComponent<PlayerSetuperHelper>();
    // The start mode is remembered here because ApplyCamera may replace it for another model, and
    // ResetPlayer puts this one back.
    if (CameraManager* camera =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        defaulCameraMode = camera->GetActivateModeOnStart();
}

// Made on first demand and then reused: the player's template is instantiated, hidden and
// remembered. Returns null when there is no current player or he has no template, so callers must
// check.
GameObject* PlayerManager::PlayerRagdoll()
{
    if (GameObject* current = playerRagdollInstance.Get())
        return current;
    const ::Player* player = currentPlayer.Get();
    GameObject* source = player ? player->Ragdoll.Get() : nullptr;
    if (!source)
    {
        Log::Warning("PlayerManager on '", GetName(),
                     "': no player with a ragdoll template; knock-downs keep him standing");
        return nullptr;
    }
    GameObject& copy = Instantiate(*source);
    copy.SetActive(false);
    playerRagdollInstance = &copy;
    // Only the original model's first copy becomes the default ragdoll. A switched-in model's copy
    // must not take that place, because DropCurrentRagdoll keeps the default one and destroys
    // others.
    if (IsOriginalPlayer() && !defaultRagdollInstance.Get())
        defaultRagdollInstance = &copy;
    return &copy;
}

// Picks what should be aimed at, most specific first: the driver's seat of the vehicle he is in,
// then his ragdoll's status, then the player himself. A missing link at one stage, such as a
// vehicle without a driver status, falls through to the next. Null means there is no current
// player and no seat.
HitEntity* PlayerManager::PlayerAsTarget()
{
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    if (interactions.inVehicle)
        if (DrivableVehicle* vehicle = interactions.LastDrivableVehicle.Get())
            if (DriverStatus* seat = vehicle->CurrentDriver.Get())
                return seat;
    ::Player* player = currentPlayer.Get();
    if (!player)
        return nullptr;
    if (GameObject* ragdoll = player->GetCurrentRagdoll())
        if (RagdollStatus* lying = ragdoll->GetComponentInChildren<RagdollStatus>())
            return lying;
    return player;
}

bool PlayerManager::PlayerIsDefault() const
{
    // The first test keeps two null handles from counting as a match.
    return currentPlayer.Get() && currentPlayer.Get() == DefaulPlayer.Get();
}

// Compares the model objects, whereas PlayerIsDefault compares the player components. The two can
// differ inside SwitchPlayer, where currPlayerInstance changes before currentPlayer does.
bool PlayerManager::IsOriginalPlayer() const
{
    return currPlayerInstance.Get() && currPlayerInstance.Get() == defaultPlayerInstance.Get();
}

bool PlayerManager::IsGettingInOrOut() const
{
    const ::AnimationController* driver = AnimationController.Get();
    return driver && driver->IsGettingInOrOut();
}

// An empty hand or a weapon that is not a RangedWeapon gives false, as the cast then yields null.
bool PlayerManager::WeaponIsRecharging() const
{
    const ::WeaponController* weapons = WeaponController.Get();
    const auto* ranged = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon.Get()) : nullptr;
    return ranged && ranged->IsRecharging;
}

// Binds the scene's player on demand if that has not happened yet; the result is still null when
// there is no player or he has no helper.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper()
{
    if (!defaultHelper.Get())
        SetDefualtPlayer();
    return defaultHelper.Get();
}

// Tests the whole way between the two transform positions, with neither the shoot offsets nor the
// distance limit that the HitEntity overloads use. True means nothing in the mask lies between
// them.
bool PlayerManager::OnPlayerSignline(const Transform& target) const
{
    const ::Player* player = currentPlayer.Get();
    if (!player)
        return false;
    const std::uint32_t mask = LayerTable::Project().NamedMask(PlayerSignlineMask);
    return !Physics::Linecast(player->GetTransform().GetPosition(), target.GetPosition(), mask, false);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target) const
{
    return OnPlayerSignline(target, PlayerSignlineRadius);
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const
{
    const ::Player* player = PlayerInteractionsManager::Instance().Player();
    return player && OnPlayerSignline(*player, target, maxDistance);
}

// True means the first maxDistance units towards the target are clear, not that the target is
// within that distance. With the target 50 units away and maxDistance 20, the ray stops after 20,
// and an obstacle at 30 goes unnoticed.
bool PlayerManager::OnPlayerSignline(const ::Player& player, const HitEntity& target, float maxDistance) const
{
    const Vector3 from = player.GetTransform().GetPosition() + player.NPCShootVectorOffset();
    const Vector3 to = target.GetTransform().GetPosition() + target.NPCShootVectorOffset();
    const Vector3 line = to - from;
    const float length = Mathf::Min(line.Magnitude(), maxDistance);
    // Covers coinciding points, which have no direction to cast along, and a zero or negative
    // maxDistance. Both count as clear.
    if (length <= 0.0f)
        return true;
    const std::uint32_t mask = LayerTable::Project().NamedMask(PlayerSignlineMask);
    return !Physics::Raycast(from, line.Normalized(), length, mask, false);
}

// Runs first in both SwitchPlayer and ResetPlayer, while currentPlayer is still the model that has
// to get out of the car or stand up.
void PlayerManager::LeaveVehicleAndRagdoll()
{
    // A robot in his car form stands up first, so the car goes back with a record of its own.
    if (::Player* player = currentPlayer.Get())
        if (Transformer* robot = player->Transformer.Get();
            robot && robot->currentForm == TransformerForm::Car)
            robot->ResetToRobotForm();
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    if (interactions.inVehicle)
        interactions.InstantExitVehicle();
    if (::Player* player = currentPlayer.Get())
        player->ResetRagdoll();
}

// Replaces the current model with a new instance of the prefab at the given position, keeping the
// old rotation. The default model is only hidden, while a model from an earlier switch is
// destroyed.
void PlayerManager::SwitchPlayer(GameObject& newPlayerPrefab, const Vector3& OldPlayerPosition)
{
    LeaveVehicleAndRagdoll();
    ::Player* old = currentPlayer.Get();
    GameObject* oldInstance = currPlayerInstance.Get();
    if (oldInstance && !IsOriginalPlayer())
        Object::Destroy(*oldInstance);
    else if (oldInstance)
        oldInstance->SetActive(false); // kept for the reset
    // Health travels as a share of the maximum because models may differ in it: 30 of 120 gives
    // 0.25. Without an old player or a positive maximum the new model starts at full health.
    const float healthShare = old && old->Health->Max > 0.0f ? old->Health->Current / old->Health->Max : 1.0f;
    const StatsManager* oldStats = old ? old->stats.Get() : nullptr;
    const float stamina = oldStats ? oldStats->stamina.Current : 0.0f;
    const Quaternion rotation = old ? old->GetTransform().GetRotation() : Quaternion::Identity;

    GameObject& made = Instantiate(newPlayerPrefab, OldPlayerPosition, rotation);
    // Set before the helper is checked, so that on failure ResetPlayer sees a model that is not
    // the original and destroys it.
    currPlayerInstance = &made;
    PlayerSetuperHelper* helper = made.GetComponent<PlayerSetuperHelper>();
    if (!helper || !helper->PlayerScript.Get())
    {
        Log::Error("PlayerManager on '", GetName(), "': the model '", made.GetName(),
                   "' names no player in its PlayerSetuperHelper; back to the default model");
        ResetPlayer();
        return;
    }
    currentPlayer = helper->PlayerScript;
    currPlayerWController = helper->PlayerScript->GetComponent<::WeaponController>();
    // WeaponController still names the old model's controller here; it may be replaced only after
    // the copy.
    if (::WeaponController* into = currPlayerWController.Get())
        if (const ::WeaponController* from = WeaponController.Get())
            CopyWeapons(*from, *into);
    WeaponController = currPlayerWController;
    AnimationController = helper->AnimationController;

    // The field is cleared after the drop because PlayerRagdoll returns an existing instance as it
    // is. Only an empty field, with currentPlayer already the new model, makes it build from the
    // new template.
    DropCurrentRagdoll();
    playerRagdollInstance = nullptr;
    PlayerRagdoll();

    PlayerSetuper::SetUpManagers(*helper);
    if (PlayerSetuperHelper* original = defaultHelper.Get())
        PlayerSetuper::SetUpUI(*helper, *original);
    RunInitializer(*helper);
    // Comes after the initializer, so the carried values have the last word over health and
    // stamina it may have set.
    RestoreStats(healthShare, stamina);
    ApplyCamera(*helper);
    ResetDefaultKick();
}

// Brings the default model back to where the current one stands. It also works when the default is
// already playing: he stays in place and his weapons, UI, stats and camera are set up again.
void PlayerManager::ResetPlayer()
{
    LeaveVehicleAndRagdoll();
    GameObject* original = defaultPlayerInstance.Get();
    PlayerSetuperHelper* helper = defaultHelper.Get();
    if (!original || !helper)
    {
        Log::Error("PlayerManager on '", GetName(), "': no default model to reset to");
        return;
    }
    ::Player* current = currentPlayer.Get();
    if (current && current != DefaulPlayer.Get())
    {
        Transform& body = original->GetTransform();
        body.SetPosition(current->GetTransform().GetPosition());
        body.SetForward(current->GetTransform().GetForward());
        // The hidden body kept its pose from before the switch and would pull him back there.
        if (Rigidbody* rigidbody = original->GetComponent<Rigidbody>())
        {
            rigidbody->SetPosition(body.GetPosition());
            rigidbody->SetRotation(body.GetRotation());
        }
    }
    // Read before the switched-in model is destroyed below.
    const float healthShare =
        current && current->Health->Max > 0.0f ? current->Health->Current / current->Health->Max : 1.0f;
    const StatsManager* currentStats = current ? current->stats.Get() : nullptr;
    const float stamina = currentStats ? currentStats->stamina.Current : 0.0f;

    // IsOriginalPlayer compares currPlayerInstance, so this test must precede the assignment that
    // follows it.
    if (GameObject* instance = currPlayerInstance.Get(); instance && !IsOriginalPlayer())
        Object::Destroy(*instance);
    currPlayerInstance = original;
    original->SetActive(true);

    // With no switch since the last reset, the slots to carry are the default model's own.
    const ::WeaponController* slotsFrom =
        currPlayerWController.Get() ? currPlayerWController.Get() : DefaultWeaponController.Get();
    if (::WeaponController* into = helper->WeaponController.Get(); into && slotsFrom)
        CopyWeapons(*slotsFrom, *into);

    currentPlayer = helper->PlayerScript;
    WeaponController = helper->WeaponController;
    AnimationController = helper->AnimationController;

    // The drop looks at the ragdoll still in use, so it precedes the handover. If no default
    // ragdoll was ever made, the field becomes null and PlayerRagdoll creates one on the next
    // request.
    DropCurrentRagdoll();
    playerRagdollInstance = defaultRagdollInstance;
    if (GameObject* ragdoll = playerRagdollInstance.Get())
        ragdoll->SetActive(false);

    PlayerSetuper::SetUpManagers(*helper);
    // The default model is both the one being set up and the original here, unlike in
    // SwitchPlayer.
    PlayerSetuper::SetUpUI(*helper, *helper);
    RunInitializer(*helper);
    RestoreStats(healthShare, stamina);

    if (CameraManager* camera =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
    {
        // Undoes the start mode ApplyCamera may have set, before the camera is reset.
        camera->SetActivateModeOnStart(defaulCameraMode.Get());
        camera->ResetCameraMode();
    }
    if (CameraCollision* collision = CameraCollision::Find())
        collision->SetCollisionConfig("Default");
    ResetDefaultKick();
    PlayerStoreProfile::SavePlayerChangerID(0);
    // Each reset starts afresh: a later reset without a switch must not read this model's slots.
    currPlayerWController = nullptr;
    if (PowerShield* shield = helper->PlayerScript.Get() ? helper->PlayerScript->powerShield.Get() : nullptr)
        shield->RestToRobotForm();
}

void PlayerManager::ResetDefaultKick()
{
    // The kick control is the default model's: whichever model plays, it starts hidden.
    if (GameObject* original = defaultPlayerInstance.Get())
        if (SuperKick* kick = original->GetComponentInChildren<SuperKick>(true))
            kick->Reset();
}

// Hides the default model's ragdoll, which ResetPlayer hands back later, and destroys any other.
// The field itself is not cleared, so callers assign it straight after.
void PlayerManager::DropCurrentRagdoll()
{
    GameObject* ragdoll = playerRagdollInstance.Get();
    if (!ragdoll)
        return;
    if (ragdoll == defaultRagdollInstance.Get())
        ragdoll->SetActive(false);
    else
        Object::Destroy(*ragdoll);
}

// Items come from ActualWeaponSlots; slotsFrom only decides which slots end up empty. Slots past
// the shared count keep what they had.
void PlayerManager::CopyWeapons(const ::WeaponController& slotsFrom, ::WeaponController& into)
{
    const int fromCount = slotsFrom.WeaponSet.Count();
    const int intoCount = into.WeaponSet.Count();
    if (fromCount != intoCount)
        Log::Error("PlayerManager on '", GetName(), "': the weapon sets of '", slotsFrom.GetName(), "' (",
                   fromCount, " slots) and '", into.GetName(), "' (", intoCount,
                   " slots) differ; only the slots both have carry over");
    else if (intoCount > WeaponSlotCount)
        Log::Warning("PlayerManager on '", GetName(), "': '", into.GetName(), "' has ", intoCount,
                     " weapon slots; the equipped items of the first ", WeaponSlotCount, " carry over");
    // The smallest of the three keeps the index valid for both sets and within WeaponSlotCount.
    // For example, 4 and 6 slots with a WeaponSlotCount of at least 4 give 4, so slots 1 to 3 are
    // carried.
    const int count = std::min({fromCount, intoCount, WeaponSlotCount});
    for (int slot = 1; slot < count; ++slot) // slot 0 holds the fists, never touched
    {
        if (GameItemWeapon* item = ActualWeaponSlots[slot].Get())
            into.EquipWeapon(*item, slot, false);
        // Checked after equipping, so a slot empty in the source ends up empty even if
        // ActualWeaponSlots holds an item for it.
        if (!slotsFrom.WeaponSet.WeaponInSlot(slot))
            into.UnEquipWeapon(slot);
    }
}

// Health is scaled to the new maximum, so a share of 0.25 with a maximum of 200 gives 50. Stamina
// is written as the plain amount it was.
void PlayerManager::RestoreStats(float healthShare, float stamina)
{
    ::Player* player = currentPlayer.Get();
    if (!player)
        return;
    if (StatsManager* stats = player->stats.Get())
        stats->stamina.Current = stamina;
    player->Health->Current = healthShare * player->Health->Max;
}

void PlayerManager::ApplyCamera(const PlayerSetuperHelper& helper)
{
    CameraManager* camera = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (!camera)
        return;
    // The start mode changes only if its type differs from the one the helper asks for and the
    // camera has a mode of that type; otherwise the present one stays.
    CameraMode* start = camera->GetActivateModeOnStart();
    if (!start || start->GetType() != helper.CameraModeType)
        if (CameraMode* fitting = camera->FindCameraModeByType(helper.CameraModeType))
            camera->SetActivateModeOnStart(fitting);
    // Reads the start mode back from the camera, so it must follow the choice above.
    camera->SetMode(camera->GetActivateModeOnStart(), false);
    camera->SetCameraConfigMode(helper.CameraConfig);
    if (CameraCollision* collision = CameraCollision::Find())
        collision->SetCollisionConfig(helper.CollisionConfigName);
    camera->ResetCameraMode();
}

void PlayerManager::RunInitializer(PlayerSetuperHelper& helper)
{
    if (PlayerInitializer* initializer = helper.Initializer.Get())
        initializer->Initialaize();
}
