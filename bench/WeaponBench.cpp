/*
 * Times weapon fire and the cost of weapons merely held, in a headless scene. The two firing
 * benchmarks build a Range on the runner, get a ready gun from Arm and call Attack once per
 * iteration on a target whose health is restored each time. Their loops never step the runner, so
 * they reset the gun's timing and ammo by hand. The idle benchmark does the reverse: it never
 * attacks and times whole frames.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/weapons/MinigunRangedWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

namespace
{
// A street of 500 crates round the hero, a target 20 m ahead of him under the crosshair, and the
// camera behind him: the world a shot's two rays cross.
struct Range
{
    explicit Range(HeadlessRunner& runner)
    {
        runner.SetScreenSize(1280, 720);
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        // Lays 25 columns 5 m apart (x from -60 to 60) and 20 rows 6 m apart (z from -40 to 74).
        // For i = 37 that is column 12, row 1, so x = 0 and z = -34.
        for (int i = 0; i < 500; ++i)
        {
            GameObject& crate = runner.GetScene().CreateGameObject("Crate");
            crate.GetTransform().SetPosition(Vector3(-60.0f + (i % 25) * 5.0f, 0.5f, -40.0f + (i / 25) * 6.0f));
            // Column 12 gives exactly -60 + 60 = 0, the line from the hero to the target. Its
            // crates move to x = 2.5, halfway to the next column, so that their centres leave the
            // line of fire. The exact comparison works because these small whole numbers have no
            // rounding error.
            if (crate.GetTransform().GetPosition().x == 0.0f)
                crate.GetTransform().SetPosition(crate.GetTransform().GetPosition() + Vector3(2.5f, 0, 0));
            crate.AddComponent<BoxCollider>();
        }
        GameObject& view = runner.GetScene().CreateGameObject("Camera");
        view.GetTransform().SetPosition(Vector3(0.5f, 2.0f, -3)); // over the shoulder, clear of him
        Camera& camera = view.AddComponent<Camera>();
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<TargetManager>();
        aiming->Camera = &camera;
        hero = Instantiate("Player", Vector3::Zero, Quaternion::Identity)->GetComponent<Player>();
        GameObject& targetObject = runner.GetScene().CreateGameObject("Target");
        targetObject.GetTransform().SetPosition(Vector3(0, 1.2f, 20));
        targetObject.AddComponent<BoxCollider>().SetSize(Vector3(2, 3, 1));
        target = &targetObject.AddComponent<HitEntity>();
        target->Faction = Faction::Gang;
        target->Initialization(true);
        runner.Step();
    }

    // Hangs a gun of type W on the hero and returns it ready to fire. The order matters to
    // callers: the fields are filled in first, a frame runs, Init follows, and the damage handler
    // is set after Init. The scene holds the gun, so the reference is good only while the runner
    // lives.
    template <typename W> W& Arm(HeadlessRunner& runner)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Gun");
        object.GetTransform().SetParent(&hero->GetTransform(), false);
        // The gun's own transform serves as the muzzle, at 1.2 m, the same height as the target's
        // centre.
        object.GetTransform().SetLocalPosition(Vector3(0.3f, 1.2f, 0.5f));
        W& gun = object.AddComponent<W>();
        gun.Muzzle = &object.GetTransform();
        // Well beyond the target, which stands 20 m ahead.
        gun.AttackDistance = 100.0f;
        gun.AttackDelay = 0.05f;
        gun.Damage = 10.0f;
        gun.ShootAlarmRange = 10.0f;
        gun.AmmoCartridgeCapacity = 100;
        runner.Step();
        gun.Init();
        // The handler captures nothing and takes all it needs from its arguments, so one gun's
        // handler holds no state of another. It passes the full Damage on with the reduction
        // beside it, leaving OnHit to combine the two.
        gun.InflictDamageEvent.Set([](Weapon& weapon, HitEntity* owner, HitEntity& victim, const Vector3& at,
                                      const Vector3& along, float reduction) {
            victim.OnHit(weapon.WeaponDamageType, owner, weapon.Damage, at, along, reduction);
        });
        runner.StepPhysics();
        return gun;
    }

    TargetManager* aiming = nullptr;
    Player* hero = nullptr;
    HitEntity* target = nullptr;
};

// One shot of the hero's minigun: the camera ray for the aim point, the shot ray from the muzzle, the
// hit to the target's OnHit and the shoot alarm.
void BM_RaycastWeaponFire(benchmark::State& state)
{
    HeadlessRunner runner;
    Range range(runner);
    MinigunRangedWeapon& minigun = range.Arm<MinigunRangedWeapon>(runner);
    int hits = 0;
    range.target->OnHitEvent.Add([&hits](HitEntity*) { ++hits; });
    for (auto _ : state)
    {
        // Game time stands still in this loop. With the last attack at minus infinity the time
        // since then is infinite, so the 0.05 s delay has passed for each shot.
        minigun.lastAttackTime = -std::numeric_limits<float>::infinity();
        // Back to the full cartridge of 100, so that no iteration starts with fewer rounds than
        // the one before.
        minigun.SetAmmoInCartridgeCount(100);
        minigun.Attack(range.hero);
        range.target->Health->Current = range.target->Health->Max; // healed, so every shot walks the living path
    }
    // A total over all iterations, not a rate: compare it with the iteration count to see whether
    // the shots really reach the target. Zero would mean that only misses were timed.
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastWeaponFire);

// A shotgun's shot: eight pellets, each with its scatter, two rays and its hit.
void BM_ShotgunShot(benchmark::State& state)
{
    HeadlessRunner runner;
    Range range(runner);
    RangedWeapon& shotgun = range.Arm<RangedWeapon>(runner);
    // These settings come after Arm, so Init has already run with the values the gun had before.
    shotgun.RangedWeaponType = RangedWeaponType::Shotgun;
    shotgun.ShotgunBulletsCount = 8;
    shotgun.ScatterAngle = 6.0f;
    int hits = 0;
    range.target->OnHitEvent.Add([&hits](HitEntity*) { ++hits; });
    for (auto _ : state)
    {
        shotgun.lastAttackTime = -std::numeric_limits<float>::infinity();
        shotgun.SetAmmoInCartridgeCount(100);
        shotgun.Attack(range.hero);
        range.target->Health->Current = range.target->Health->Max;
    }
    // Counted per OnHitEvent and not per shot, so with eight pellets the total can exceed the
    // number of iterations.
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_ShotgunShot);

// Weapons held and idle, as every armed NPC and the hero carry them: one frame with its physics step.
void BM_ArmedIdle(benchmark::State& state)
{
    HeadlessRunner runner;
    runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    std::vector<RangedWeapon*> guns;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& holder = runner.GetScene().CreateGameObject("Holder");
        holder.AddComponent<HitEntity>();
        GameObject& object = runner.GetScene().CreateGameObject("Gun");
        object.GetTransform().SetParent(&holder.GetTransform(), false);
        // Odd indices become miniguns and even ones plain ranged weapons. The cast gives both
        // branches of the conditional one pointer type.
        RangedWeapon* gun = i % 2 ? static_cast<RangedWeapon*>(&object.AddComponent<MinigunRangedWeapon>())
                                  : &object.AddComponent<RangedWeapon>();
        gun->Muzzle = &object.GetTransform();
        gun->AttackDistance = 50.0f;
        // True for i = 1, 5, 9 and so on: a quarter of the guns, all of them miniguns because
        // those indices are odd.
        gun->BigGun = i % 4 == 1;
        guns.push_back(gun);
    }
    // The same order as in Arm: one frame first, then Init. Both stay outside the timed loop.
    runner.Step();
    for (RangedWeapon* gun : guns)
        gun->Init();
    for (auto _ : state)
        runner.Step(0.02f);
    state.counters["weapons"] = static_cast<double>(guns.size());
}
BENCHMARK(BM_ArmedIdle)->Arg(200);
} // namespace

BENCHMARK_MAIN();
