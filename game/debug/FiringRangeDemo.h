#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class GameItemWeapon;
class Text;
class UIImage;
class WeaponController;

// The firing range: the hero starts with the range's weapons in the slots they take and two stacks of
// each kind of round. The number keys take up weapon 1 to 7 (equipped into its slot when another holds
// it), 0 the fists.
class FiringRangeDemo : public Component
{
public:
    static constexpr int StacksAtStart = 2;

    void Reflect(FieldVisitor& visitor) override;

    Ref<WeaponController> Hero;
    std::vector<Ref<GameItemWeapon>> Weapons; // equipped in this order; the first is in hand
    Ref<Text> AmmoText;                       // the HUD's, handed to the hero as his set-up would
    Ref<UIImage> WeaponImage;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void TakeUp(GameItemWeapon& item);
};
