/*
 * Reaches the weapons through the animator's BaseNPC and its current controller, and keeps them in
 * a shared Ref. Bind returns the kept weapons without a new search until the pool's callback
 * empties that Ref.
 */
#include "game/population/NPCWeaponBinding.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"

#include <atomic>

namespace
{
// A key per binding ever made: one of a dropped behaviour must not stand in for a new one's.
std::string NextKey()
{
    // Atomic, so bindings made on different threads still get different numbers; the first is 1.
    static std::atomic<unsigned long long> made{0};
    return "NPCWeaponBinding#" + std::to_string(++made);
}
} // namespace

NPCWeaponBinding::NPCWeaponBinding() : bound(std::make_shared<Ref<SmartHumanoidWeaponController>>()), key(NextKey()) {}

SmartHumanoidWeaponController* NPCWeaponBinding::Bind(Animator& animator)
{
    if (SmartHumanoidWeaponController* weapons = bound->Get())
        return weapons;
    const BaseNPC* npc = animator.GetComponent<BaseNPC>();
    auto* smart = npc ? dynamic_cast<SmartHumanoidController*>(npc->CurrentController()) : nullptr;
    SmartHumanoidWeaponController* weapons = smart ? smart->WeaponController.Get() : nullptr;
    // Nothing is kept on failure, so the next call searches again.
    if (!weapons)
        return nullptr;
    *bound = weapons;
    // Weak, so the callback waiting with the pool does not keep a dropped binding's Ref alive.
    std::weak_ptr<Ref<SmartHumanoidWeaponController>> binding = bound;
    PoolManager::Instance().AddBeforeReturnEvent(smart, PoolEventProcessor::Key::Named(key),
                                                 [binding](GameObject&) {
                                                     if (auto held = binding.lock())
                                                         *held = nullptr;
                                                 });
    return weapons;
}
