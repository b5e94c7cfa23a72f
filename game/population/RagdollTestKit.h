#pragma once

// The ragdoll's tests: a plane of ground, the hero, the managers a lying body reaches, and the game's
// own ragdoll and wake-up templates through the pool (tests only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

class RagdollFixture : public testing::Test
{
protected:
    RagdollFixture()
    {
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        factionsObject.SetActive(false);
        factionsObject.AddComponent<FactionsManager>();
        factionsObject.SetActive(true);
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero.Faction = Faction::Player;
        hero.Health->Setup(100.0f, 100.0f);
        hero.GetTransform().SetPosition(Vector3(0, 0, -5));
        AddBox("Ground", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
    }

    GameObject& AddBox(const char* name, const Vector3& centre, const Vector3& size)
    {
        GameObject& box = runner.GetScene().CreateGameObject(name);
        box.SetLayer(LayerTable::Project().NameToLayer("Terrain"));
        box.GetTransform().SetPosition(centre);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }

    // A pooled citizen ragdoll standing at the point with a wake-up under its hips, not yet started.
    RagdollWakeUper& TakeRagdoll(const Vector3& at = Vector3::Zero)
    {
        ragdoll = &pools.GetFromPool(Templates::Find("Citizen1Ragdoll")->GetRoot(), at, Quaternion::Identity);
        Transform& hips = Hips();
        GameObject& wake = pools.GetFromPool(Templates::Find("RagdollWakeUper")->GetRoot());
        wake.GetTransform().SetParent(&hips, false);
        wake.GetTransform().SetLocalPosition(Vector3::Zero);
        return *wake.GetComponent<RagdollWakeUper>();
    }

    Transform& Hips() const { return *ragdoll->GetTransform().Find(HumanoidStatusNPC::HipsPath); }
    // The ragdoll's bone of that name, anywhere under its root.
    Rigidbody& Limb(std::string_view name) const
    {
        for (Rigidbody* limb : ragdoll->GetComponentsInChildren<Rigidbody>())
            if (limb->GetGameObject().GetName() == name)
                return *limb;
        throw std::runtime_error("no limb " + std::string(name));
    }

    // Every limb drifts on at the velocity, weightless, so the check reads exactly that speed.
    void Drift(const Vector3& velocity) const
    {
        for (Rigidbody* limb : ragdoll->GetComponentsInChildren<Rigidbody>())
        {
            limb->SetUseGravity(false);
            limb->SetVelocity(velocity);
            limb->SetAngularVelocity(Vector3::Zero);
        }
    }

    void StepSeconds(float seconds, float delta = 0.02f)
    {
        runner.Step(static_cast<int>(seconds / delta + 0.5f), delta);
    }

    HeadlessRunner runner;
    TestProfileStore store{"ragdoll"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    Player& hero = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
    GameObject* ragdoll = nullptr;
};
