#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/character/Player.h"
#include "game/core/TestProfileStore.h"
#include "game/debug/RagdollDemo.h"
#include "game/economy/MoneyPickup.h"
#include "game/economy/PickUpManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollMark.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr float Step = 0.02f;

class RagdollDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("RagdollDemo");
        runner.Step(1, Step);
        demo = runner.GetScene().Find("RagdollDemo")->GetComponent<RagdollDemo>();
    }

    void StepTo(float seconds)
    {
        while (Time::CurrentTime() < seconds)
            runner.Step(1, Step);
    }

    // The active ragdoll whose hips lie within the distance of the point, on the ground plane.
    HumanoidRagdoll* LyingNear(const Vector3& point, float distance)
    {
        for (HumanoidRagdoll* body : runner.GetRuntime().FindObjectsOfType<HumanoidRagdoll>())
        {
            const Vector3 at = Hips(*body).GetPosition();
            if (Vector3(at.x - point.x, 0, at.z - point.z).Magnitude() <= distance)
                return body;
        }
        return nullptr;
    }
    static Transform& Hips(HumanoidRagdoll& body)
    {
        return *body.GetTransform().Find(HumanoidStatusNPC::HipsPath);
    }

    // Every warning and error of the run, the scene's load and both deaths included, one a line.
    std::string Complaints() const
    {
        std::string found;
        for (const LogEntry& entry : log.Entries())
            if (entry.level != LogLevel::Info && entry.text.find(FirstRunNotice) == std::string::npos)
                found += entry.text + "\n";
        return found;
    }

    static constexpr const char* FirstRunNotice = "Cant find saved loadout"; // a fresh profile's

    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"ragdoll-demo"};
    RagdollDemo* demo = nullptr;
};

// The demo's own timeline: a citizen knocked down on the step gets up where he lay, one stood in the
// pool drowns and floats, one the hero shoots down on the street lies marked for his time, and the hero
// gets up again.
TEST_F(RagdollDemoSceneTest, TheTimelinesBodiesGetUpDrownAndLieAsTheyShould)
{
    HumanoidStatusNPC& knocked = *demo->Knocked();
    HumanoidStatusNPC& swimmer = *demo->Swimmer();
    HumanoidStatusNPC& shot = *demo->Shot();

    StepTo(demo->ShootAt);
    while (!shot.Dead && Time::CurrentTime() < demo->ShootAt + demo->ShootFor)
        runner.Step(1, Step);
    ASSERT_TRUE(shot.Dead) << "the hero's pistol brought him down";
    const float shotDead = Time::CurrentTime();
    EXPECT_EQ(shot.LastHitOwner.Get(), demo->Hero.Get());
    EXPECT_EQ(shot.LastDamageType, DamageType::Bullet);
    EXPECT_FALSE(shot.GetGameObject().IsActiveSelf()) << "his copy is pooled at once";
    HumanoidRagdoll* shotBody = LyingNear(demo->StreetSpot->GetTransform().GetPosition(), 1.0f);
    ASSERT_NE(shotBody, nullptr);
    EXPECT_NE(Hips(*shotBody).GetGameObject().GetComponent<RagdollMark>(), nullptr);

    // Up within 8 s, where the body lay.
    ASSERT_NE(knocked.GetRagdollHips(), nullptr);
    Vector3 lay = knocked.GetRagdollHips()->GetPosition();
    while (!knocked.GetGameObject().IsActiveSelf() && Time::CurrentTime() < demo->KnockAt + 8.0f)
    {
        if (const Transform* hips = knocked.GetRagdollHips())
            lay = hips->GetPosition();
        runner.Step(1, Step);
    }
    ASSERT_TRUE(knocked.GetGameObject().IsActiveSelf()) << "up within 8 s";
    const Vector3 stands = knocked.GetTransform().GetPosition();
    EXPECT_LT(Vector3(stands.x - lay.x, 0, stands.z - lay.z).Magnitude(), 0.5f);
    EXPECT_NEAR(stands.y, 1.0f, 0.05f) << "on the step";
    EXPECT_GT(knocked.GetTransform().GetUp().y, 0.999f);
    EXPECT_FLOAT_EQ(knocked.Health->Current, 100.0f);
    const BaseNPC& root = *knocked.GetComponent<BaseNPC>();
    EXPECT_EQ(root.CurrentControllerType(), root.QuietControllerType);
    EXPECT_EQ(knocked.CurrentRagdoll(), nullptr) << "his ragdoll is pooled again";

    // Drowned, its corpse hangs in the water and drifts slowly.
    EXPECT_TRUE(swimmer.Dead);
    HumanoidRagdoll* corpse = LyingNear(demo->PoolSpot->GetTransform().GetPosition(), 2.0f);
    ASSERT_NE(corpse, nullptr);
    const Vector3 before = Hips(*corpse).GetPosition();
    StepTo(Time::CurrentTime() + 2.0f);
    const Vector3 after = Hips(*corpse).GetPosition();
    EXPECT_LT(after.y, -1.2f) << "under the surface";
    EXPECT_GT(after.y, -2.6f) << "held up off the floor";
    EXPECT_LE(Vector3(after.x - before.x, 0, after.z - before.z).Magnitude(), 0.5f * 2.0f + 0.01f);

    StepTo(shotDead + 9.9f);
    EXPECT_TRUE(shotBody->GetGameObject().IsActiveSelf());
    StepTo(shotDead + 10.1f);
    EXPECT_FALSE(shotBody->GetGameObject().IsActiveSelf()) << "back in its pool after its time";

    // The hero went down at his time and stands again with his health.
    Player& hero = *demo->Hero.Get();
    ASSERT_GT(Time::CurrentTime(), demo->HeroAt);
    const float health = hero.Health->Current;
    StepTo(demo->HeroAt + 8.0f);
    EXPECT_TRUE(hero.GetGameObject().IsActiveSelf());
    EXPECT_EQ(hero.GetCurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(hero.Health->Current, health);

    EXPECT_EQ(Complaints(), "") << "the deaths reach the scene's managers";
}
// The citizen shot on the street leaves his money a metre to his right; the hero walking onto it
// is paid its worth and the notes are gone.
TEST_F(RagdollDemoSceneTest, TheShotCitizenLeavesMoneyTheHeroPicksUp)
{
    HumanoidStatusNPC& shot = *demo->Shot();
    StepTo(demo->ShootAt);
    while (!shot.Dead && Time::CurrentTime() < demo->ShootAt + demo->ShootFor)
        runner.Step(1, Step);
    ASSERT_TRUE(shot.Dead);
    ASSERT_LT(Time::CurrentTime(), demo->HeroAt) << "the hero still stands to walk there";

    const Vector3 street = demo->StreetSpot->GetTransform().GetPosition();
    PickUp* money = nullptr;
    for (PickUp* drop : PickUpManager::Instance().DroppedPickups())
    {
        const Vector3 at = drop->GetTransform().GetPosition();
        if (Vector3(at.x - street.x, 0, at.z - street.z).Magnitude() < 1.5f)
            money = drop;
    }
    ASSERT_NE(dynamic_cast<MoneyPickup*>(money), nullptr) << "money lies by his body";
    const int before = PlayerInfoManager::Money();

    Player& hero = *demo->Hero.Get();
    hero.GetTransform().SetPosition(money->GetTransform().GetPosition());
    runner.Step(3, Step);

    EXPECT_FALSE(money->GetGameObject().IsActiveInHierarchy()) << "picked up";
    EXPECT_GE(PlayerInfoManager::Money() - before, PickUpManager::MinMoney);
    EXPECT_LE(PlayerInfoManager::Money() - before, PickUpManager::MaxMoney);
    EXPECT_EQ(Complaints(), "");
}
} // namespace
