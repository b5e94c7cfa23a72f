#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

class AnimationController;
class CameraMode;
class GameItemWeapon;
class GameObject;
class HitEntity;
class Player;
class PlayerSetuperHelper;
class Transform;
class WeaponController;

// The one place that knows the scene's default player model and the current one (another model a
// shop item switched to), their weapon controllers and animation drivers, and the player's ragdoll.
// It switches models and resets to the default, and answers whether the player can be seen.
class PlayerManager : public Component
{
public:
    static constexpr float DefaultSignlineRadius = 50.0f; // m
    static constexpr int WeaponSlotCount = 7;

    Ref<::WeaponController> DefaultWeaponController;
    Ref<::AnimationController> DefaulAnimationController;
    Ref<::Player> DefaulPlayer;
    std::string PlayerSignlineMask = "Static"; // a named mask of the layer table: what blocks his sight
    float PlayerSignlineRadius = DefaultSignlineRadius; // the farthest a blocker counts
    Ref<::WeaponController> WeaponController;
    Ref<::AnimationController> AnimationController;
    // The weapon item in each weapon slot, kept across model switches; the weapon controller writes it.
    std::vector<Ref<GameItemWeapon>> ActualWeaponSlots = std::vector<Ref<GameItemWeapon>>(WeaponSlotCount);

    // The manager set at creation, else the scene's; null in a scene without one.
    static PlayerManager* Instance();

    // The current model's player.
    ::Player* Player() const;

    void Reflect(FieldVisitor& visitor) override;

    // The current model's ragdoll, hidden until a knock-down uses it; made from the current player's
    // template when there is none.
    GameObject* PlayerRagdoll();
    // What enemies aim at: his seat in a vehicle, his ragdoll while he lies, else him.
    HitEntity* PlayerAsTarget();
    bool PlayerIsDefault() const;
    bool IsOriginalPlayer() const;
    bool IsGettingInOrOut() const;
    bool WeaponIsRecharging() const;
    PlayerSetuperHelper* GetDefaultHelper();
    GameObject* CurrentPlayerInstance() const { return currPlayerInstance.Get(); }

    // Whether nothing of PlayerSignlineMask stands on the line from him to the target.
    bool OnPlayerSignline(const Transform& target) const;
    bool OnPlayerSignline(const HitEntity& target) const;
    // From his aim point toward the target's; a target beyond maxDistance counts as seen when the
    // first maxDistance of the line are clear.
    bool OnPlayerSignline(const HitEntity& target, float maxDistance) const;
    // The same from a player already at hand: a caller asking for many targets finds him once.
    bool OnPlayerSignline(const ::Player& player, const HitEntity& target, float maxDistance) const;

    // Plays on as a fresh copy of the template, keeping health as a share of the maximum, stamina
    // and the equipped weapons.
    void SwitchPlayer(GameObject& newPlayerPrefab, const Vector3& OldPlayerPosition);
    // Back to the scene's own model, its ragdoll and the camera mode of the start.
    void ResetPlayer();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetDefualtPlayer();
    void BindDefaultModel(::Player& player);
    void LeaveVehicleAndRagdoll();
    void DropCurrentRagdoll();
    void ResetDefaultKick();
    // Into `into`, the weapon items of ActualWeaponSlots; a slot that slotsFrom leaves empty is
    // emptied too.
    void CopyWeapons(const ::WeaponController& slotsFrom, ::WeaponController& into);
    void RestoreStats(float healthShare, float stamina);
    void ApplyCamera(const PlayerSetuperHelper& helper);
    void RunInitializer(PlayerSetuperHelper& helper);

    Ref<::Player> currentPlayer;
    Ref<::WeaponController> currPlayerWController; // the newest switched model's; unset on the default
    Ref<GameObject> defaultPlayerInstance;
    Ref<PlayerSetuperHelper> defaultHelper;
    Ref<GameObject> defaultRagdollInstance;
    Ref<CameraMode> defaulCameraMode;
    Ref<GameObject> currPlayerInstance;
    Ref<GameObject> playerRagdollInstance;
};
