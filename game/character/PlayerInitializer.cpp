/*
 * Fills in whichever of the four component references were left unset, then initializes the parts
 * it found in a fixed order, passing over one that is missing.
 */
#include "game/character/PlayerInitializer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/SurfaceSensor.h"
#include "game/weapons/WeaponController.h"

static const bool playerInitializerType = ComponentTypes::Register<PlayerInitializer>("PlayerInitializer");

void PlayerInitializer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PlayerAm", PlayerAm);
    visitor.Field("PlayerWc", PlayerWc);
    visitor.Field("PlayerStatus", PlayerStatus);
    visitor.Field("WaterSensor", WaterSensor);
}

void PlayerInitializer::Initialaize()
{
    // A reference that already resolves is kept, so a part assigned by hand wins over the lookup.
    // A second call looks up just what is still empty but initializes every part found again.
    if (!PlayerAm.Get())
        PlayerAm = GetComponent<AnimationController>();
    if (!PlayerWc.Get())
        PlayerWc = GetComponent<WeaponController>();
    if (!PlayerStatus.Get())
        PlayerStatus = GetComponent<Player>();
    if (!WaterSensor.Get())
        WaterSensor = GetComponentInChildren<SurfaceSensor>(true);
    // The lookups above are all finished before the first part is initialized.
    if (AnimationController* driver = PlayerAm.Get())
        driver->Initialization();
    if (WeaponController* weapons = PlayerWc.Get())
        weapons->Initialization();
    if (Player* player = PlayerStatus.Get())
        player->Initialization(true);
    if (SurfaceSensor* sensor = WaterSensor.Get())
        sensor->Init();
}
