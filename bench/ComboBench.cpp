/*
 * Measures how long a burst of reported kills takes to pass through the combo system, and counts
 * heap allocations. ComboRig fills the runner's scene with the managers, an armed hero, combo
 * controllers and victims, so the runner and the shared store have to exist before it. Each
 * iteration raises PlayerKillEvent once per kill under the timer, then moves the scene's time on
 * with the timer paused.
 */
#include "bench/AllocationCounter.h"
#include "bench/BenchStore.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/AnimationController.h"
#include "game/character/ComboManager.h"
#include "game/character/DamageBurstCombo.h"
#include "game/character/DefenceBurstCombo.h"
#include "game/character/EnrageCombo.h"
#include "game/character/ExperienceBurstCombo.h"
#include "game/character/HPRegenCombo.h"
#include "game/character/ImuneToFallCombo.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/SpecialWeaponComboController.h"
#include "game/character/SpeedBurstCombo.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/EntityManager.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// The hero with a pistol-like and a bat-like weapon, each with its controller and effects as the game's
// templates carry them, and a holder of the overall combo's experience: three controllers, seven effects.
struct ComboRig
{
    explicit ComboRig(HeadlessRunner& runner)
    {
        runner.GetScene().CreateGameObject("Info").AddComponent<PlayerInfoManager>();
        runner.GetScene().CreateGameObject("Players").AddComponent<PlayerManager>();
        GameObject& heroObject = runner.GetScene().CreateGameObject("Hero");
        heroObject.AddComponent<Player>();
        heroObject.AddComponent<AnimationController>();
        weapons = &heroObject.AddComponent<WeaponController>();
        PlayerInteractionsManager& seats =
            runner.GetScene().CreateGameObject("Interactions").AddComponent<PlayerInteractionsManager>();
        seats.GetInVehicleButton = &runner.GetScene().CreateGameObject("GetIn");
        seats.GetOutVehicleButton = &runner.GetScene().CreateGameObject("GetOut");
        GameObject& managerObject = runner.GetScene().CreateGameObject("Combos");
        // Kept inactive until the panel, text and slider are set, so that they are in place when
        // the manager's object becomes active.
        managerObject.SetActive(false);
        ComboManager& manager = managerObject.AddComponent<ComboManager>();
        manager.ComboPanel = &runner.GetScene().CreateGameObject("Panel");
        manager.ComboMeterText = &runner.GetScene().CreateGameObject("Text").AddComponent<Text>();
        manager.ComboMeterSlider = &runner.GetScene().CreateGameObject("Slider").AddComponent<Slider>();
        managerObject.SetActive(true);

        MeleeWeapon& gun = Weapon(heroObject, WeaponNameList::Glock);
        SpecialWeaponComboController& gunCombos =
            gun.GetGameObject().AddComponent<SpecialWeaponComboController>();
        gunCombos.comboEffectTriggers = {{2, {&Effect<DefenceBurstCombo>(gun.GetGameObject())}},
                                         {4, {&Effect<SpeedBurstCombo>(gun.GetGameObject())}}};
        bat = &Weapon(heroObject, WeaponNameList::Bat);
        SpecialWeaponComboController& batCombos =
            bat->GetGameObject().AddComponent<SpecialWeaponComboController>();
        EnrageCombo& rage = Effect<EnrageCombo>(bat->GetGameObject());
        rage.IsFinisher = true;
        // Shorter than the 9 s step after each burst, so the effect's time runs out before the
        // next one.
        rage.EffectDuration = 8.0f;
        // DamageBurstCombo sits directly on the bat's object, so unlike the effects made by Effect
        // it has no child object and keeps its default MaxStacks.
        batCombos.comboEffectTriggers = {{2, {&bat->GetGameObject().AddComponent<DamageBurstCombo>()}},
                                         {3, {&Effect<HPRegenCombo>(bat->GetGameObject())}},
                                         {4, {&Effect<ImuneToFallCombo>(bat->GetGameObject())}},
                                         {5, {&rage}}};
        GameObject& holder = runner.GetScene().CreateGameObject("OverallCombos");
        SpecialWeaponComboController& overall = holder.AddComponent<SpecialWeaponComboController>();
        // The holder is a root object with no weapon above it, so its controller is set not to
        // depend on one.
        overall.WeaponDependent = false;
        overall.comboEffectTriggers = {{3, {&Effect<ExperienceBurstCombo>(holder)}}};
        weapons->CurrentWeapon = bat;
        // The benchmark picks victims with i % 20, so this count and that divisor must change
        // together: with fewer victims the index would run past the vector's end.
        for (int i = 0; i < 20; ++i)
        {
            HitEntity& victim = runner.GetScene().CreateGameObject("Thug").AddComponent<HitEntity>();
            victim.ExperienceForAKill = 100.0f;
            victims.push_back(&victim);
        }
        // One frame here keeps the new components' first-frame work out of the measurement.
        runner.Step();
    }

    // The gun is a MeleeWeapon too: the two weapons differ only in WeaponNameInList and in the
    // controller and effects the constructor adds.
    static MeleeWeapon& Weapon(GameObject& hero, WeaponNameList kind)
    {
        GameObject& object = hero.GetScene().CreateGameObject("Weapon");
        object.GetTransform().SetParent(&hero.GetTransform(), false);
        MeleeWeapon& weapon = object.AddComponent<MeleeWeapon>();
        weapon.WeaponNameInList = kind;
        weapon.Damage = 25.0f;
        return weapon;
    }
    // Gives the effect a child object of its own and returns a reference, whose address the caller
    // puts straight into a trigger list.
    template <typename T> static T& Effect(GameObject& under)
    {
        GameObject& object = under.GetScene().CreateGameObject("Effect");
        object.GetTransform().SetParent(&under.GetTransform(), false);
        T& effect = object.AddComponent<T>();
        effect.MaxStacks = 3;
        return effect;
    }

    WeaponController* weapons = nullptr;
    MeleeWeapon* bat = nullptr;
    std::vector<HitEntity*> victims;
};

// The kills of one blast, reported in one frame; a frame 9 s on, untimed, lets the finisher's hold end.
void BM_ComboKillBurst(benchmark::State& state)
{
    HeadlessRunner runner;
    BenchStore store("combo");
    runner.SetFixedDeltaTime(1.0f); // the untimed 9 s frame in nine physics steps
    ComboRig rig(runner);
    const int kills = static_cast<int>(state.range(0));
    // Read after the rig is built, so its set-up allocations stay out of the count.
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        // The event is raised directly and no hit is dealt, so the same victims serve every burst.
        // With 25 kills, the first five victims would be reported twice.
        for (int i = 0; i < kills; ++i)
            EntityManager::Instance().PlayerKillEvent.Raise(rig.victims[static_cast<std::size_t>(i % 20)]);
        state.PauseTiming();
        runner.Step(9.0f);
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the iterations: 3000 allocations over 100 bursts show as
    // 30.
    state.counters["allocations/burst"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComboKillBurst)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
