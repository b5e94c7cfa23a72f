/*
 * Manages the weapon in a body's hand: it binds the current one, keeps the attack request, hands
 * it to the weapon and answers the weapon's callbacks with sound, flash, camera kick and damage.
 * Attack only records what to do; AttackWithWeapon carries it out. Weapons come from the slots of
 * WeaponSet, filled with pooled copies, or from the plain Weapons list, and both feed
 * CurrentWeapon. A switch runs DeInitWeapon on the old weapon, then sets CurrentWeapon, then calls
 * InitWeapon, so the old one's attack and damage callbacks are cleared before the new one's are
 * set.
 */
#include "game/weapons/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/camera/EffectManager.h"
#include "game/camera/FireKick.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/BaseSoundController.h"
#include "game/core/PoolManager.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/Loadout.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/StatsManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>

static const bool weaponControllerType = ComponentTypes::Register<WeaponController>("WeaponController");

void WeaponController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("AudioSource", AudioSource);
    visitor.Field("Owner", Owner);
    visitor.Field("AmmoText", AmmoText);
    visitor.Field("WeaponImage", WeaponImage);
    visitor.Field("Weapons", Weapons);
    visitor.Field("WeaponSet", WeaponSet);
    visitor.Field("CurrentWeapon", CurrentWeapon);
}

void WeaponController::Initialization()
{
    player = GetComponent<::Player>();
    // A slot the body's document fills (the hero's bat) gets its copy at the first set-up.
    for (WeaponSlot& slot : WeaponSet.Slots)
        if (slot.WeaponPrefab.Get() && !slot.WeaponInstance.Get())
            UpdateWeaponSlotPlaceholder(slot);
    // Needs the slot copies made above, since the fists are drawn from a slot's WeaponInstance.
    ActivateFists();
    Owner = GetComponent<HitEntity>();
    if (!Owner.Get())
        Log::Error("Can't find owner!");
    if (OwnerIsPlayer() && !AmmoText.Get())
        Log::Error("AmmoText is not set");
    if (BaseSoundController* sound = GetComponent<BaseSoundController>())
        sound->IsInGameSound = true;
    // No request is pending after set-up; an AttackWithWeapon before the first Attack ends in the
    // error branch of InvokedAttack.
    attackTargetParameters.AttackMethod = AttackMethod::None;
    if (UIGame* hud = UIGame::Instance())
    {
        // Bound to this controller: a switched-in model destroyed since is never called. A second
        // set-up of the same model listens once.
        hud->OnExitInMenu.Remove(*this, &WeaponController::OnExitToMenu);
        hud->OnExitInMenu.Add(*this, &WeaponController::OnExitToMenu);
    }
}

void WeaponController::OnExitToMenu()
{
    const PlayerManager* players = PlayerManager::Instance();
    // Every controller set up with a HUD listens, but only the player manager's default one
    // reacts.
    if (players && players->DefaultWeaponController.Get() == this)
        Deinitialization();
}

void WeaponController::Deinitialization()
{
    if (Weapon* weapon = CurrentWeapon.Get())
        weapon->DeInit();
}

bool WeaponController::OwnerIsPlayer() const
{
    // A missing owner casts to null and so counts as not the player.
    return dynamic_cast<const ::Player*>(Owner.Get()) != nullptr;
}

// Records the request and nothing more. It stays until another Attack overload or a new set-up
// replaces it, so one call is enough for continued fire. With empty hands the earlier request is
// kept unchanged.
void WeaponController::Attack()
{
    if (CurrentWeapon.Get())
        attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* victim)
{
    if (!CurrentWeapon.Get())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = victim;
}

void WeaponController::Attack(const Vector3& direction)
{
    if (!CurrentWeapon.Get())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::AttackWithWeapon()
{
    InvokedAttack();
}

// The request isn't consumed here: each call repeats it, and the weapon's own cooldown decides
// whether a shot comes of it. Empty hands return before the switch, so they log no error.
void WeaponController::InvokedAttack()
{
    Weapon* weapon = CurrentWeapon.Get();
    if (!weapon)
        return;
    switch (attackTargetParameters.AttackMethod)
    {
    case AttackMethod::Attack:
        weapon->Attack(Owner.Get());
        break;
    case AttackMethod::AttackByDirection:
        weapon->Attack(Owner.Get(), attackTargetParameters.Direction);
        break;
    case AttackMethod::AttackEntity:
        weapon->Attack(Owner.Get(), attackTargetParameters.Victim.Get());
        break;
    default:
        Log::Error("Unsupported attack method!");
        break;
    }
}

// Does nothing while the weapon in hand isn't a MeleeWeapon.
void WeaponController::MeleeWeaponAttack(int attackState)
{
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon.Get()))
        melee->MeleeAttack(attackState);
}

// Binds CurrentWeapon, which the caller must have set, to this controller and the HUD. With none
// it returns at once, leaving icon and counter as they were.
void WeaponController::InitWeapon()
{
    Weapon* weapon = CurrentWeapon.Get();
    if (!weapon)
        return;
    // A weapon without an image clears the icon, so the previous weapon's picture doesn't stay.
    if (UIImage* icon = WeaponImage.Get())
        icon->SetSprite(weapon->image.empty() ? nullptr : SpriteAtlases::Find(weapon->image));
    weapon->GetGameObject().SetActive(true);
    // Init looks for the owner up the hierarchy, so the weapon must already hang on the body here.
    weapon->Init();
    weapon->PerformAttackEvent.Set(*this, &WeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Set(*this, &WeaponController::InflictDamageEvent);
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Only a gun with no energy cost shows a round counter; for energy guns and melee weapons it
    // is switched off.
    if (ranged && ranged->EnergyCost == 0)
    {
        ranged->AmmoChangedEvent.Set(*this, &WeaponController::AmmoChanged);
        ranged->RechargeStartedEvent.Set(*this, &WeaponController::RechargeStarted);
        if (Text* counter = AmmoText.Get())
            counter->SetEnabled(true);
        // Shows the present count at once, as the event reports only later changes.
        UpdateAmmoText(*ranged);
    }
    else if (Text* counter = AmmoText.Get())
        counter->SetEnabled(false);
}

// Takes the weapon as a parameter because callers are about to replace CurrentWeapon, which is
// left untouched here. Null is accepted, for a body with empty hands.
void WeaponController::DeInitWeapon(Weapon* weapon)
{
    if (!weapon)
        return;
    // Cleared before DeInit, so an attack or hit reported while the weapon shuts down no longer
    // reaches this controller.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (Text* counter = AmmoText.Get())
        counter->SetEnabled(false);
    weapon->GetGameObject().SetActive(false);
}

void WeaponController::ActivateFists()
{
    if (WeaponSet.Locked)
    {
        // A quest's forced weapon stays in hand; only a stale icon makes it bind again.
        const Weapon* weapon = CurrentWeapon.Get();
        const UIImage* icon = WeaponImage.Get();
        if (weapon && icon &&
            icon->GetSprite() != (weapon->image.empty() ? nullptr : SpriteAtlases::Find(weapon->image)))
            InitWeapon();
        return;
    }
    const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    // Without a fists slot, or with no copy in it, this is null: the old weapon is put away and
    // the hands stay empty.
    Weapon* drawn = fists ? fists->WeaponInstance.Get() : nullptr;
    // A rope flight draws them every step: fists already in hand and shown are left as they are, or
    // each step would put them away and bind them again, their swing boxes off and on.
    if (drawn && drawn == CurrentWeapon.Get() && drawn->GetGameObject().IsActiveSelf())
        return;
    DeInitWeapon(CurrentWeapon.Get());
    CurrentWeapon = drawn;
    InitWeapon();
}

// Draws the weapon of a slot. A slot without a copy is a valid choice: the old weapon goes away,
// nothing is bound, and the slot still becomes the current one.
void WeaponController::ChooseSlot(int slotIndex)
{
    if (WeaponSet.Locked)
        return;
    if (!WeaponSet.HasSlot(slotIndex))
    {
        Log::Error("WeaponController on '", GetGameObject().GetName(), "': no weapon slot ", slotIndex,
                   " to choose among ", WeaponSet.Count());
        return;
    }
    DeInitWeapon(CurrentWeapon.Get());
    CurrentWeapon = WeaponSet.Slots[slotIndex].WeaponInstance.Get();
    InitWeapon();
    currentSlotIndex = slotIndex;
}

// Puts an item's weapon into a slot and the loadout. Returns the item ID the slot held before, 0
// if it had none, or -1 when the set is locked or the slot doesn't exist, in which case nothing
// has changed.
int WeaponController::EquipWeapon(GameItemWeapon& weaponItem, int slotIndex, bool temporary)
{
    if (WeaponSet.Locked)
        return -1;
    // A slot search that found nothing answers -1; that must not become a loadout key.
    if (!WeaponSet.HasSlot(slotIndex))
    {
        Log::Error("WeaponController on '", GetGameObject().GetName(), "': no weapon slot ", slotIndex,
                   " to equip '", weaponItem.GetGameObject().GetName(), "' in");
        return -1;
    }
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    // The slot's copy goes back to the pool below, so it must be out of the hand first; otherwise
    // CurrentWeapon would still point at a pooled weapon.
    if (slotIndex == currentSlotIndex)
        ActivateFists();
    // The old ID is copied out before Set writes over the entry.
    const std::int32_t* held = loadout.Weapons.Find(key);
    const int previous = held ? *held : 0;
    loadout.Weapons.Set(key, weaponItem.ID);
    WeaponSlot& slot = WeaponSet.Slots[slotIndex];
    slot.WeaponPrefab = weaponItem.Weapon;
    UpdateWeaponSlotPlaceholder(slot);
    // A temporary gun doesn't run on finite ammo. The flag is written both ways because a pooled
    // copy may carry the value of its last use.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(slot.WeaponInstance.Get()))
        ranged->IsFiniteAmmo = !temporary;
    // A fresh melee copy hasn't received the hero's stats yet.
    if (dynamic_cast<MeleeWeapon*>(slot.WeaponInstance.Get()))
        UpdatePlayerStats();
    // A temporary weapon notes the ID it displaced, so the slot can be given back. A lasting one
    // drops such a note and saves the loadout.
    if (temporary)
        PlayerStoreProfile::RecordTemporaryWeapon(key, previous);
    else
    {
        PlayerStoreProfile::ForgetTemporaryWeapon(key);
        PlayerStoreProfile::SaveLoadout();
    }
    // The manager's list may be shorter than the weapon set; slots past its end aren't mirrored
    // there.
    if (PlayerManager* players = PlayerManager::Instance();
        players && slotIndex < static_cast<int>(players->ActualWeaponSlots.size()))
        players->ActualWeaponSlots[slotIndex] = &weaponItem;
    return previous;
}

// Exchanges the slot's pooled copy for one of its current prefab. The slot's old copy must not be
// in hand when this is called.
void WeaponController::UpdateWeaponSlotPlaceholder(WeaponSlot& slot)
{
    PoolManager& pools = PoolManager::Instance();
    if (Weapon* old = slot.WeaponInstance.Get())
        pools.ReturnToPool(old);
    // Cleared before the prefab test, so a slot without a prefab doesn't keep a reference to the
    // returned copy.
    slot.WeaponInstance = nullptr;
    Weapon* prefab = slot.WeaponPrefab.Get();
    if (!prefab)
        return;
    Weapon& instance = pools.GetFromPool(*prefab);
    Transform& transform = instance.GetTransform();
    transform.SetParent(slot.Placeholder.Get() ? &slot.Placeholder->GetTransform() : &GetTransform(), false);
    // A pooled copy may come with the offsets of its last use; the reset seats it exactly on the
    // placeholder, or on the body itself if the slot has none.
    transform.SetLocalPosition(Vector3::Zero);
    transform.SetLocalRotation(Quaternion::Identity);
    transform.SetLocalScale(Vector3::One);
    slot.WeaponInstance = &instance;
    // Stays hidden until InitWeapon activates it on being drawn.
    instance.GetGameObject().SetActive(false);
}

void WeaponController::UnEquipWeapon(int slotIndex)
{
    if (WeaponSet.Locked)
        return;
    if (!WeaponSet.HasSlot(slotIndex))
    {
        Log::Error("WeaponController on '", GetGameObject().GetName(), "': no weapon slot ", slotIndex,
                   " to empty among ", WeaponSet.Count());
        return;
    }
    // As in EquipWeapon, the hand must let go of the copy before it returns to the pool.
    if (slotIndex == currentSlotIndex)
        ActivateFists();
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    // An ID of 0 marks the slot as empty, the same value EquipWeapon reports for a slot without an
    // entry.
    PlayerStoreProfile::CurrentLoadout.Weapons.Set(key, 0);
    WeaponSlot& slot = WeaponSet.Slots[slotIndex];
    slot.WeaponPrefab = nullptr;
    if (Weapon* instance = slot.WeaponInstance.Get())
        PoolManager::Instance().ReturnToPool(instance);
    slot.WeaponInstance = nullptr;
    if (PlayerManager* players = PlayerManager::Instance();
        players && slotIndex < static_cast<int>(players->ActualWeaponSlots.size()))
        players->ActualWeaponSlots[slotIndex] = nullptr;
    PlayerStoreProfile::ForgetTemporaryWeapon(key);
    PlayerStoreProfile::SaveLoadout();
}

// Maps a weapon's type to the kind of slot it belongs in; pistols and SMGs share Additional,
// rifles and shotguns share Main.
WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& incWeapon)
{
    switch (incWeapon.Type)
    {
    case WeaponTypes::None:
        return WeaponSlotTypes::None;
    case WeaponTypes::Melee:
        return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG:
        return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun:
        return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy:
        return WeaponSlotTypes::Heavy;
    }
    // Reached by a type that has no case above.
    return WeaponSlotTypes::Universal;
}

void WeaponController::UpdatePlayerStats()
{
    const ::Player* hero = player.Get();
    if (!hero || hero->IsTransformer)
        return;
    const StatsManager* stats = hero->stats.Get();
    // Set before the slot test, because InflictDamageEvent applies it to any melee weapon in hand,
    // including one that isn't in the melee slot.
    meleeWeaponDamageMultipler = stats ? stats->GetPlayerStat(StatsList::MeleeWeaponDamage) : 0.0f;
    constexpr int MeleeSlot = 1;
    if (!WeaponSet.HasSlot(MeleeSlot))
        return;
    if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[MeleeSlot].WeaponInstance.Get()))
        melee->UpdateStats(*hero);
}

// Completes the reload directly when the gun in hand has an empty cartridge; a partly filled one
// is left alone.
void WeaponController::CheckReloadOnWakeUp()
{
    if (auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon.Get()); ranged && ranged->IsCartridgeEmpty())
        ranged->RechargeFinish();
}

// Toggles only the object: CurrentWeapon and its callbacks stay bound, so ShowWeapon needs no new
// InitWeapon. Hidden fists no longer count as drawn, and ActivateFists binds them again.
void WeaponController::HideWeapon()
{
    if (Weapon* weapon = CurrentWeapon.Get())
        weapon->GetGameObject().SetActive(false);
}

void WeaponController::ShowWeapon()
{
    if (Weapon* weapon = CurrentWeapon.Get())
        weapon->GetGameObject().SetActive(true);
}

void WeaponController::UpdateAmmoText()
{
    if (auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon.Get()))
        UpdateAmmoText(*ranged);
}

void WeaponController::UpdateAmmoText(RangedWeapon& rangedWeapon)
{
    // Only the player's body writes the counter, so another body's gun can't overwrite the number.
    if (Text* counter = AmmoText.Get(); counter && OwnerIsPlayer())
        counter->SetText(rangedWeapon.AmmoCountText());
}

// Called by the weapon through its delegate when it performs an attack. The sound goes with every
// weapon, flash and kick only with a RangedWeapon.
void WeaponController::PerformAttackEvent(Weapon& weapon)
{
    weapon.PlayAttackSound(AudioSource.Get());
    if (auto* ranged = dynamic_cast<RangedWeapon*>(&weapon))
    {
        MakeShotFlash(ranged->Muzzle.Get(), ranged->ShotSfx);
        MakeShotFireKick(ranged->FireKickPower);
    }
}

void WeaponController::InflictDamageEvent(Weapon& weapon, HitEntity* owner, HitEntity& victim,
                                          const Vector3& hitPos, const Vector3& hitVector,
                                          float defenceReduction)
{
    // The stat scales melee hits of a body that has a Player. With a multiplier of 1.5 and a
    // Damage of 20 the victim takes 30 from a bat, while a gun of the same Damage deals 20.
    const float multiplier =
        player.Get() && weapon.Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
    victim.OnHit(weapon.WeaponDamageType, owner, multiplier * weapon.Damage, hitPos, hitVector,
                 defenceReduction);
}

void WeaponController::AmmoChanged(Weapon& weapon)
{
    if (auto* ranged = dynamic_cast<RangedWeapon*>(&weapon))
        UpdateAmmoText(*ranged);
}

void WeaponController::RechargeStarted(Weapon& weapon)
{
    if (auto* ranged = dynamic_cast<RangedWeapon*>(&weapon))
        Weapon::PlaySound(AudioSource.Get(), ranged->RechargeSound);
}

void WeaponController::MakeShotFlash(Transform* muzzle, ShotSFXType type)
{
    WeaponManager* effects = WeaponManager::Instance();
    if (effects && muzzle)
        effects->StartShootSFX(*muzzle, type);
}

void WeaponController::MakeShotFireKick(float kickPower)
{
    // The kick moves the camera view, so shots of other bodies leave it still.
    if (!OwnerIsPlayer())
        return;
    if (EffectManager* effects = EffectManager::Instance())
    {
        FireKick& kick = effects->Create<FireKick>();
        kick.KickAngle = kickPower;
        kick.Play();
    }
}

// Steps through the Weapons list in a circle; with fewer than two entries there is nothing to
// switch to.
void WeaponController::SwitchWeapon(bool right)
{
    const int count = static_cast<int>(Weapons.size());
    if (count < 2)
        return;
    int index = right ? currentWeaponIndex + 1 : currentWeaponIndex - 1;
    // Only the low end is wrapped here: of 3 weapons, left from 0 gives -1 and then 2. Right from
    // 2 gives 3, which GetWeapon brings back to 0.
    while (index < 0)
        index += count;
    InitWeapon(index);
}

void WeaponController::InitWeapon(int index)
{
    // Must come before GetWeapon, which overwrites the only reference to the weapon being put
    // away.
    DeInitWeapon(CurrentWeapon.Get());
    GetWeapon(index);
    InitWeapon();
}

void WeaponController::GetWeapon(int index)
{
    if (Weapons.empty())
        return;
    // The index must not be negative, since % keeps the sign and the result is used as a
    // subscript. An empty list has returned already, so there is no division by zero.
    currentWeaponIndex = index % static_cast<int>(Weapons.size());
    CurrentWeapon = Weapons[currentWeaponIndex];
}

// Only selects: the weapon isn't bound or shown until InitWeapon runs. A name that matches no
// entry selects the first, and of equal names the earliest wins.
void WeaponController::GetWeapon(const std::string& name)
{
    if (Weapons.empty())
        return;
    currentWeaponIndex = 0;
    for (int i = 0; i < static_cast<int>(Weapons.size()); ++i)
        if (const Weapon* weapon = Weapons[i].Get(); weapon && weapon->GetGameObject().GetName() == name)
        {
            currentWeaponIndex = i;
            break;
        }
    CurrentWeapon = Weapons[currentWeaponIndex].Get() ? Weapons[currentWeaponIndex] : Weapons[0];
}

// Draws the first list weapon of the archetype and tells whether it did. On false the weapon in
// hand is unchanged; a list of fewer than two gives false even if its single entry would match.
bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype)
{
    if (Weapons.size() < 2)
        return false;
    for (int i = 0; i < static_cast<int>(Weapons.size()); ++i)
    {
        Weapon* weapon = Weapons[i].Get();
        if (!weapon || weapon->Archetype != weapArchetype)
            continue;
        // A ranged candidate must be a RangedWeapon with ammo left, so the search passes over
        // spent guns to a later one. Other archetypes aren't tested for ammo.
        if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
            weapArchetype == WeaponArchetype::Ranged && (!ranged || ranged->AmmoCount() <= 0))
            continue;
        InitWeapon(i);
        return true;
    }
    return false;
}

void WeaponController::AddWeaponInList(Weapon& weapon)
{
    // A weapon already listed isn't added twice, so RemoveWeaponFromList has a single entry to
    // erase.
    for (const Ref<Weapon>& held : Weapons)
        if (held.Get() == &weapon)
            return;
    Weapons.push_back(&weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon& weapon)
{
    const auto isThis = [&weapon](const Ref<Weapon>& held) { return held.Get() == &weapon; };
    if (std::find_if(Weapons.begin(), Weapons.end(), isThis) == Weapons.end())
        return;
    // Switches to a melee weapon while the list is still whole, so the index chosen and the entry
    // drawn agree. A weapon not in the list has returned above and causes no switch.
    ActivateWeaponByType(WeaponArchetype::Melee);
    Weapons.erase(std::find_if(Weapons.begin(), Weapons.end(), isThis));
}
