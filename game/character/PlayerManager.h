#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class GameItemWeapon;
class GameObject;
class HitEntity;
class Player;
class WeaponController;

// Holds what the player's models share: the one ragdoll copy every knock-down of the hero reuses.
class PlayerManager : public Component
{
public:
    // The scene's manager; null in a scene without one.
    static PlayerManager* Instance();

    // A hidden copy of the player's ragdoll template, made when the manager first finds the player.
    Ref<GameObject> PlayerRagdoll;
    Ref<::Player> DefaulPlayer; // the model placed in the scene
    // The current hero model; the one placed in the scene while no other model is switched on.
    ::Player* Player() const;
    Ref<::WeaponController> DefaultWeaponController;
    Ref<::WeaponController> WeaponController; // the current model's
    // The weapon item in each weapon slot, kept across model switches; the weapon controller writes it.
    std::vector<Ref<GameItemWeapon>> ActualWeaponSlots = std::vector<Ref<GameItemWeapon>>(7);
    std::string PlayerSignlineMask = "Static"; // a named mask of the layer table: what blocks the hero's view

    // Nothing of the sight-line mask lies on the first maxDistance metres of the line from the
    // player's aim point to the target's; false without a player.
    bool OnPlayerSignline(const HitEntity& target, float maxDistance) const;
    // The same from a player already at hand: a caller asking for many targets finds him once.
    bool OnPlayerSignline(const ::Player& player, const HitEntity& target, float maxDistance) const;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
};
