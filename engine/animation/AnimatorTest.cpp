/*
 * Drives animators through a headless runner with small controller documents and checks clocks,
 * phase order, behaviours, events, root motion, IK, controller swaps and the parameter recorder.
 * All but the last test share a fixture with one hero, whose Witness logs callbacks and clip
 * events into a common list of lines, so order is checked by comparing strings. A typical test
 * sets a controller, steps frames or physics steps, then reads the animator. Many raise the fixed
 * delta to 1 s, which keeps physics steps out of runs shorter than that.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/AnimatorRecorder.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::shared_ptr<AnimatorController> Controller(std::string_view document)
{
    return AnimatorControllerReader::Read(document, "Test");
}

// One looping second-long state, so normalized time reads as seconds played.
const char* const OneState = R"({ "layers": [ { "states": [ { "name": "Idle" } ] } ] })";

// Writes what happens on the object, in order, into a shared log.
class Witness : public Component
{
public:
    std::vector<std::string>* lines = nullptr;
    Animator* animator = nullptr;

    // The names added here are what an event's "method" in a controller document has to match.
    // Step takes no argument, while Shout receives the event's "argument" as its text.
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("Step", &Witness::Step);
        methods.Add("Shout", &Witness::Shout);
    }

    void Step() { lines->push_back("event Step"); }
    void Shout(std::string text) { lines->push_back("event Shout " + text); }

protected:
    void OnFixedUpdate() override { lines->push_back("fixed " + Normalized()); }
    void OnUpdate() override { lines->push_back("update " + Normalized()); }
    void OnLateUpdate() override { lines->push_back("late " + Normalized()); }

private:
    std::string Normalized() const
    {
        // Cuts the text to two decimals without rounding: 0.25 prints as "0.250000" and becomes
        // "0.25". This holds for values below 10.
        return std::to_string(animator->GetCurrentAnimatorStateInfo(0).normalizedTime).substr(0, 4);
    }
};

// Counts its own callbacks: one instance per animator, so its counts are that figure's alone.
class Counter : public StateMachineBehaviour
{
public:
    int enters = 0;
    int updates = 0;
    int exits = 0;
    float step = 1.0f; // set by the document
    std::vector<std::string>* lines = nullptr;

    // A document's "fields" reach the member through this visit; a behaviour without them keeps
    // the initial 1.0.
    void Reflect(FieldVisitor& visitor) override { visitor.Field("step", step); }
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override
    {
        ++enters;
        Note(animator, "enter", info, layer);
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) override
    {
        ++updates;
        Note(animator, "update", info, layer);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) override
    {
        ++exits;
        Note(animator, "exit", info, layer);
    }

private:
    // Only objects with a Witness are logged, so a second figure without one can count callbacks
    // without mixing its lines into the hero's. A state not named Walk is written as Idle, which
    // suits documents with just those two states.
    void Note(Animator& animator, const char* what, const AnimatorStateInfo& info, int layer)
    {
        if (Witness* witness = animator.GetGameObject().GetComponent<Witness>())
            witness->lines->push_back(std::string(what) + (info.IsName("Walk") ? " Walk" : " Idle") +
                                      " layer " + std::to_string(layer));
    }
};

class AnimatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The type has to be registered before a document that names "Counter" is read.
        StateMachineBehaviour::Register<Counter>("Counter");
        // Witness uses both pointers unchecked in its callbacks, so they are set before a test
        // takes its first step.
        witness.lines = &lines;
        witness.animator = &animator;
    }

    // Members are initialised in the order they are declared: the runner makes the hero, and the
    // hero takes the components, so this order has to stay.
    HeadlessRunner runner;
    GameObject& hero = runner.GetScene().CreateGameObject("Hero");
    Animator& animator = hero.AddComponent<Animator>();
    Witness& witness = hero.AddComponent<Witness>();
    std::vector<std::string> lines;
};

struct ModeCase
{
    const char* name;
    AnimatorUpdateMode mode;
    float timeScale;
    float normalizedTime; // after five frames of 0.1 s
};

// Each row covers 0.5 s of real time on a one-second loop. At half scale the normal clock gets 5 ×
// 0.1 × 0.5 = 0.25, while the physics clock gets there in 0.02 s steps, 25 of them making 0.5.
const ModeCase ModeCases[] = {
    {"NormalFollowsScaledTime", AnimatorUpdateMode::Normal, 1.0f, 0.5f},
    {"NormalAtHalfScale", AnimatorUpdateMode::Normal, 0.5f, 0.25f},
    {"NormalStopsAtTimeScaleZero", AnimatorUpdateMode::Normal, 0.0f, 0.0f},
    {"UnscaledRunsAtTimeScaleZero", AnimatorUpdateMode::Unscaled, 0.0f, 0.5f},
    {"PhysicsCountsFixedSteps", AnimatorUpdateMode::Physics, 1.0f, 0.5f},
    {"PhysicsStopsAtTimeScaleZero", AnimatorUpdateMode::Physics, 0.0f, 0.0f},
};

class AnimatorModes : public AnimatorTest, public testing::WithParamInterface<ModeCase>
{
};

// The tolerance absorbs the rounding that builds up when many small float deltas are added.
TEST_P(AnimatorModes, AdvanceOnTheirOwnClock)
{
    animator.SetController(Controller(OneState));
    animator.SetUpdateMode(GetParam().mode);
    runner.SetTimeScale(GetParam().timeScale);

    runner.Step(5, 0.1f);

    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, GetParam().normalizedTime, 1e-4f);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorModes, testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The time is sampled on both sides of the evaluation: OnFixedUpdate still sees the old value, and
// the world step sees one 0.02 s step more.
TEST_F(AnimatorTest, PhysicsModeEvaluatesBetweenFixedUpdateAndTheWorldStep)
{
    animator.SetController(Controller(OneState));
    animator.SetUpdateMode(AnimatorUpdateMode::Physics);
    runner.GetRuntime().AddPhase(FrameSlot::PhysicsWorldStep, "WorldWatch", [&] {
        lines.push_back("world " +
                        std::to_string(animator.GetCurrentAnimatorStateInfo(0).normalizedTime).substr(0, 4));
    });

    runner.StepPhysics(2);

    EXPECT_EQ(lines, (std::vector<std::string>{"fixed 0.00", "world 0.02", "fixed 0.02", "world 0.04"}));
}

// An animator enabled while another run is current still joins its own run's animators: a service is
// reached through the component's own runtime, never whichever run happens to be current.
TEST_F(AnimatorTest, EnabledWhileAnotherRunIsCurrentItJoinsItsOwnRun)
{
    animator.SetController(Controller(OneState));
    {
        Runtime other; // current from here to its end
        // Switching the object off and on makes the animator leave and join again while the other
        // runtime is the current one.
        hero.SetActive(false);
        hero.SetActive(true);
        EXPECT_EQ(other.FindService<AnimatorSystem>(), nullptr) << "the other run gained an animator";
    }

    // The other runtime is gone by now, so reaching 2 × 0.25 = 0.5 shows that the hero's own run
    // advances the animator.
    runner.Step(2, 0.25f);

    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

// OnUpdate logs the time left by the previous frame, and OnLateUpdate the time after this frame's
// 0.25 s has been added.
TEST_F(AnimatorTest, NormalModeEvaluatesBetweenUpdateAndLateUpdate)
{
    animator.SetController(Controller(OneState));
    runner.SetFixedDeltaTime(1.0f); // no physics step in these frames

    runner.Step(2, 0.25f);

    EXPECT_EQ(lines, (std::vector<std::string>{"update 0.00", "late 0.25", "update 0.25", "late 0.50"}));
}

TEST_F(AnimatorTest, BehavioursHearEnterUpdateExitAndAreOnePerAnimator)
{
    const char* document = R"({
      "parameters": [ { "name": "Walk", "type": "Bool" } ],
      "layers": [ { "states": [
        { "name": "Idle", "behaviours": [ { "type": "Counter", "fields": { "step": 0.5 } } ],
          "transitions": [ { "to": "Walk", "conditions": [ { "parameter": "Walk", "mode": "If" } ] } ] },
        { "name": "Walk", "behaviours": [ { "type": "Counter" } ] } ] } ] })";
    // Both animators share this one controller, which is what makes it worth checking that each
    // gets behaviour instances of its own.
    auto controller = Controller(document);
    animator.SetController(controller);
    GameObject& other = runner.GetScene().CreateGameObject("Other");
    Animator& otherAnimator = other.AddComponent<Animator>();
    otherAnimator.SetController(controller);
    runner.SetFixedDeltaTime(1.0f);

    runner.Step(2, 0.1f);
    // Set between frames, so the first two frames belong to Idle and the transition can only be
    // taken from the third on.
    animator.SetBool("Walk", true);
    runner.Step(2, 0.1f);

    std::vector<std::string> told;
    for (const std::string& line : lines)
        if (line.find("layer") != std::string::npos)
            told.push_back(line);
    // The new state's enter comes before the old state's exit. Idle is updated in the first two
    // frames, and the two frames after the switch was asked for give Walk a single update.
    EXPECT_EQ(told,
              (std::vector<std::string>{"enter Idle layer 0", "update Idle layer 0", "update Idle layer 0",
                                        "enter Walk layer 0", "exit Idle layer 0", "update Walk layer 0"}));
    std::vector<Counter*> counters = animator.GetBehaviours<Counter>();
    // An assertion that stops the test, as the lines after it index both entries. Idle's behaviour
    // comes first, as in the document.
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0]->step, 0.5f) << "fields come from the document";
    EXPECT_EQ(counters[1]->step, 1.0f);
    EXPECT_EQ(counters[0]->exits, 1);
    Counter* otherIdle = otherAnimator.GetBehaviours<Counter>()[0];
    EXPECT_NE(otherIdle, counters[0]);
    EXPECT_EQ(otherIdle->updates, 4) << "the other figure stayed in Idle";
    EXPECT_EQ(otherIdle->exits, 0);
}

// Covers an event without an argument, one with an argument and one whose method no component
// lists.
TEST_F(AnimatorTest, EventsCallNamedMethodsWithTheirArguments)
{
    animator.SetController(Controller(R"({ "layers": [ { "states": [ { "name": "Walk", "events": [
        { "time": 0.25, "method": "Step" }, { "time": 0.5, "method": "Shout", "argument": "hey" },
        { "time": 0.75, "method": "Nobody" } ] } ] } ] })"));
    runner.SetFixedDeltaTime(1.0f);
    LogCapture log;

    // Eight frames of 0.25 s make 2 s, so each event time of the one-second state is passed twice.
    runner.Step(8, 0.25f); // two loops

    // The Witness also logs its frame callbacks, so the event lines are picked out before
    // comparing.
    std::vector<std::string> events;
    for (const std::string& line : lines)
        if (line.starts_with("event"))
            events.push_back(line);
    EXPECT_EQ(events,
              (std::vector<std::string>{"event Step", "event Shout hey", "event Step", "event Shout hey"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "an unheard event is reported once, not every loop";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nobody' has no receiver"));
}

TEST_F(AnimatorTest, ASwitchedOffComponentStillHearsItsClipsEvents)
{
    animator.SetController(Controller(R"({ "layers": [ { "states": [ { "name": "Walk", "events": [
        { "time": 0.5, "method": "Step" } ] } ] } ] })"));
    runner.SetFixedDeltaTime(1.0f);
    witness.SetEnabled(false); // as the hero's driver is while he rides
    LogCapture log;

    // One second is a single loop, so the event at 0.5 is due exactly once.
    runner.Step(4, 0.25f);

    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event Step"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Replaces the built-in root motion and keeps what the animator offered.
class RootReader : public Component
{
public:
    Animator* animator = nullptr;
    Vector3 offered;
    float turned = 0.0f;

protected:
    void OnAnimatorMove() override
    {
        // Both deltas cover one evaluation, so they are summed to give the whole motion over
        // several frames.
        offered += animator->GetDeltaPosition();
        turned += animator->GetDeltaRotation().EulerAngles().y;
    }
};

// Speed 2 doubles both rates: the walk moves at 3 m/s and turns at 90 degrees per second.
const char* const Walker = R"({ "layers": [ { "states": [
    { "name": "Walk", "speed": 2, "rootVelocity": [0, 0, 1.5], "turnRate": 45 } ] } ] })";

TEST_F(AnimatorTest, RootMotionMovesTheTransformAlongItsFacing)
{
    animator.SetController(Controller(Walker));
    animator.SetApplyRootMotion(true);
    hero.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); // facing +x
    runner.SetFixedDeltaTime(1.0f);

    runner.Step(1, 0.1f);

    // 1.5 m/s × speed 2 for 0.1 s along +x; the turn comes after the move.
    EXPECT_EQ(hero.GetTransform().GetPosition(), Vector3(0.3f, 0.0f, 0.0f));
    // The turn adds 45 × 2 × 0.1 = 9 degrees to the starting 90.
    EXPECT_NEAR(hero.GetTransform().GetEulerAngles().y, 99.0f, 1e-3f);
    // The velocity is in world space: the walk's own forward is z, but the hero faces +x.
    EXPECT_EQ(animator.GetVelocity(), Vector3(3.0f, 0.0f, 0.0f));
}

TEST_F(AnimatorTest, RootMotionStaysPutWithoutApplyRootMotion)
{
    animator.SetController(Controller(Walker));
    runner.SetFixedDeltaTime(1.0f);

    runner.Step(3, 0.1f);

    EXPECT_EQ(hero.GetTransform().GetPosition(), Vector3::Zero);
    // The delta is that of the last frame alone: 3 m/s × 0.1 s = 0.3 after three frames, not 0.9.
    EXPECT_NEAR(animator.GetDeltaPosition().z, 0.3f, 1e-5f) << "the motion is still offered";
}

// The hook takes over even with root motion switched on, so the transform stays put unless the
// hook itself moves it.
TEST_F(AnimatorTest, AnimatorMoveHookReplacesTheBuiltInMove)
{
    RootReader& reader = hero.AddComponent<RootReader>();
    reader.animator = &animator;
    animator.SetController(Controller(Walker));
    animator.SetApplyRootMotion(true);
    runner.SetFixedDeltaTime(1.0f);

    runner.Step(2, 0.1f);

    EXPECT_EQ(hero.GetTransform().GetPosition(), Vector3::Zero);
    // Nothing applies the turn either, so the hero keeps facing +z and both frames offer 0.3 along
    // it. The turn offered is 2 × 9 = 18 degrees.
    EXPECT_EQ(reader.offered, Vector3(0.0f, 0.0f, 0.6f));
    EXPECT_NEAR(reader.turned, 18.0f, 1e-3f);
}

// Looks at a point every IK pass, the way the game's drivers aim heads.
class LookAtPoint : public Component
{
public:
    Animator* animator = nullptr;
    std::vector<int> layers;

protected:
    void OnAnimatorIK(int layer) override
    {
        // Noting the layer on each call lets the test see which layers got a pass, and in what
        // order.
        layers.push_back(layer);
        animator->SetLookAtWeight(1.0f, 0.2f, 2.5f, 0.0f, 0.5f);
        animator->SetLookAtPosition({1.0f, 2.0f, 3.0f});
        animator->SetIKPosition(AvatarIKGoal::LeftHand, {0.5f, 1.0f, 0.0f});
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.75f);
    }
};

// The first layer names no ikPass and still gets the pass, the second refuses it and the third
// asks for it, hence layers 0 and 2.
TEST_F(AnimatorTest, IKPassRunsOnItsLayersAndKeepsTheGoalsReadable)
{
    LookAtPoint& look = hero.AddComponent<LookAtPoint>();
    look.animator = &animator;
    animator.SetController(Controller(R"({ "layers": [ { "states": [ { "name": "Idle" } ] },
        { "ikPass": false, "states": [ { "name": "Upper" } ] }, { "ikPass": true, "states": [ { "name": "Face" } ] } ] })"));
    runner.SetFixedDeltaTime(1.0f);

    runner.Step(1, 0.1f);

    EXPECT_EQ(look.layers, (std::vector<int>{0, 2}));
    // The goals were set inside the pass and are read after the frame, so they have to outlast it.
    EXPECT_EQ(animator.GetLookAtPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The third weight passed in comes back as 2.5, not clamped to 1.
    EXPECT_EQ(animator.GetLookAtWeights()[2], 2.5f);
    EXPECT_EQ(animator.GetIKPosition(AvatarIKGoal::LeftHand), Vector3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.75f);
}

TEST_F(AnimatorTest, ControllerSwappedByItsOwnEventWaitsForTheEvaluationToEnd)
{
    // The event swaps the controller while the old one is mid-evaluation.
    class Swapper : public Component
    {
    public:
        Animator* animator = nullptr;
        // Holds the next controller alive until the event hands it over.
        std::shared_ptr<const AnimatorController> next;
        void ListMethods(MethodList& methods) override
        {
            Component::ListMethods(methods);
            methods.Add("Swap", &Swapper::Swap);
        }
        // Called from a clip event, so SetController is entered while the animator is still
        // evaluating the state that raised it.
        void Swap() { animator->SetController(next); }
    };
    Swapper& swapper = hero.AddComponent<Swapper>();
    swapper.animator = &animator;
    swapper.next = Controller(R"({ "parameters": [ { "name": "Armed", "type": "Bool", "default": true } ],
        "layers": [ { "states": [ { "name": "Drive" } ] } ] })");
    animator.SetController(Controller(R"({ "parameters": [ { "name": "Speed", "type": "Float" } ],
        "layers": [ { "states": [ { "name": "Walk", "events": [ { "time": 0.5, "method": "Swap" } ] } ] } ] })"));
    animator.SetFloat("Speed", 3.0f);
    runner.SetFixedDeltaTime(1.0f);

    // The event's time of 0.5 is reached after two frames of 0.25 s; the third leaves room for the
    // new controller to run.
    runner.Step(3, 0.25f);

    EXPECT_EQ(animator.GetController(), swapper.next.get());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Drive"));
    EXPECT_TRUE(animator.GetBool("Armed")) << "a new controller starts from its own defaults";
    // The old controller's parameters go with it, although Speed had been written. The lookup
    // takes a hash, so the name is converted first.
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("Speed")));
}

TEST_F(AnimatorTest, CopyFromTakesControllerAndSettings)
{
    animator.SetController(Controller(Walker));
    animator.SetApplyRootMotion(true);
    animator.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    animator.SetCullingMode(AnimatorCullingMode::CullCompletely);
    animator.SetSpeed(0.5f);
    GameObject& preview = runner.GetScene().CreateGameObject("PreviewDummy");
    Animator& copy = preview.AddComponent<Animator>();

    copy.CopyFrom(animator);
    // With scaled time stopped, a copy that had not taken the Unscaled mode would stay at 0.
    runner.SetTimeScale(0.0f);
    runner.Step(2, 0.1f);

    EXPECT_EQ(copy.GetController(), animator.GetController());
    EXPECT_TRUE(copy.GetApplyRootMotion());
    EXPECT_EQ(copy.GetCullingMode(), AnimatorCullingMode::CullCompletely);
    EXPECT_EQ(copy.GetUpdateMode(), AnimatorUpdateMode::Unscaled);
    // Unscaled at time scale 0, at half speed × the state's speed 2: 0.2 s of a 1 s loop.
    EXPECT_NEAR(copy.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

// Without a controller a write leaves nothing behind: the float reads 0, not the 1 just set, and
// the state info is marked invalid.
TEST_F(AnimatorTest, WithoutAControllerItIsNotInitializedAndIgnoresWrites)
{
    LogCapture log;

    animator.SetFloat("Forward", 1.0f);
    runner.Step(1, 0.1f);

    EXPECT_FALSE(animator.IsInitialized());
    EXPECT_EQ(animator.GetFloat("Forward"), 0.0f);
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).valid);
}

TEST_F(AnimatorTest, RecorderKeepsEveryWriteInOrder)
{
    animator.SetController(Controller(R"({ "parameters": [ { "name": "Forward", "type": "Float" },
        { "name": "Jump", "type": "Trigger" } ], "layers": [ { "states": [ { "name": "Idle" } ] } ] })"));
    // Made before the writes it is to catch, as it hears only those that follow its construction.
    AnimatorRecorder recorder(animator);

    // A damped write: target 1.0, damp time 0.1 and a delta of 0.02. The recorder keeps what was
    // asked for, not the smoothed result.
    animator.SetFloat("Forward", 1.0f, 0.1f, 0.02f);
    animator.SetTrigger("Jump");
    animator.SetFloat("Forward", 0.5f);

    ASSERT_EQ(recorder.Writes().size(), 3u);
    EXPECT_EQ(recorder.Count("Forward"), 2);
    EXPECT_EQ(recorder.WritesOf("Forward")[0].dampTime, 0.1f) << "a damped write keeps its damping";
    EXPECT_EQ(recorder.LastFloat("Forward"), 0.5f);
    // A trigger is read back as a bool.
    EXPECT_TRUE(recorder.LastBool("Jump"));
    EXPECT_LT(animator.GetFloat("Forward"), 1.0f) << "the animator itself smooths";
}
TEST_F(AnimatorTest, PhysicsModeRootMotionDrivesTheBodyInTheSameStep)
{
    Rigidbody& body = hero.AddComponent<Rigidbody>();
    animator.SetController(Controller(Walker));
    animator.SetUpdateMode(AnimatorUpdateMode::Physics);
    animator.SetApplyRootMotion(true);

    runner.StepPhysics(1);

    // 3 m/s set before the world step moves the body 6 cm in that very step.
    EXPECT_NEAR(hero.GetTransform().GetPosition().z, 0.06f, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().z, 3.0f, 1e-4f);

    // With the first step this makes 25 steps of 0.02 s, half a second in all.
    runner.StepPhysics(24);

    // The walk turns as it goes, so its velocity swings away from z. The horizontal length stays
    // at 3 m/s, and the vertical part is left to gravity.
    Vector3 flat = body.GetVelocity();
    flat.y = 0.0f;
    EXPECT_NEAR(flat.Magnitude(), 3.0f, 1e-3f) << "gravity changes only the vertical speed";
    // Half a second of free fall at 9.81 m/s² gives about -4.9 m/s, well past this limit.
    EXPECT_LT(body.GetVelocity().y, -4.0f) << "a walk does not hold the body up";
    // At 90 degrees per second, 25 steps of 0.02 s turn the hero by 45 degrees.
    EXPECT_NEAR(hero.GetTransform().GetEulerAngles().y, 25 * 0.02f * 90.0f, 1e-2f);
}

TEST_F(AnimatorTest, KinematicBodyIsMovedRatherThanPushed)
{
    Rigidbody& body = hero.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    animator.SetController(Controller(Walker));
    animator.SetUpdateMode(AnimatorUpdateMode::Physics);
    animator.SetApplyRootMotion(true);

    runner.StepPhysics(5);

    // Five steps of 0.06 m make 0.3 m of path. The heading turns 1.8 degrees a step, so z ends
    // about 0.9 mm short of that, just within the tolerance; turning before moving would put it
    // outside.
    EXPECT_NEAR(hero.GetTransform().GetPosition().z, 0.3f, 1e-3f);
}
} // namespace

namespace
{
// Asked for a bone before any avatar is bound, as a set-up that runs before the animator's own may,
// it answers none rather than reading bones it does not have.
TEST(AnimatorBonesTest, AnUnboundAnimatorHasNoBones)
{
    // No controller is set and no frame is stepped, so the bones are asked for straight after the
    // component is added.
    HeadlessRunner runner;
    GameObject& body = runner.GetScene().CreateGameObject("Body");
    // Held as const, so looking up a bone has to work without changing the animator.
    const Animator& animator = body.AddComponent<Animator>();
    for (HumanBodyBones bone : {HumanBodyBones::Hips, HumanBodyBones::RightHand, HumanBodyBones::Head})
        EXPECT_EQ(animator.GetBoneTransform(bone), nullptr);
}
} // namespace
