/*
 * Tests animator playback by building small controllers from JSON text, evaluating them with fixed
 * time steps and checking the state, time, events, callbacks and root motion that result. Recorder
 * turns callbacks into lines of text, so that order can be compared as a list; tests that need
 * only the outcome pass a plain AnimatorCallbacks, which ignores everything. Transition and speed
 * rules are tables of cases run by one parameterized test each, and the event tests share a
 * fixture. The step sizes matter: many expectations depend on which evaluation reaches a mark.
 */
#include "engine/animation/AnimatorPlayback.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Parameters are addressed by the hash of their name, so these spellings must match those in the
// JSON below.
const int SpeedId = AnimatorHash::FromName("Speed");
const int JumpId = AnimatorHash::FromName("Jump");
const int CrouchId = AnimatorHash::FromName("Crouch");
const int DeadId = AnimatorHash::FromName("Dead");
const int WeaponId = AnimatorHash::FromName("Weapon");

// The result is not const, so a test can still change a state's fields before or after handing the
// controller to a playback.
std::shared_ptr<AnimatorController> Controller(std::string_view document)
{
    return AnimatorControllerReader::Read(document, "Test");
}

// A hero's ground layer in miniature: locomotion on a float, a jump on a trigger, a crouch on a
// bool, weapons on an int, and death from any state.
std::shared_ptr<AnimatorController> GroundController()
{
    // No transition here gives a duration, and the tests rely on each being a cut that completes
    // within one evaluation. Idle comes first and is where playback starts. Its transitions are
    // listed with Walk ahead of Crouch, which the list-order case depends on.
    return Controller(R"({
      "parameters": [ { "name": "Speed", "type": "Float" }, { "name": "Jump", "type": "Trigger" },
                      { "name": "Crouch", "type": "Bool" }, { "name": "Dead", "type": "Bool" },
                      { "name": "Weapon", "type": "Int" } ],
      "layers": [ { "name": "Base",
        "anyState": [ { "to": "Die", "conditions": [ { "parameter": "Dead", "mode": "If" } ] } ],
        "states": [
          { "name": "Idle", "transitions": [
              { "to": "Walk", "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 0.1 } ] },
              { "to": "Crouch", "conditions": [ { "parameter": "Crouch", "mode": "If" } ] },
              { "to": "JumpUp", "conditions": [ { "parameter": "Jump", "mode": "If" } ] },
              { "to": "Aim", "conditions": [ { "parameter": "Weapon", "mode": "Equals", "threshold": 2 } ] } ] },
          { "name": "Walk", "transitions": [
              { "to": "Idle", "conditions": [ { "parameter": "Speed", "mode": "Less", "threshold": 0.1 } ] } ] },
          { "name": "Crouch", "transitions": [
              { "to": "Idle", "conditions": [ { "parameter": "Crouch", "mode": "IfNot" } ] } ] },
          { "name": "JumpUp", "length": 0.5, "loop": false, "transitions": [ { "to": "Land", "exitTime": 1 } ] },
          { "name": "Land", "length": 0.5, "loop": false, "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
          { "name": "Aim", "transitions": [
              { "to": "Idle", "conditions": [ { "parameter": "Weapon", "mode": "NotEqual", "threshold": 2 } ] } ] },
          { "name": "Die", "loop": false } ] } ] })");
}

// Writes what an evaluation passes through as readable lines.
class Recorder : public AnimatorCallbacks
{
public:
    // Callbacks carry indexes only, so the controller is needed to turn them into names. It is
    // held by reference and must outlive the recorder.
    explicit Recorder(const AnimatorController& controller) : controller(controller) {}

    void StateEntered(int layer, int state, const AnimatorStateInfo&) override
    {
        Write("enter", layer, state);
    }
    void StateUpdated(int layer, int state, const AnimatorStateInfo&) override
    {
        Write("update", layer, state);
    }
    void StateExited(int layer, int state, const AnimatorStateInfo&) override { Write("exit", layer, state); }
    void MachineEntered(int layer, int machine) override
    {
        lines.push_back("enter machine " + controller.layers[layer].machines[machine].fullPath);
    }
    void MachineExited(int layer, int machine) override
    {
        lines.push_back("exit machine " + controller.layers[layer].machines[machine].fullPath);
    }
    void EventPassed(int, const AnimatorStateEvent& event, const AnimatorStateInfo&) override
    {
        // The bare method name, without a prefix, is what lets the event tests pick these lines
        // out by their ending.
        lines.push_back(event.method);
    }

    std::vector<std::string> lines;

private:
    void Write(const char* what, int layer, int state)
    {
        lines.push_back(std::string(what) + " " + controller.layers[layer].states[state].name);
    }

    const AnimatorController& controller;
};

std::string CurrentName(const AnimatorPlayback& playback, int layer = 0)
{
    // During a fade this is still the source state, because the target becomes current only when
    // the transition finishes. Before the first evaluation the index is −1, which must not be used
    // to look up a name.
    int state = playback.GetCurrentState(layer);
    return state < 0 ? "none" : playback.GetController()->layers[layer].states[state].name;
}

struct TransitionCase
{
    const char* name;
    std::function<void(AnimatorParameters&)> set; // written before the first evaluation
    int evaluations;                              // of 0.125 s each
    const char* state;
};

// Each row catches a wrong rule: a threshold read the wrong way, list order ignored, any-state
// checked last, an exit time taken as seconds or ignored, an int read as a float.
const TransitionCase TransitionCases[] = {
    {"FloatAboveThreshold", [](auto& p) { p.SetFloat(SpeedId, 0.5f); }, 1, "Walk"},
    {"FloatAtThresholdStays", [](auto& p) { p.SetFloat(SpeedId, 0.1f); }, 3, "Idle"},
    {"FirstListedWins",
     [](auto& p) {
         // Both of Idle's first two transitions hold here, so only their order in the list
         // decides.
         p.SetFloat(SpeedId, 0.5f);
         p.SetBool(CrouchId, true);
     },
     1, "Walk"},
    {"BoolOnlyWhenSet", [](auto& p) { p.SetBool(CrouchId, true); }, 1, "Crouch"},
    {"AnyStateBeforeOwn",
     [](auto& p) {
         // Idle's own way to Walk holds as well. Reaching Die shows that the any-state list was
         // asked first.
         p.SetFloat(SpeedId, 0.5f);
         p.SetBool(DeadId, true);
     },
     1, "Die"},
    {"IntEquals", [](auto& p) { p.SetInteger(WeaponId, 2); }, 1, "Aim"},
    {"IntOtherValueStays", [](auto& p) { p.SetInteger(WeaponId, 3); }, 2, "Idle"},
    // The jump is entered in the first evaluation and needs four more to play its 0.5 s.
    {"ExitTimeNotYet", [](auto& p) { p.SetTrigger(JumpId); }, 4, "JumpUp"},
    {"ExitTimeReached", [](auto& p) { p.SetTrigger(JumpId); }, 5, "Land"},
    {"ChainedExitTimes", [](auto& p) { p.SetTrigger(JumpId); }, 9, "Idle"},
};

// Needs no set-up of its own; each test builds a fresh playback from its row.
class PlaybackTransitions : public testing::TestWithParam<TransitionCase>
{
};

TEST_P(PlaybackTransitions, FollowTheFirstTransitionThatHolds)
{
    AnimatorPlayback playback(GroundController());
    AnimatorCallbacks ignore;
    // Written before anything has run: the first evaluation enters Idle and can leave it again at
    // once, so one evaluation is enough for a plain condition.
    GetParam().set(playback.Parameters());

    // The jump is taken in evaluation 1, and 2 to 5 add 4 × 0.125 = 0.5 s, which is normalized
    // time 1 and leads to Land. Land needs 6 to 9 in the same way. A step of 0.125 is exact in
    // binary, so the sums meet the exit time without rounding error.
    for (int i = 0; i < GetParam().evaluations; ++i)
        playback.Evaluate(0.125f, 1.0f, ignore);

    EXPECT_EQ(CurrentName(playback), GetParam().state);
}

// The row's name becomes part of the test's name, so GoogleTest needs it unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Ground, PlaybackTransitions, testing::ValuesIn(TransitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorPlayback, TriggerIsConsumedOnlyByTheTransitionItFires)
{
    AnimatorPlayback playback(GroundController());
    AnimatorCallbacks ignore;
    playback.Parameters().SetFloat(SpeedId, 1.0f);
    playback.Evaluate(0.1f, 1.0f, ignore);
    ASSERT_EQ(CurrentName(playback), "Walk");

    // Walk has no use for the trigger: it waits, set, until a state that tests it comes.
    playback.Parameters().SetTrigger(JumpId);
    // Walk's only transition tests the speed, which is still 1, so nothing fires and nothing is
    // consumed.
    playback.Evaluate(0.1f, 1.0f, ignore);
    EXPECT_TRUE(playback.Parameters().GetBool(JumpId));

    playback.Parameters().SetFloat(SpeedId, 0.0f);
    // Two evaluations are needed because each starts at most one transition per layer: the first
    // goes from Walk to Idle, the second finds the waiting trigger and jumps.
    playback.Evaluate(0.1f, 1.0f, ignore);
    playback.Evaluate(0.1f, 1.0f, ignore);
    EXPECT_EQ(CurrentName(playback), "JumpUp");
    EXPECT_FALSE(playback.Parameters().GetBool(JumpId));

    // Two seconds, while JumpUp and Land together take one. A trigger left set would send Idle
    // into another jump within that time.
    for (int i = 0; i < 20; ++i)
        playback.Evaluate(0.1f, 1.0f, ignore);
    EXPECT_EQ(CurrentName(playback), "Idle") << "one trigger, one jump";
}

TEST(AnimatorPlayback, AnyStateOnAHeldBoolDoesNotRestartItsTarget)
{
    AnimatorPlayback playback(GroundController());
    Recorder recorder(*playback.GetController());
    playback.Parameters().SetBool(DeadId, true);

    // The first evaluation enters Die and the other three advance it by 0.1 each, giving 0.3.
    // Restarting it every time would record four entries and leave the time at 0.
    for (int i = 0; i < 4; ++i)
        playback.Evaluate(0.1f, 1.0f, recorder);

    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "enter Die"), 1);
    EXPECT_NEAR(playback.GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-5f);
}

// The expected time is evaluations × 0.1 × the three speeds. With state speed 2 and parameter 0.5,
// five evaluations give 5 × 0.1 × 2 × 0.5 = 0.5.
struct TimeCase
{
    const char* name;
    bool loop;
    float stateSpeed;
    float speedParameter; // the value of "Speed", which scales the state
    float playbackSpeed;
    int evaluations; // of 0.1 s each
    float normalizedTime;
};

// One loop is 1 s at speed 1.
const TimeCase TimeCases[] = {
    {"GrowsAcrossLoops", true, 1.0f, 1.0f, 1.0f, 23, 2.3f},
    {"GrowsPastTheEndWithoutLoop", false, 1.0f, 1.0f, 1.0f, 15, 1.5f},
    {"StateSpeed", true, 2.0f, 1.0f, 1.0f, 5, 1.0f},
    {"SpeedParameterMultiplies", true, 2.0f, 0.5f, 1.0f, 5, 0.5f},
    {"PlaybackSpeedMultiplies", true, 1.0f, 1.0f, 3.0f, 5, 1.5f},
    {"NegativePlaybackRunsBackward", true, 1.0f, 1.0f, -1.0f, 5, -0.5f},
    {"ZeroSpeedParameterHolds", true, 1.0f, 0.0f, 1.0f, 5, 0.0f},
};

class PlaybackTime : public testing::TestWithParam<TimeCase>
{
};

TEST_P(PlaybackTime, NormalizedTimeFollowsAllSpeeds)
{
    auto controller = Controller(R"({ "parameters": [ { "name": "Speed", "type": "Float" } ],
      "layers": [ { "states": [ { "name": "Run", "speedParameter": "Speed" } ] } ] })");
    // The playback shares this controller object instead of copying it, so speed and loop set here
    // apply to its run. It saves a separate JSON text for each row.
    AnimatorState& run = controller->layers[0].states[0];
    run.speed = GetParam().stateSpeed;
    run.loop = GetParam().loop;
    AnimatorPlayback playback(controller);
    AnimatorCallbacks ignore;
    playback.Parameters().SetFloat(SpeedId, GetParam().speedParameter);

    for (int i = 0; i < GetParam().evaluations; ++i)
        playback.Evaluate(0.1f, GetParam().playbackSpeed, ignore);

    // The time is a sum of float steps of 0.1, which binary cannot hold exactly, hence a
    // tolerance.
    EXPECT_NEAR(playback.GetCurrentStateInfo(0).normalizedTime, GetParam().normalizedTime, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlaybackTime, testing::ValuesIn(TimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorPlayback, ExitTimeBelowOneComesRoundEachLoop)
{
    auto controller = Controller(R"({ "parameters": [ { "name": "Crouch", "type": "Bool" } ],
      "layers": [ { "states": [
        { "name": "Walk", "transitions": [ { "to": "Crouch", "exitTime": 0.5,
            "conditions": [ { "parameter": "Crouch", "mode": "If" } ] } ] },
        { "name": "Crouch" } ] } ] })");
    AnimatorPlayback playback(controller);
    AnimatorCallbacks ignore;

    // The span ending at 0.5 is passed in the fourth step, while the bool is still false, so that
    // chance goes by.
    for (int i = 0; i < 6; ++i) // to 0.75: the bool comes after this loop's exit point
        playback.Evaluate(0.125f, 1.0f, ignore);
    playback.Parameters().SetBool(CrouchId, true);
    // The bool is true now and the time is already past 0.5, so a simple comparison with the exit
    // time would leave Walk straight away. Staying shows that the mark itself has to be passed.
    for (int i = 0; i < 5; ++i) // to 1.375
        playback.Evaluate(0.125f, 1.0f, ignore);
    EXPECT_EQ(CurrentName(playback), "Walk");

    // The span 1.375 to 1.5 ends exactly on loop 1's mark at 1 + 0.5, and the end of a span
    // counts.
    playback.Evaluate(0.125f, 1.0f, ignore); // reaches 1.5
    EXPECT_EQ(CurrentName(playback), "Crouch");
}

TEST(AnimatorPlayback, CallbackOrderAcrossAFadeAndACut)
{
    auto controller = Controller(R"({ "parameters": [ { "name": "Speed", "type": "Float" } ],
      "layers": [ { "states": [
        { "name": "Idle", "transitions": [ { "to": "Walk", "duration": 0.2,
            "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 0.5 } ] } ] },
        { "name": "Walk", "transitions": [ { "to": "Idle",
            "conditions": [ { "parameter": "Speed", "mode": "Less", "threshold": 0.5 } ] } ] } ] } ] })");
    AnimatorPlayback playback(controller);
    Recorder recorder(*controller);

    // The speed is still 0, so Idle is entered, advanced and updated with no transition starting.
    playback.Evaluate(0.1f, 1.0f, recorder);
    playback.Parameters().SetFloat(SpeedId, 1.0f);
    // Walk is entered after the advances of this evaluation, so only Idle gets an update.
    playback.Evaluate(0.1f, 1.0f, recorder); // the fade starts
    EXPECT_TRUE(playback.IsInTransition(0));
    playback.Evaluate(0.1f, 1.0f, recorder); // halfway
    EXPECT_NEAR(playback.GetTransitionProgress(0), 0.5f, 1e-5f);
    // The elapsed time reaches the duration of 0.2. Idle exits before the updates are sent, which
    // leaves Walk as the only state updated.
    playback.Evaluate(0.1f, 1.0f, recorder); // the fade ends
    playback.Parameters().SetFloat(SpeedId, 0.0f);
    // Walk is advanced once more, then left without a fade. Idle has just been entered and not yet
    // advanced, so no update is sent at all.
    playback.Evaluate(0.1f, 1.0f, recorder); // a cut back
    playback.Evaluate(0.1f, 1.0f, recorder);

    // Machine Base appears once, at the start. Both states lie inside it, so neither transition
    // enters or exits it.
    const std::vector<std::string> expected = {
        "enter machine Base", "enter Idle",  "update Idle", // the entry state plays from the first evaluation
        "enter Walk",         "update Idle",                // a fade enters its target at its start...
        "update Idle",        "update Walk",                // ...both play and update while it runs...
        "exit Idle",          "update Walk",                // ...and the source exits at its end
        "enter Idle",         "exit Walk", // a cut enters and exits at once, and neither updates then
        "update Idle",
    };
    EXPECT_EQ(recorder.lines, expected);
    EXPECT_FALSE(playback.IsInTransition(0));
}

TEST(AnimatorPlayback, RootMotionBlendsAcrossAFade)
{
    auto controller = Controller(R"({ "parameters": [ { "name": "Speed", "type": "Float" } ],
      "layers": [ { "states": [
        { "name": "Walk", "speed": 2, "rootVelocity": [0, 0, 1.5], "turnRate": 90, "transitions": [
            { "to": "Run", "duration": 0.4,
              "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 0.5 } ] } ] },
        { "name": "Run", "rootVelocity": [0, 0, 5] } ] } ] })");
    AnimatorPlayback playback(controller);
    AnimatorCallbacks ignore;

    playback.Evaluate(0.1f, 1.0f, ignore);
    EXPECT_NEAR(playback.GetRootMotion().localDeltaPosition.z, 0.3f, 1e-5f)
        << "velocity × state speed × delta";
    // The turn rate is scaled like the velocity: 90 × state speed 2 × 0.1 s = 18 degrees.
    EXPECT_NEAR(playback.GetRootMotion().deltaYaw, 18.0f, 1e-4f);

    playback.Parameters().SetFloat(SpeedId, 1.0f);
    // Root motion is worked out before a transition is chosen, so this evaluation still moves
    // purely as Walk does.
    playback.Evaluate(0.1f, 1.0f, ignore); // the fade starts, weight 0
    playback.Evaluate(0.1f, 1.0f, ignore); // weight 0.25
    // Walk moves at 1.5 × 2 = 3 and Run at 5. A quarter of the way between is 3.5, or 0.35 over
    // 0.1 s.
    EXPECT_NEAR(playback.GetRootMotion().localDeltaPosition.z, 0.1f * (3.0f + 0.25f * (5.0f - 3.0f)), 1e-5f);
    // Run gives no turn rate, so Walk's 18 degrees fade toward 0 and three quarters of them, 13.5,
    // are left.
    EXPECT_NEAR(playback.GetRootMotion().deltaYaw, 0.1f * 180.0f * 0.75f, 1e-4f);
}

// Holds one walking state with a step event at its start and one in its middle. Build must come
// before Run, since the recorder does not exist until then.
class PlaybackEvents : public testing::Test
{
protected:
    void Build(bool loop)
    {
        // The later event is listed first on purpose. The expected orders below come out only if
        // the events are put in order of time before playback walks them.
        auto controller = Controller(R"({ "layers": [ { "states": [ { "name": "Walk", "events": [
            { "time": 0.5, "method": "RightStep" }, { "time": 0, "method": "LeftStep" } ] } ] } ] })");
        controller->layers[0].states[0].loop = loop;
        // Replacing the whole playback also discards parameters and layer state, so the next Run
        // begins by entering Walk.
        playback = AnimatorPlayback(controller);
        recorder = std::make_unique<Recorder>(*controller);
        // The recorder holds only a reference, so the fixture keeps a shared owner of the
        // controller for the recorder's lifetime.
        this->controller = controller;
    }

    void Run(std::vector<float> deltas, float playbackSpeed = 1.0f)
    {
        for (float delta : deltas)
            playback.Evaluate(delta, playbackSpeed, *recorder);
    }

    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        // Drops the enter, update and machine lines that the recorder also writes; only the event
        // methods end in "Step".
        for (const std::string& line : recorder->lines)
            if (line.ends_with("Step"))
                events.push_back(line);
        return events;
    }

    std::shared_ptr<AnimatorController> controller;
    AnimatorPlayback playback;
    std::unique_ptr<Recorder> recorder;
};

TEST_F(PlaybackEvents, RaisedOncePerPassInPlaybackOrder)
{
    Build(true);
    // Time ends at 1.5 with the marks 0, 0.5, 1 and 1.5 passed. Each lies exactly on the edge
    // between two steps or at the last step's end, where a wrong rule would raise it twice or not
    // at all.
    Run({0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f});
    // The start is passed once, on entry; the end of a loop is the start of the next.
    EXPECT_EQ(Events(), (std::vector<std::string>{"LeftStep", "RightStep", "LeftStep", "RightStep"}));
}

TEST_F(PlaybackEvents, LongFrameRaisesEveryLoopItPassed)
{
    Build(true);
    // The first step raises the mark at 0. The second spans 0.1 to 2.3 and so passes 0.5, 1, 1.5
    // and 2 in one evaluation.
    Run({0.1f, 2.2f});
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"LeftStep", "RightStep", "LeftStep", "RightStep", "LeftStep"}));
}

TEST_F(PlaybackEvents, BackwardPlaybackRaisesThemInReverse)
{
    Build(true);
    // The zero step raises the event at the entry point without moving. Time then goes to −0.25,
    // −0.75 and −1.25, passing the middle mark at −0.5 and the start mark at −1.
    Run({0.0f, 0.25f, 0.5f, 0.5f}, -1.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"LeftStep", "RightStep", "LeftStep"}));
}

TEST_F(PlaybackEvents, StateThatDoesNotLoopRaisesThemOnce)
{
    Build(false);
    // Time runs to about 2. In a looping state the marks at 1 and 1.5 would have raised both
    // events again.
    Run({0.4f, 0.4f, 0.4f, 0.4f, 0.4f});
    EXPECT_EQ(Events(), (std::vector<std::string>{"LeftStep", "RightStep"}));
}

// A climbing machine inside the base layer: entered through its own entry state, with an
// any-state fall that holds only while the hero is inside it.
std::shared_ptr<AnimatorController> ClimbController()
{
    // The transition out of Grounded names the machine Climb, not a state in it, so the machine's
    // entry decides where it leads. That entry is Grab although Hang is listed first, which tells
    // the two apart.
    return Controller(R"({
      "parameters": [ { "name": "Climb", "type": "Bool" }, { "name": "Slip", "type": "Trigger" } ],
      "layers": [ { "name": "Base",
        "states": [
          { "name": "Grounded", "transitions": [ { "to": "Climb", "conditions": [ { "parameter": "Climb", "mode": "If" } ] } ] },
          { "name": "Fall", "transitions": [ { "to": "Grounded", "exitTime": 1 } ] } ],
        "machines": [ { "name": "Climb", "entry": "Grab",
          "anyState": [ { "to": "Fall", "conditions": [ { "parameter": "Slip", "mode": "If" } ] } ],
          "states": [
            { "name": "Hang", "transitions": [ { "to": "Grounded", "conditions": [ { "parameter": "Climb", "mode": "IfNot" } ] } ] },
            { "name": "Grab", "transitions": [ { "to": "Hang", "exitTime": 1 } ] } ] } ] } ] })");
}

TEST(AnimatorPlayback, SubMachineIsEnteredAtItsEntryAndLeftThroughItsParent)
{
    auto controller = ClimbController();
    AnimatorPlayback playback(controller);
    Recorder recorder(*controller);
    playback.Evaluate(0.25f, 1.0f, recorder);
    playback.Parameters().SetTrigger(AnimatorHash::FromName("Slip"));
    playback.Evaluate(0.25f, 1.0f, recorder);
    EXPECT_EQ(CurrentName(playback), "Grounded") << "the machine's any-state holds only inside it";
    // Nothing has consumed the trigger, so it is still set. Left that way, it would send the hero
    // to Fall as soon as the machine was entered.
    playback.Parameters().ResetTrigger(AnimatorHash::FromName("Slip"));

    playback.Parameters().SetBool(AnimatorHash::FromName("Climb"), true);
    playback.Evaluate(0.25f, 1.0f, recorder);
    EXPECT_TRUE(playback.GetCurrentStateInfo(0).IsName("Base.Climb.Grab"));
    // Grab leaves at exit time 1, which four steps of 0.25 reach exactly.
    for (int i = 0; i < 4; ++i)
        playback.Evaluate(0.25f, 1.0f, recorder);
    // IsName is tried here with the short name and above with the full path, and both have to
    // match.
    EXPECT_TRUE(playback.GetCurrentStateInfo(0).IsName("Hang"));

    playback.Parameters().SetBool(AnimatorHash::FromName("Climb"), false);
    // Hang leads to a state outside the machine, so this is where the machine's exit is reported.
    // Base contains both states and stays entered.
    playback.Evaluate(0.25f, 1.0f, recorder);

    const std::vector<std::string> machineLines = {"enter machine Base", "enter machine Base.Climb",
                                                   "exit machine Base.Climb"};
    std::vector<std::string> seen;
    // Keeps the machine lines alone, so the expected list does not depend on how many state
    // updates came between.
    for (const std::string& line : recorder.lines)
        if (line.find("machine") != std::string::npos)
            seen.push_back(line);
    EXPECT_EQ(seen, machineLines) << "moving between Grab and Hang stays inside the machine";
    EXPECT_EQ(CurrentName(playback), "Grounded");
}

TEST(AnimatorPlayback, AnyStateOfASubMachineHoldsInsideIt)
{
    auto controller = ClimbController();
    AnimatorPlayback playback(controller);
    AnimatorCallbacks ignore;
    playback.Parameters().SetBool(AnimatorHash::FromName("Climb"), true);
    // The bool was set before the first evaluation, so Grounded is entered and left for Grab in
    // the same call.
    playback.Evaluate(0.1f, 1.0f, ignore);
    ASSERT_EQ(CurrentName(playback), "Grab");

    playback.Parameters().SetTrigger(AnimatorHash::FromName("Slip"));
    // Grab has played only 0.1 of its length, so its own exit time cannot be what ends it; the
    // move must come from the machine's any-state list.
    playback.Evaluate(0.1f, 1.0f, ignore);

    EXPECT_EQ(CurrentName(playback), "Fall");
    EXPECT_FALSE(playback.Parameters().GetBool(AnimatorHash::FromName("Slip")));
}

TEST(AnimatorPlayback, DampedFloatKeepsItsVelocityBetweenCalls)
{
    AnimatorPlayback playback(GroundController());
    AnimatorParameters& parameters = playback.Parameters();

    // Critically damped toward 1 over 0.1 s with 0.1 s frames: the worked values of the spring.
    parameters.SetFloat(SpeedId, 1.0f, 0.1f, 0.1f);
    EXPECT_NEAR(parameters.GetFloat(SpeedId), 0.5588235f, 1e-5f);
    // Starting from rest again, this call would close the same share of the gap as the first and
    // give about 0.8054. The higher value comes from the velocity kept per parameter.
    parameters.SetFloat(SpeedId, 1.0f, 0.1f, 0.1f);
    EXPECT_NEAR(parameters.GetFloat(SpeedId), 0.8918685f, 1e-5f)
        << "the velocity of the first call carries over";

    // A plain write stops the spring: damping from there starts at rest again.
    parameters.SetFloat(SpeedId, 0.5f);
    parameters.SetFloat(SpeedId, 1.0f, 0.1f, 0.1f);
    // From rest the first call left 3 / 6.8 of a gap of 1. The gap is now 0.5, so half of that,
    // 1.5 / 6.8, is left and the value is about 0.779. A velocity carried over the plain write
    // would change it.
    EXPECT_NEAR(parameters.GetFloat(SpeedId), 1.0f - 1.5f / 6.8f, 1e-5f);
}

TEST(AnimatorPlayback, BadParameterWritesAreLoggedOnceAndIgnored)
{
    AnimatorPlayback playback(GroundController());
    playback.Parameters().SetOwnerName("Pedestrian");
    LogCapture log;

    for (int i = 0; i < 3; ++i)
    {
        // The two writes fail in different ways: "Sped" is no parameter of this controller, while
        // "Jump" is one but a trigger. Repeating both three times must still give one error for
        // each.
        playback.Parameters().SetFloat(AnimatorHash::FromName("Sped"), 1.0f);
        playback.Parameters().SetFloat(JumpId, 1.0f);
    }

    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Pedestrian'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Jump'"));
    EXPECT_FALSE(playback.Parameters().GetBool(JumpId)) << "a float write must not set a trigger";
}

TEST(AnimatorPlayback, ResetAskedForDuringAnEvaluationWaitsForItsEnd)
{
    class ResetOnEnter : public AnimatorCallbacks
    {
    public:
        // Takes the playback by reference so that it can call back into the very object that is
        // evaluating it.
        explicit ResetOnEnter(AnimatorPlayback& playback) : playback(playback) {}
        void StateEntered(int, int state, const AnimatorStateInfo&) override
        {
            // State 1 is Walk, the second in the list. Idle, state 0, must not ask for a reset, or
            // the last evaluation below would end with another one.
            if (state == 1)
                playback.Reset();
        }
        AnimatorPlayback& playback;
    };
    AnimatorPlayback playback(GroundController());
    ResetOnEnter callbacks(playback);
    playback.Parameters().SetFloat(SpeedId, 1.0f);

    // Idle is entered and cut to Walk in this one call, and the reset is asked for halfway through
    // that cut. The transition still finishes on intact slots before the reset is applied.
    playback.Evaluate(0.1f, 1.0f, callbacks);

    EXPECT_EQ(playback.GetCurrentState(0), -1) << "back before the entry state, to enter it afresh";
    EXPECT_EQ(playback.Parameters().GetFloat(SpeedId), 0.0f);
    // The speed is back at its default of 0, so Idle's way to Walk does not hold and playback
    // stays in Idle.
    playback.Evaluate(0.1f, 1.0f, callbacks);
    EXPECT_EQ(CurrentName(playback), "Idle");
}
} // namespace
