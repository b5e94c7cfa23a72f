#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameItemAmmo;

// The player's reserve of one kind of rounds, shared by every weapon that fires them. Its count is
// stored as the owned count of the kind's shop item.
class JointAmmoContainer : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    virtual int GetAmmoCount() const { return ammoCount; }
    // The count to the store, at once.
    void SaveAmmo() const;
    // The count from the store; the HUD counter follows when the weapon in hand draws on it.
    void UpdateAmmo();

    Ref<::GameItemAmmo> GameItemAmmo;

protected:
    int ammoCount = 0;
};
