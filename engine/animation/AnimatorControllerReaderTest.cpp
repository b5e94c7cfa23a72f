/*
 * Tests the controller reader through its public Read and Load, together with the linking and
 * playback behind them. One full document checks that values arrive where they belong; a table of
 * broken documents checks the logged error and the fallback for each mistake; the last two tests
 * cover extreme nesting and a missing file. Tests that expect an error create their LogCapture
 * before the read, so that it is there when the message is logged.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Uses values that differ from the defaults wherever it checks a plain field, so a field the
// reader forgot would show up as a failure.
TEST(AnimatorControllerReader, ReadsEveryPartOfADocument)
{
    auto controller = AnimatorControllerReader::Read(R"({
      "name": "Shooter",
      "parameters": [ { "name": "ShootSpeed", "type": "Float", "default": 1.5 },
                      { "name": "Melee", "type": "Int", "default": -2 },
                      { "name": "Aim", "type": "Bool", "default": true },
                      { "name": "Fire", "type": "Trigger" } ],
      "layers": [
        { "name": "Base", "entry": "Combat",
          "states": [ { "name": "Idle", "tag": "Calm", "length": 2, "speed": 0.5, "loop": false,
                        "rootVelocity": [0.5, 0, 1.25], "turnRate": 45, "pose": "Crouch",
                        "events": [ { "time": 0.75, "method": "Smash", "argument": "left" } ],
                        "transitions": [ { "to": "Combat.Shoot", "exitTime": 0.9, "duration": 0.25,
                                           "offset": 0.1 } ] } ],
          "machines": [ { "name": "Combat", "entry": "Shoot",
                          "behaviours": [ { "type": "Counter" } ],
                          "states": [ { "name": "Shoot", "speedParameter": "ShootSpeed",
                                        "behaviours": [ { "type": "ShootingAssistant",
                                                          "fields": { "delay": 0.2 } } ] } ] } ] },
        { "weight": 0.5, "states": [ { "name": "Upper" } ] } ] })",
                                                     "shooter.json");

    // The document's own name wins over "shooter.json", the name passed to Read.
    EXPECT_EQ(controller->name, "Shooter");
    ASSERT_EQ(controller->parameters.size(), 4u);
    EXPECT_EQ(controller->parameters[0].defaultValue.floatValue, 1.5f);
    EXPECT_EQ(controller->parameters[1].defaultValue.intValue, -2);
    EXPECT_TRUE(controller->parameters[2].defaultValue.boolValue);
    EXPECT_EQ(controller->parameters[3].type, AnimatorParameterType::Trigger);

    ASSERT_EQ(controller->layers.size(), 2u);
    const AnimatorLayer& base = controller->layers[0];
    // Idle comes from the root and Shoot from the nested Combat machine: both land in the layer's
    // single list, the root's states first.
    ASSERT_EQ(base.states.size(), 2u);
    const AnimatorState& idle = base.states[0];
    // The reader fills only `tag`; the hash comes from Link, so this also shows that Read returns
    // a linked controller.
    EXPECT_EQ(idle.tagHash, AnimatorHash::FromName("Calm"));
    EXPECT_EQ(idle.length, 2.0f);
    EXPECT_EQ(idle.speed, 0.5f);
    EXPECT_FALSE(idle.loop);
    EXPECT_EQ(idle.rootVelocity, Vector3(0.5f, 0.0f, 1.25f));
    EXPECT_EQ(idle.turnRate, 45.0f);
    EXPECT_EQ(idle.pose, StandInPose::Crouch);
    ASSERT_EQ(idle.events.size(), 1u);
    EXPECT_EQ(idle.events[0].normalizedTime, 0.75f);
    EXPECT_EQ(idle.events[0].method, "Smash");
    // std::get throws if the argument holds another type, so this checks the kind as well as the
    // text.
    EXPECT_EQ(std::get<std::string>(idle.events[0].argument), "left");

    ASSERT_EQ(idle.transitions.size(), 1u);
    const AnimatorTransition& toShoot = idle.transitions[0];
    // Idle is state 0 and Shoot state 1. The document says "Combat.Shoot", without the layer's
    // name in front.
    EXPECT_EQ(toShoot.target, 1) << "a path below the layer";
    EXPECT_TRUE(toShoot.hasExitTime);
    // EXPECT_EQ compares floats exactly, so the parsed 0.9 has to be narrowed to the same float as
    // the literal.
    EXPECT_EQ(toShoot.exitTime, 0.9f);
    EXPECT_EQ(toShoot.duration, 0.25f);
    EXPECT_EQ(toShoot.offset, 0.1f);

    const AnimatorState& shoot = base.states[1];
    EXPECT_EQ(shoot.fullPath, "Base.Combat.Shoot");
    // Index 0 is ShootSpeed, the first parameter in the document.
    EXPECT_EQ(shoot.speedParameter, 0);
    ASSERT_EQ(shoot.behaviours.size(), 1u);
    EXPECT_EQ(shoot.behaviours[0].type, "ShootingAssistant");
    // Compared as a double: behaviour fields keep the JSON number as it was parsed, and 0.2
    // narrowed to a float would not be equal.
    EXPECT_EQ(shoot.behaviours[0].fields.Find("delay")->GetNumber(), 0.2);
    // Machine 0 is the root, so the first nested machine, Combat, is 1.
    EXPECT_EQ(base.machines[1].behaviours[0].type, "Counter");
    EXPECT_EQ(base.machines[0].entryState, 1) << "the root enters the machine, which enters Shoot";

    // The second layer has no name in the document and gets one from its index.
    EXPECT_EQ(controller->layers[1].name, "Layer1");
    EXPECT_EQ(controller->layers[1].weight, 0.5f);
}

// One row of the table: a broken document, the error it must log and the state it must leave
// behind.
struct BrokenCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    const char* document;
    const char* logged; // a fragment of the error
    // Runs on the controller after Link, so it sees repairs made there too: a dropped transition,
    // or the length 0 replaced by 1.
    std::function<void(const AnimatorController&)> check;
};

// Each row is a mistake an author makes; the check is the safe reading that keeps the game going.
const BrokenCase BrokenCases[] = {
    {"NotJson", "{ \"layers\": [", "using an empty controller",
     [](const auto& c) { EXPECT_TRUE(c.layers.empty()); }},
    {"NotAnObject", "[1, 2]", "the document is not an object",
     [](const auto& c) { EXPECT_TRUE(c.layers.empty()); }},
    {"UnknownParameterType", R"({ "parameters": [ { "name": "Speed", "type": "Double" } ] })",
     "'Double' is no known name, using Float",
     [](const auto& c) { EXPECT_EQ(c.parameters[0].type, AnimatorParameterType::Float); }},
    {"DuplicateParameter",
     R"({ "parameters": [ { "name": "Speed", "type": "Int" }, { "name": "Speed", "type": "Float" } ] })",
     "clashes with 'Speed'", [](const auto& c) { EXPECT_EQ(c.parameters.size(), 1u); }},
    {"LengthOfWrongKind", R"({ "layers": [ { "states": [ { "name": "Idle", "length": "long" } ] } ] })",
     "'length' of state 'Idle'", [](const auto& c) { EXPECT_EQ(c.layers[0].states[0].length, 1.0f); }},
    {"ZeroLength", R"({ "layers": [ { "states": [ { "name": "Idle", "length": 0 } ] } ] })",
     "has length 0, using 1 s", [](const auto& c) { EXPECT_EQ(c.layers[0].states[0].length, 1.0f); }},
    {"RootVelocityNotThreeNumbers",
     R"({ "layers": [ { "states": [ { "name": "Walk", "rootVelocity": [0, 1] } ] } ] })",
     "not an array of three numbers",
     [](const auto& c) { EXPECT_EQ(c.layers[0].states[0].rootVelocity, Vector3()); }},
    {"UnknownTarget",
     R"({ "layers": [ { "states": [ { "name": "Idle", "transitions": [ { "to": "Nowhere" } ] } ] } ] })",
     "names no state 'Nowhere', dropping it",
     [](const auto& c) { EXPECT_TRUE(c.layers[0].states[0].transitions.empty()); }},
    {"UnknownConditionParameter",
     R"({ "layers": [ { "states": [ { "name": "Idle", "transitions": [ { "to": "Idle",
          "conditions": [ { "parameter": "Sped", "mode": "If" } ] } ] } ] } ] })",
     "unknown parameter 'Sped', dropping the transition",
     [](const auto& c) { EXPECT_TRUE(c.layers[0].states[0].transitions.empty()); }},
    {"ModeOfAnotherKind",
     R"({ "parameters": [ { "name": "Crouch", "type": "Bool" } ],
          "layers": [ { "states": [ { "name": "Idle", "transitions": [ { "to": "Idle",
          "conditions": [ { "parameter": "Crouch", "mode": "Greater", "threshold": 0.5 } ] } ] } ] } ] })",
     "with a mode its type has not",
     [](const auto& c) { EXPECT_TRUE(c.layers[0].states[0].transitions.empty()); }},
    {"SpeedParameterNotAFloat",
     R"({ "parameters": [ { "name": "Fast", "type": "Bool" } ],
          "layers": [ { "states": [ { "name": "Run", "speedParameter": "Fast" } ] } ] })",
     "is not a float", [](const auto& c) { EXPECT_EQ(c.layers[0].states[0].speedParameter, -1); }},
    {"MissingEntry", R"({ "layers": [ { "entry": "Nope", "states": [ { "name": "Idle" } ] } ] })",
     "has no entry state 'Nope'", [](const auto& c) { EXPECT_EQ(c.layers[0].machines[0].entryState, 0); }},
    {"IntDefaultBeyondAnInt", R"({ "parameters": [ { "name": "P", "type": "Int", "default": 3e9 } ] })",
     "'default' of a parameter is 3e+09, beyond the range of a whole number; using 0",
     [](const auto& c) { EXPECT_EQ(c.parameters[0].defaultValue.intValue, 0); }},
    {"IntDefaultNaN", R"({ "parameters": [ { "name": "P", "type": "Int", "default": NaN } ] })",
     "'default' of a parameter is nan",
     [](const auto& c) { EXPECT_EQ(c.parameters[0].defaultValue.intValue, 0); }},
    {"StateNotAnObject", R"({ "layers": [ { "states": [ 7, { "name": "Idle" } ] } ] })", "is not an object",
     [](const auto& c) { EXPECT_EQ(c.layers[0].states.size(), 1u); }},
};

class BrokenDocuments : public testing::TestWithParam<BrokenCase>
{
};

// Each row has to pass three stages: the error is logged, the fallback is the expected one, and
// the repaired controller can be evaluated.
TEST_P(BrokenDocuments, AreLoggedAndReadSafely)
{
    LogCapture log;

    auto controller = AnimatorControllerReader::Read(GetParam().document, "broken.json");

    // On failure this prints the first captured message, or nothing if the log stayed empty, which
    // tells a changed wording from a missing error.
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged))
        << (log.Entries().empty() ? "" : log.Entries()[0].text);
    // No document in the table has a "name" of its own, so the controller is still called
    // "broken.json" while it is being linked and the errors can be traced to it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json"));
    GetParam().check(*controller);
    // Also covers controllers without layers, as in the NotJson row. There is no expectation on
    // the outcome: getting through Evaluate is the check.
    AnimatorPlayback playback(controller);
    AnimatorCallbacks ignore;
    playback.Evaluate(0.1f, 1.0f, ignore); // and it plays
}

// Names each case after its row, so a failure reads ".../ZeroLength" and not ".../5", and
// inserting a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Mistakes, BrokenDocuments, testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards both the depth limit and the work list in the reader. JsonReader has to cope with this
// depth as well: a parse error would give a controller without layers and another message.
TEST(AnimatorControllerReader, DeeplyNestedMachinesAreCutOff)
{
    // Left open inside the root's "machines" array. The first loop opens one machine per level,
    // the second closes them, and the last piece closes the array, the layer, the list of layers
    // and the document.
    std::string document = R"({ "layers": [ { "states": [ { "name": "Top" } ], "machines": [)";
    const int depth = 5000;
    for (int i = 0; i < depth; ++i)
        document += R"({ "name": "M", "states": [ { "name": "S" } ], "machines": [)";
    for (int i = 0; i < depth; ++i)
        document += "] }";
    document += "] } ] }";
    LogCapture log;

    auto controller = AnimatorControllerReader::Read(document, "deep.json");

    EXPECT_TRUE(log.Contains(LogLevel::Error, "nest deeper than"));
    // 17 is the root at depth 0 plus one machine at each depth from 1 to 16. A lower limit in the
    // reader would still pass.
    EXPECT_LE(controller->layers[0].machines.size(), 17u);
    // Cutting the deep machines must not cost the layer its own states; the root is read first, so
    // Top is state 0.
    EXPECT_EQ(controller->layers[0].FindState("Top"), 0);
}

TEST(AnimatorControllerReader, MissingFileGivesAnEmptyController)
{
    LogCapture log;

    // Load reports the failure through the log and still returns a controller, which is why the
    // pointer is used below without a null check.
    auto controller = AnimatorControllerReader::Load("/nonexistent/Nobody.json");

    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    EXPECT_TRUE(controller->layers.empty());
}
} // namespace
