#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/HitEntity.h"

#include <cstdint>

class Renderer;
struct Ray;
struct RaycastHit;

// The bought bubble around the hero that takes the hits meant for him until its own health runs
// out. Its charge lives in shared state, not on the object, so it outlasts deaths, model switches
// and scene objects; a transformer's shield glides between a robot-form and a vehicle-form placement.
class PowerShield : public HitEntity
{
public:
    // Shared by every shield of the run; a new session starts switched off and fully charged.
    static bool powerShieldIsActive;
    static int ID;                          // the shield item in the shop
    static float currentProportionOfHealth; // the charge left, 0 .. 1 of the maximum

    bool isPlayer = false; // hangs under the player
    Ref<Renderer> meshRenderer;
    float shieldCondition = 0.0f;      // placement from robot form (0) to vehicle form (1)
    float timeToTransformation = 0.0f; // s of the running placement change
    Vector3 posForRobotForm;
    Vector3 scaleForRobotForm = Vector3::One;
    Vector3 posForVehicleForm;
    Vector3 scaleForVehicleForm = Vector3::One;
    bool lerpInProgress = false;
    bool toVehicleForm = false;

    void Reflect(FieldVisitor& visitor) override;

    // Collider, bubble and the health display's object on or off.
    void SetActivePowerShield(bool f);
    // Health from the shared charge; an active shield found empty switches off and is used up.
    void SetUp();
    void SetUpValueDisplay(float max, float current);
    // A bought shield starts full.
    static void OnBuy();
    // Whether a shot of shooter's along the ray meets an active bubble (a trigger that shots
    // otherwise pass) within distance; a shield never stops its own owner's shots.
    static bool StopsShot(const Ray& ray, float distance, std::uint32_t mask, const HitEntity* shooter,
                          RaycastHit& hit);
    // An active shield goes down with its owner.
    void OnOwnerDie();
    void Transformation(bool toVehicle, float time);
    // Ends a placement change at once, at its target.
    void EndLerp();
    void RestToRobotForm();
    void SetShieldCondition();
    void SetShieldCondition(float condition);
    // The present local position and scale become the placement of that form.
    void SetPosAndSCaleForRobot();
    void SetPosAndSCaleForVehicle();
    void SetPosAndSCaleForRobot(float px, float py, float pz, float sx, float sy, float sz);
    void SetPosAndSCaleForVehicle(float px, float py, float pz, float sx, float sy, float sz);

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    // Empty: the charge is gone and the item used up; the entity itself never dies.
    void OnDie() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void UseUpItem();
};
