/*
 * Plays the demo scene headless, in steps of 0.02 s, with keys scripted by frame number and sounds
 * noted after every step. The fixture loads the scene, lets the demo swap the hero, and keeps
 * pointers to him and his robot for the tests. Waits are bounded, so a change that never comes
 * fails a check instead of hanging. The tests cover folding, driving and standing up again, the
 * two refusals for lack of room, the parked robot's waking, a model switch in car form, and
 * walking.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/UIImage.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/core/PooledSoundLogTestKit.h"
#include "game/debug/TransformerDemo.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/ui/TransformationButtonManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

// The demo as a player at the keyboard plays it: Tab folds and unfolds, W drives. Every point sound
// is logged by its clip as it starts.
class TransformerDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("TransformerDemo");
        // The demo switches the player in its start, so the hero is read after these frames; read
        // earlier, he could be the one being replaced.
        Frames(3);
        players = PlayerManager::Instance();
        ASSERT_NE(players, nullptr);
        hero = players->Player();
        ASSERT_NE(hero, nullptr);
        robot = hero->GetComponent<Transformer>();
        ASSERT_NE(robot, nullptr) << "the demo plays the robot model";
    }

    int Now() { return runner.GetRuntime().GetTime().frameCount; }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            // One frame at a time, so sounds are noted all through a wait and not just at its end.
            runner.Step(1, Step);
            NoteSounds();
        }
    }
    // Rounded, since a float quotient can land just under a whole number: 0.5 s gives 25 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Step))); }
    // Steps until done() holds, at most seconds; whether it held.
    bool Within(float seconds, const std::function<bool()>& done)
    {
        // The condition is asked before a step, so one that already holds costs no frame.
        for (int frame = 0; frame < static_cast<int>(seconds / Step) && !done(); ++frame)
            Frames(1);
        // Asked once more, so a condition that came true on the last frame counts.
        return done();
    }
    void Tab()
    {
        // From frame 100 the key goes down at 101 and up at 103, and the four steps reach 104, so
        // both are past when this returns.
        script.PressKey(Now() + 1, KeyCode::Tab);
        script.ReleaseKey(Now() + 3, KeyCode::Tab);
        Frames(4);
    }
    void NoteSounds() { sounds.Note(PoolManager::Instance()); }
    int Heard(const std::string& clip) const { return sounds.Heard(clip); }
    // Moves him, or the car he is, to a spot and a heading.
    static void Place(GameObject& object, const Vector3& position, float yaw)
    {
        const Quaternion heading = Quaternion::Euler(0, yaw, 0);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(heading);
        // The body gets the same pose as the transform, and its speed is cleared so that earlier
        // motion doesn't carry him off the new spot.
        if (Rigidbody* body = object.GetComponent<Rigidbody>())
        {
            body->SetPosition(position);
            body->SetRotation(heading);
            body->SetVelocity(Vector3::Zero);
        }
    }

    // Order matters: the log is built before the runner and outlives it, and the script needs the
    // runner's runtime, so it comes after and goes first.
    LogCapture log;
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    PlayerManager* players = nullptr;
    Player* hero = nullptr;
    Transformer* robot = nullptr;
    PooledSoundLog sounds;
};

TEST_F(TransformerDemoSceneTest, TabFoldsHimIntoACarThatDrivesAndTabStandsHimBesideIt)
{
    const TransformationButtonManager* button = TransformationButtonManager::Instance();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ButtonImage->GetSprite(), SpriteAtlases::Find("UI/Hud/Robot")) << "the robot's icon";

    Tab();
    ASSERT_TRUE(Within(3.9f, [] { return PlayerInteractionsManager::Instance().inVehicle; }));
    // Kept by reference, since the car is checked again after he has stood up.
    GameObject& car = *robot->Car();
    EXPECT_EQ(robot->currentForm, TransformerForm::Car);
    EXPECT_EQ(Heard("SfxTransformationMain"), 1);
    const Vector3 parked = car.GetTransform().GetPosition();
    script.PressKey(Now() + 1, KeyCode::W);
    Seconds(4.0f);
    script.ReleaseKey(Now() + 1, KeyCode::W);
    const Vector3 driven = car.GetTransform().GetPosition();
    // 10 m in 4 s asks for a mean speed of just 2.5 m/s, starting from rest.
    EXPECT_GE(Vector3::Distance(parked, driven), 10.0f);
    script.PressKey(Now() + 1, KeyCode::S); // brakes
    ASSERT_TRUE(
        Within(6.0f, [&car] { return car.GetComponent<Rigidbody>()->GetVelocity().Magnitude() < 1.0f; }));
    script.ReleaseKey(Now() + 1, KeyCode::S);
    Seconds(0.5f);

    const Vector3 stoppedAt = car.GetTransform().GetPosition();
    Tab();
    // Checked straight after the key's four frames: the car is gone at once, while the robot's own
    // change is waited for below.
    EXPECT_FALSE(car.IsActiveSelf()) << "the car goes back to its pool";
    EXPECT_FALSE(PlayerInteractionsManager::Instance().inVehicle);
    ASSERT_TRUE(Within(
        3.7f, [this] { return robot->currentForm == TransformerForm::Robot && !robot->transformating; }));
    EXPECT_LT(Vector3::Distance(hero->GetTransform().GetPosition(), stoppedAt), 1.0f)
        << "where the car stood";
    EXPECT_EQ(Heard("SfxTransformationMain"), 2);

    // Facing the wall a metre off: no room for a car.
    Seconds(1.1f);
    Place(hero->GetGameObject(), Vector3(-10.5f, 0.0f, 6.0f), -90.0f);
    Frames(2);
    Tab();
    // Counts run over the whole test, so the second refusal below expects 2.
    EXPECT_EQ(Heard("SfxFail"), 1);
    // Longer than the 3.9 s a fold is given elsewhere, so one that started in spite of the refusal
    // would show.
    Seconds(4.0f);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);

    // Under the underpass in car form: no room for a robot.
    Place(hero->GetGameObject(), Vector3(0.0f, 0.0f, 26.0f), 0.0f);
    Frames(2);
    Tab();
    ASSERT_TRUE(Within(3.9f, [this] { return robot->currentForm == TransformerForm::Car; }));
    GameObject& second = *robot->Car();
    // He folds at z 26 and the car alone is moved on to z 36, so the refusal tested is the one to
    // stand up.
    Place(second, Vector3(0.0f, 0.2f, 36.0f), 0.0f);
    Seconds(1.2f);
    Tab();
    EXPECT_EQ(Heard("SfxFail"), 2);
    Seconds(4.0f);
    EXPECT_EQ(robot->currentForm, TransformerForm::Car);
    EXPECT_TRUE(second.IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Entries().front().text;
}

TEST_F(TransformerDemoSceneTest, TheParkedRobotStandsUpAndGoesForTheHeroComingNear)
{
    const TransformerDemo& demo = *runner.GetScene().Find("TransformerDemo")->GetComponent<TransformerDemo>();
    GameObject* car = demo.ParkedCar();
    ASSERT_NE(car, nullptr);
    const Transformer& parked = *demo.ParkedRobot.Get();
    EXPECT_EQ(parked.GetTransform().GetParent(), &car->GetTransform());
    Seconds(1.0f);
    EXPECT_FALSE(demo.RobotWoken()) << "the hero starts far off";

    // 8 m from the car, inside the 10 m wake distance.
    Place(hero->GetGameObject(), car->GetTransform().GetPosition() + Vector3(-8.0f, 0.0f, 0.0f), 90.0f);
    Frames(2);
    // The flag is set as the change begins, so two frames are enough; the standing up itself gets
    // the 3.8 s that follow.
    EXPECT_TRUE(demo.RobotWoken());
    Seconds(3.8f);
    EXPECT_EQ(parked.currentForm, TransformerForm::Robot);
    EXPECT_EQ(parked.GetTransform().GetParent(), nullptr);
    const BaseNPC& npc = *parked.GetComponent<BaseNPC>();
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart);
    // Gives null for a controller of another class, which the next check catches before it is
    // used.
    const auto* smart = dynamic_cast<const SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_TRUE(smart->IsEnabled());
    const auto& targets = smart->GetTargets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                            [this](const auto& entry) { return entry.Get() == hero; }));
}

// A model switch in car form stands the robot up first: the car goes back and the default hero
// walks on where the robot was, showing no icon.
TEST_F(TransformerDemoSceneTest, SwitchingModelsInCarFormStandsTheRobotUpFirst)
{
    Tab();
    ASSERT_TRUE(Within(3.9f, [this] { return robot->currentForm == TransformerForm::Car; }));
    // Taken before the reset. Afterwards the test leaves the fixture's hero and robot alone, as
    // they belong to the replaced model, and asks the manager for the new player.
    GameObject& car = *robot->Car();
    players->ResetPlayer();
    Frames(2);
    EXPECT_FALSE(car.IsActiveSelf());
    EXPECT_FALSE(PlayerInteractionsManager::Instance().inVehicle);
    EXPECT_EQ(players->Player()->GetComponent<Transformer>(), nullptr);
    EXPECT_EQ(TransformationButtonManager::Instance()->ButtonImage->GetSprite(), nullptr);
}
// On foot W walks him toward the underpass: his body goes, and his figure goes along inside it.
TEST_F(TransformerDemoSceneTest, OnFootWWalksTheRobotWithHisFigureOnHim)
{
    // Half a second to settle, so the start height compared below is the one he stands at.
    Seconds(0.5f);
    const Vector3 start = hero->GetTransform().GetPosition();
    script.PressKey(Now() + 1, KeyCode::W);
    Seconds(2.0f);
    script.ReleaseKey(Now() + 1, KeyCode::W);
    // Lets him come to rest before body and figure are compared to within a centimetre.
    Seconds(0.5f);
    const Vector3 walked = hero->GetTransform().GetPosition();
    EXPECT_GE(Vector3::Distance(start, walked), 4.0f);
    EXPECT_NEAR(walked.y, start.y, 0.05f) << "on the street all the way";
    const GameObject& figure = *robot->robotModel.Get();
    EXPECT_LT(Vector3::Distance(figure.GetTransform().GetPosition(), walked), 0.01f)
        << "his figure walked off without him";
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
