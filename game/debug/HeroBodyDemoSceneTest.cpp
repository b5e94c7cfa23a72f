/*
 * Plays the HeroBodyDemo scene headless and checks how the hero moves in it. The fixture turns the
 * scene's own driver off and adds a MoveFeeder, whose record the test edits between steps. One
 * test takes him in sequence through walk, jump, ledge, pool and knock-down, with teleports
 * between the later stages; the other removes the feeder and hands him back to the scene's driver.
 * Both end by requiring that no error was logged.
 */
#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/debug/HeroBodyDemoDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// 50 steps make one simulated second.
constexpr float Step = 0.02f;

// The demo's hero, driven by scripted records instead of the demo's own loop.
class HeroBodyDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("HeroBodyDemo");
        runner.Step(1, Step);
        hero = runner.GetScene().Find("Player");
        ASSERT_NE(hero, nullptr);
        // Off, so the demo's loop does not send the controller a second record beside the
        // feeder's.
        hero->GetComponent<HeroBodyDemoDriver>()->SetEnabled(false);
        player = hero->GetComponent<Player>();
        driver = hero->GetComponent<AnimationController>();
        feeder = &hero->AddComponent<MoveFeeder>();
        feeder->record.AttackState = &player->GetAttackState();
        // A callback and not a fixed point, because the look point has to travel with him.
        feeder->beforeMove = [this](AnimationController::Input& record) {
            record.lookPos =
                hero->GetTransform().GetPosition() + Vector3(0, 1.5f, 0) + Vector3::Forward * 50.0f;
        };
    }

    // Steps until the condition holds or the time runs out; true when it held.
    bool StepUntil(float seconds, const std::function<bool()>& condition)
    {
        // The condition is tested after each step, so even one that already holds costs a step.
        for (float time = 0.0f; time < seconds; time += Step)
        {
            runner.Step(1, Step);
            if (condition())
                return true;
        }
        return false;
    }

    // A teleport as a respawn makes it: off and on again, so the body's speed check starts afresh.
    void PutHeroAt(const Vector3& position)
    {
        hero->SetActive(false);
        hero->GetTransform().SetPositionAndRotation(position, Quaternion::Identity);
        hero->SetActive(true);
        // Motion from the stage before must not carry on at the new place.
        hero->GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero);
    }

    Vector3 Position() const { return hero->GetTransform().GetPosition(); }
    bool InState(const char* name) const
    {
        return hero->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(name);
    }

    // Declared before the runner, so it is built first and destroyed last and can capture the
    // runner's whole life.
    LogCapture log;
    HeadlessRunner runner;
    GameObject* hero = nullptr;
    Player* player = nullptr;
    AnimationController* driver = nullptr;
    MoveFeeder* feeder = nullptr;
};

TEST_F(HeroBodyDemoSceneTest, WalksJumpsStepsOffTheLedgeSwimsAndGetsUpAfterAKnockDown)
{
    // Walk.
    const Vector3 start = Position();
    feeder->record.camMove = Vector3::Forward;
    // 75 steps are 1.5 s, so passing 5 m takes an average above 3.3 m/s.
    runner.Step(75, Step);
    EXPECT_GT(Position().z - start.z, 5.0f);
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_TRUE(InState("Grounded"));

    // Jump: a short charge, then up and back down into Grounded.
    feeder->record.camMove = Vector3::Zero;
    feeder->record.jump = true;
    // Holds the jump control for 0.1 s; the release comes before the wait for height.
    runner.Step(5, Step);
    feeder->record.jump = false;
    // Height is awaited first: the landing check alone could pass while he is still on the ground
    // before the jump.
    EXPECT_TRUE(StepUntil(1.0f, [&] { return Position().y > 1.0f; })) << "took off";
    EXPECT_TRUE(StepUntil(6.0f, [&] { return driver->AnimOnGround() && Position().y < 0.05f; })) << "landed";
    EXPECT_TRUE(StepUntil(1.0f, [&] { return InState("Grounded"); }));

    // Step off the 1.5 m ledge.
    PutHeroAt(Vector3(-8, 1.5f, 5.5f));
    // 0.2 s to settle, so the height check shows that the ledge carries him.
    runner.Step(10, Step);
    EXPECT_NEAR(Position().y, 1.5f, 0.1f) << "stands on the ledge";
    feeder->record.camMove = Vector3::Forward;
    // Both parts count: z shows he went at least 2 m forward from 5.5, y that he came down from
    // the ledge.
    EXPECT_TRUE(StepUntil(3.0f, [&] { return Position().z > 7.5f && Position().y < 0.05f; }))
        << "down on the street beyond it, at " << Position().y;
    feeder->record.camMove = Vector3::Zero;

    // Swim: walk over the pool's edge and float.
    PutHeroAt(Vector3(0, 0, 18));
    feeder->record.camMove = Vector3::Forward;
    EXPECT_TRUE(StepUntil(4.0f, [&] { return player->IsSwiming; })) << "in the pool at " << Position().z;
    // Another second with forward still held, so the height is checked while he swims on and not
    // just as he enters.
    runner.Step(50, Step);
    EXPECT_TRUE(player->IsSwiming);
    EXPECT_NEAR(Position().y, -0.2f + player->SwimOffset, 0.3f) << "kept at the surface";
    EXPECT_TRUE(InState("Swim"));
    feeder->record.camMove = Vector3::Zero;

    // A falling crate knocks him down; he stands up with the health he had left.
    PutHeroAt(Vector3(0, 0, -15));
    // He left the pool by teleport and not by swimming out, so the flag is cleared by hand before
    // he settles on the street.
    player->IsSwiming = false;
    runner.Step(25, Step);
    GameObject& crate = runner.GetScene().CreateGameObject("Crate");
    crate.SetLayer(LayerTable::Project().NameToLayer("BigDynamic"));
    // Straight above him: at 9.81 m/s² a fall from 9 m takes under 1.4 s, well inside the 3 s
    // allowed below.
    crate.GetTransform().SetPosition(Vector3(0, 9, -15));
    crate.AddComponent<BoxCollider>().SetSize(Vector3(1, 1, 1));
    crate.AddComponent<Rigidbody>().SetMass(200.0f);
    ASSERT_TRUE(StepUntil(3.0f, [&] { return player->GetCurrentRagdoll() != nullptr; })) << "knocked down";
    EXPECT_FALSE(hero->IsActiveSelf());
    EXPECT_LT(player->Health->Current, player->Health->Max);
    // Read while the ragdoll lies there; the comparison after he stands up fails if getting up
    // heals or hurts him.
    const float healthLeft = player->Health->Current;
    EXPECT_TRUE(StepUntil(10.0f, [&] { return hero->IsActiveSelf(); })) << "stood up";
    EXPECT_EQ(player->GetCurrentRagdoll(), nullptr);
    EXPECT_FLOAT_EQ(player->Health->Current, healthLeft);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// The demo's own loop: he runs a wide circle and jumps now and then, and the demo logs nothing wrong.
TEST_F(HeroBodyDemoSceneTest, TheDemoLoopKeepsHimRunning)
{
    // Removed before the demo's driver comes back, so one source feeds the controller; the feeder
    // pointer must not be used from here on.
    Object::Destroy(feeder);
    hero->GetComponent<HeroBodyDemoDriver>()->SetEnabled(true);
    const Vector3 start = Position();
    float farthest = 0.0f;
    float highest = 0.0f;
    // 400 steps are 8 s: past the loop's first jump at about 5.7 s, and 144 degrees of its 20 s
    // circle.
    for (int frame = 0; frame < 400; ++frame)
    {
        runner.Step(1, Step);
        // The peaks are kept over the whole run, since a circle leads back towards the start and a
        // jump is over within a few frames.
        farthest = std::max(farthest, Vector3::Distance(start, Position()));
        highest = std::max(highest, Position().y);
    }
    EXPECT_GT(farthest, 10.0f);
    EXPECT_GT(highest, 1.0f) << "the loop's jump";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
} // namespace
