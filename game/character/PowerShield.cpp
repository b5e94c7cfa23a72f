/*
 * Keeps a damage-absorbing bubble in step with a charge held in static state, so a newly created
 * shield object carries on with the same remaining health. Enabling an object turns the shared
 * share into health through SetUp, hits write the new share back, and emptying runs OnDie, SetUp
 * and, for the player's shield, UseUpItem. SetUp can switch the shield off but not on, so turning
 * it on takes SetActivePowerShield(true) as well. Separately, Transformation starts a glide that
 * OnUpdate advances, and SetShieldCondition(float) is where the condition becomes a position and
 * scale.
 */
#include "game/character/PowerShield.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"
#include "game/character/Player.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/ShopManager.h"

#include <array>

static const bool powerShieldType = ComponentTypes::Register<PowerShield>("PowerShield");

bool PowerShield::powerShieldIsActive = false;
int PowerShield::ID = 0;
float PowerShield::currentProportionOfHealth = 1.0f;

// These values repeat the initialisers above; a static added in one place needs the other too, or
// a second session would begin with the last one's state.
static const bool powerShieldReset = StaticReset::Register([] {
    PowerShield::powerShieldIsActive = false;
    PowerShield::ID = 0;
    PowerShield::currentProportionOfHealth = 1.0f;
});

void PowerShield::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("posForRobotForm", posForRobotForm);
    visitor.Field("scaleForRobotForm", scaleForRobotForm);
    visitor.Field("posForVehicleForm", posForVehicleForm);
    visitor.Field("scaleForVehicleForm", scaleForVehicleForm);
}

void PowerShield::OnCreate()
{
    HitEntity::OnCreate();
    // Found here rather than at the start: the enable hook's set-up may already switch the shield off.
    MainCollider = GetComponent<Collider>();
    meshRenderer = GetComponent<Renderer>();
    isPlayer = GetComponentInParent<Player>() != nullptr;
}

void PowerShield::OnStart()
{
    GetGameObject().SetLayer(LayerTable::Project().NameToLayer("Character"));
    SetActivePowerShield(powerShieldIsActive);
    HitEffect = HitEffectType::Sparks;
}

void PowerShield::OnEnable()
{
    SetUp();
}

void PowerShield::OnUpdate()
{
    if (!lerpInProgress)
        return;
    // A change of 2 s at 0.02 s a frame moves the condition by 0.01. The divisor is above zero
    // because Transformation ends a change of zero, negative or NaN time before an update sees it.
    const float step = Time::DeltaTime() / timeToTransformation;
    shieldCondition += toVehicleForm ? step : -step;
    // Landing exactly on the end value lets one more frame run; the overshoot then snaps to the
    // target, so rounding leaves no remainder.
    if (shieldCondition > 1.0f || shieldCondition < 0.0f)
    {
        lerpInProgress = false;
        shieldCondition = toVehicleForm ? 1.0f : 0.0f;
    }
    SetShieldCondition();
}

void PowerShield::SetActivePowerShield(bool f)
{
    if (Collider* collider = MainCollider.Get())
        collider->SetEnabled(f);
    if (Renderer* mesh = meshRenderer.Get())
        mesh->SetEnabled(f);
    if (CharacterStatDisplay* display = Health->StatDisplay.Get())
        display->GetGameObject().SetActive(f);
    powerShieldIsActive = f;
}

void PowerShield::SetUp()
{
    Health->Current = Health->Max * currentProportionOfHealth;
    SetUpValueDisplay(Health->Max, Health->Current);
    if (!powerShieldIsActive || Health->Current > 0.0f)
        return;
    // Switched off before the shop is called, so a SetUp reached from there finds the flag down
    // and does not use the item up twice.
    SetActivePowerShield(false);
    if (isPlayer)
        UseUpItem();
}

void PowerShield::UseUpItem()
{
    // A broken shield is spent: the shop applies the item's equip action and forgets the purchase.
    ItemsManager* items =
        FindInstance<ItemsManager>({InstanceKind::FoundInScene, MissingInstance::LogAndNull});
    GameItem* item = items ? items->GetItem(ID) : nullptr;
    if (!item)
    {
        Log::Error("PowerShield on '", GetName(), "': no shop item has the shield's ID ", ID,
                   "; the broken shield stays off and no purchase is used up");
        return;
    }
    if (ShopManager* shop =
            FindInstance<ShopManager>({InstanceKind::FoundInScene, MissingInstance::LogAndNull}))
        shop->Equip(item, false);
    ShopManager::DeleteFromBI(ID, false);
}

void PowerShield::SetUpValueDisplay(float max, float current)
{
    if (CharacterStatDisplay* display = Health->StatDisplay.Get())
        display->Setup(max, current);
}

void PowerShield::OnBuy()
{
    currentProportionOfHealth = 1.0f;
}

bool PowerShield::StopsShot(const Ray& ray, float distance, std::uint32_t mask, const HitEntity* shooter,
                            RaycastHit& hit)
{
    if (!powerShieldIsActive)
        return false;
    // The nearest few are plenty: a shot crosses at most a sensor or two before it reaches a bubble.
    std::array<RaycastHit, 8> hits;
    const int count = Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, distance, mask, true);
    for (int i = 0; i < count; ++i)
    {
        const RaycastHit& met = hits[std::size_t(i)];
        const PowerShield* shield = met.collider ? met.GetGameObject()->GetComponent<PowerShield>() : nullptr;
        // The loop goes on past the shooter's own bubble, so another shield among the hits can
        // still stop the shot. With a null shooter any shield does.
        if (!shield || (shooter && shield->GetTransform().IsChildOf(shooter->GetTransform())))
            continue;
        hit = met;
        return true;
    }
    return false;
}

void PowerShield::OnOwnerDie()
{
    if (!powerShieldIsActive)
        return;
    Die();
    RestToRobotForm();
}

void PowerShield::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                        const Vector3& hitVector, float defenceReduction)
{
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // If the base call already ran OnDie, SetUp has left the current health at 0 and this gives 0
    // again. The guard avoids 0 / 0 when the maximum is 0.
    currentProportionOfHealth = Health->Max > 0.0f ? Health->Current / Health->Max : 0.0f;
}

void PowerShield::OnDie()
{
    // Zeroed before SetUp, which computes health from it: when the owner dies with a share of 0.8
    // left, SetUp would otherwise restore 80 of 100 and leave the shield up.
    currentProportionOfHealth = 0.0f;
    SetUp();
}

void PowerShield::Transformation(bool toVehicle, float time)
{
    // The condition is not reset, so a change starts from the present placement and the time is
    // that of the full range: turning back at 0.5 with 2 s takes about 1 s.
    toVehicleForm = toVehicle;
    timeToTransformation = time;
    lerpInProgress = true;
    if (!(time > 0.0f)) // written this way round so that NaN ends at once too
        EndLerp();
}

void PowerShield::EndLerp()
{
    lerpInProgress = false;
    shieldCondition = toVehicleForm ? 1.0f : 0.0f;
    SetShieldCondition();
}

void PowerShield::RestToRobotForm()
{
    lerpInProgress = false;
    // Cleared so that a later EndLerp stays in robot form.
    toVehicleForm = false;
    SetShieldCondition(0.0f);
}

void PowerShield::SetShieldCondition()
{
    SetShieldCondition(shieldCondition);
}

void PowerShield::SetShieldCondition(float condition)
{
    shieldCondition = Mathf::Clamp01(condition);
    Transform& transform = GetTransform();
    transform.SetLocalPosition(Vector3::Lerp(posForRobotForm, posForVehicleForm, shieldCondition));
    transform.SetLocalScale(Vector3::Lerp(scaleForRobotForm, scaleForVehicleForm, shieldCondition));
}

void PowerShield::SetPosAndSCaleForRobot()
{
    // Recorded without moving the shield; called during a change, it stores the in-between
    // placement.
    posForRobotForm = GetTransform().GetLocalPosition();
    scaleForRobotForm = GetTransform().GetLocalScale();
}

void PowerShield::SetPosAndSCaleForVehicle()
{
    posForVehicleForm = GetTransform().GetLocalPosition();
    scaleForVehicleForm = GetTransform().GetLocalScale();
}

void PowerShield::SetPosAndSCaleForRobot(float px, float py, float pz, float sx, float sy, float sz)
{
    posForRobotForm = Vector3(px, py, pz);
    scaleForRobotForm = Vector3(sx, sy, sz);
}

void PowerShield::SetPosAndSCaleForVehicle(float px, float py, float pz, float sx, float sy, float sz)
{
    posForVehicleForm = Vector3(px, py, pz);
    scaleForVehicleForm = Vector3(sx, sy, sz);
}
