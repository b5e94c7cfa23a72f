#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;
class Text;
class UIImage;
class WeaponController;

// The street fight: key 1 puts the fists in the hero's hands, key 2 the melee slot's weapon, and H sets
// off a blast of BlastTemplate BlastDistance metres ahead of him, his own.
class StreetFightDemo : public Component
{
public:
    static constexpr int MeleeSlot = 1;

    void Reflect(FieldVisitor& visitor) override;

    Ref<WeaponController> Hero;
    Ref<Text> AmmoText; // the HUD's, handed to the hero as his set-up would
    Ref<UIImage> WeaponImage;
    Ref<GameObject> BlastTemplate; // pooled
    float BlastDistance = 6.0f;    // m ahead of the hero

protected:
    void OnStart() override;
    void OnUpdate() override;
};
