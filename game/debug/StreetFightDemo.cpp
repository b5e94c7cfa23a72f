/*
 * Arms a hero on start, then turns key presses into weapon changes and explosions. OnStart passes
 * the HUD references from the scene on to the hero's WeaponController and initializes it, and
 * OnUpdate polls the keys and acts on that same controller.
 */
#include "game/debug/StreetFightDemo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/character/HitEntity.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/WeaponController.h"

static const bool streetFightDemoType = ComponentTypes::Register<StreetFightDemo>("StreetFightDemo");

void StreetFightDemo::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Hero", Hero);
    visitor.Field("AmmoText", AmmoText);
    visitor.Field("WeaponImage", WeaponImage);
    visitor.Field("BlastTemplate", BlastTemplate);
    visitor.Field("BlastDistance", BlastDistance);
}

void StreetFightDemo::OnStart()
{
    WeaponController* weapons = Hero.Get();
    if (!weapons)
    {
        Log::Error("StreetFightDemo on '", GetGameObject().GetName(), "': no hero to arm");
        return;
    }
    // Both HUD references go in before Initialization, so they are already set when it runs.
    weapons->AmmoText = AmmoText;
    weapons->WeaponImage = WeaponImage;
    weapons->Initialization();
}

void StreetFightDemo::OnUpdate()
{
    WeaponController* weapons = Hero.Get();
    // Silent, since OnStart has already reported a hero missing from the start and a message here
    // would repeat every frame.
    if (!weapons)
        return;
    if (Input::GetKeyDown(KeyCode::Alpha1))
        weapons->ActivateFists();
    if (Input::GetKeyDown(KeyCode::Alpha2))
        weapons->ChooseSlot(MeleeSlot);
    if (Input::GetKeyDown(KeyCode::H))
    {
        GameObject* blast = BlastTemplate.Get();
        if (!blast)
        {
            Log::Error("StreetFightDemo on '", GetGameObject().GetName(), "': no blast template");
            return;
        }
        // With the hero at the origin facing +Z, a BlastDistance of 6 puts the blast at (0, 0, 6).
        const Transform& hero = weapons->GetTransform();
        Explosion::SetOff(*blast, hero.GetPosition() + hero.GetForward() * BlastDistance,
                          weapons->GetComponent<HitEntity>(), {});
    }
}
