/*
 * Checks the configuration stores in a headless scene: how a mode switch blends, what getters and
 * setters do with absent names, how documents change the built-in tables, and which modes and keys
 * each built-in type holds. Two small stores defined here keep the expected numbers independent of
 * the game's own tables. The ConfigTest fixture makes a store, optionally loads a document into
 * it, and moves time on only through runner.Step. The table tests run one body over a list of
 * cases, each with a factory for its type.
 */
#include "game/camera/Config.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/camera/AircraftConfig.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/CarConfig.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/ConfigTableBuilder.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/EmptyConfig.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/RangeParam.h"
#include "game/camera/SelectionParam.h"
#include "game/camera/SharkConfig.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/camera/ThirdPersonConfigBIG.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The path starts at the source directory macro, so the fixtures are not looked up from the
// working directory.
std::string Fixture(const char* name)
{
    return CameraUtils::IO::ReadTextFile(std::string(HEROCITY_SOURCE_DIR) + "/game/camera/testdata/" + name)
        .value();
}

// Every kind in two modes: "Default" and "Aim".
class KindsConfig : public Config
{
protected:
    void BuildTables() override
    {
        // The loop variable is a std::string, not a const char*, so the comparison with "Aim"
        // below compares text and not pointers.
        for (const std::string mode : {"Default", "Aim"})
        {
            const bool aim = mode == "Aim";
            ModeTable& table = AddTable(mode);
            ConfigTableBuilder::Range(table, "FOV", aim ? 40.0f : 60.0f, 20.0f, 100.0f);
            ConfigTableBuilder::Bool(table, "Orthographic", aim);
            ConfigTableBuilder::String(table, "Tag", aim ? "Aiming" : "Walking");
            // Both modes list the same choices and differ only in the index: 0 is "Simple", 2 is
            // "Volumetric".
            ConfigTableBuilder::Selection(table, "Algorithm", aim ? 2 : 0,
                                          {"Simple", "Spherical", "Volumetric"});
            ConfigTableBuilder::Vector3(table, "TargetOffset",
                                        aim ? Vector3(1.0f, 2.0f, 3.0f) : Vector3::Zero);
        }
    }
};

// The worked example of the document form: one mode, a range and a bool.
class ExampleConfig : public Config
{
protected:
    void BuildTables() override
    {
        ModeTable& table = AddTable("Default");
        ConfigTableBuilder::Range(table, "FOV", 60.0f, 20.0f, 100.0f);
        ConfigTableBuilder::Bool(table, "Orthographic", false);
    }
};
} // namespace

class ConfigTest : public testing::Test
{
protected:
    // Without a document the store keeps its built-in tables. Each call creates a new object, so
    // one test can hold two independent stores. The reference points into the runner's scene and
    // must not outlive the fixture.
    template <typename T> T& Make(std::optional<std::string> document = std::nullopt)
    {
        T& config = runner.GetScene().CreateGameObject("Config").AddComponent<T>();
        if (document)
        {
            // The text has to be in place before LoadDefault, which is the call that applies it.
            config.SetResourceAsset(document);
            config.LoadDefault();
        }
        return config;
    }

    // Googletest builds a new fixture for each test, so neither scene nor clock carries over.
    HeadlessRunner runner;
};

// Transition 0.25 s: at 0.125 s of store clock t = 0.5 and a range weighs the new value 0.625;
// the kinds that take the new value have it at once.
TEST_F(ConfigTest, HalfWayToAimBlendsRangesAndSwitchesTheRest)
{
    KindsConfig& config = Make<KindsConfig>();
    ASSERT_TRUE(config.SetCameraMode("Aim"));
    runner.Step(0.125f);

    // From 60 to 40 at weight 0.625: 60 * 0.375 + 40 * 0.625 = 22.5 + 25 = 47.5.
    EXPECT_NEAR(config.GetFloat("FOV"), 47.5f, 1e-4f);
    EXPECT_NEAR(config.GetVector3("TargetOffset").z, 3.0f * 0.625f, 1e-5f);
    EXPECT_TRUE(config.GetBool("Orthographic"));
    EXPECT_EQ(*config.GetString("Tag"), "Aiming");
    EXPECT_EQ(*config.GetSelection("Algorithm"), "Volumetric");
    // The working copy must carry the index too, not just give the right text through the getter.
    const auto& working = config.GetWorkingCopy();
    EXPECT_EQ(ParamAs<SelectionParam>(**working.Find("Algorithm")).index, 2);
}

TEST_F(ConfigTest, SwitchingBackHalfWayStartsFromTheBlendedValues)
{
    KindsConfig& config = Make<KindsConfig>();
    config.SetCameraMode("Aim");
    runner.Step(0.125f); // FOV 47.5
    ASSERT_TRUE(config.SetCameraMode("Default"));
    runner.Step(0.125f);
    // The second blend starts at 47.5, giving 17.8125 + 37.5 = 55.3125. Starting from the full
    // "Aim" value of 40 would give 52.5, so the two cases cannot be confused.
    EXPECT_NEAR(config.GetFloat("FOV"), 47.5f * 0.375f + 60.0f * 0.625f, 1e-4f);
    // Together with the step before, 0.325 s have passed since the switch, more than the 0.25 s it
    // takes, so the blend has arrived.
    runner.Step(0.2f);
    EXPECT_NEAR(config.GetFloat("FOV"), 60.0f, 1e-5f);
}

TEST_F(ConfigTest, SelectingTheCurrentOrAMissingModeChangesNothing)
{
    KindsConfig& config = Make<KindsConfig>();
    config.SetCameraMode("Aim");
    runner.Step(0.1f);
    // Both refusals return false: "Aim" is already current, and "Aiming" is no mode, since names
    // must match in full.
    EXPECT_FALSE(config.SetCameraMode("Aim"));
    EXPECT_FALSE(config.SetCameraMode("Aiming"));
    // 0.1 s of 0.25 s is 0.4; a restarted clock would read 0.
    EXPECT_NEAR(config.GetTransitionTime("Aim"), 0.4f, 1e-5f) << "the clock did not restart";
}

TEST_F(ConfigTest, GettersOfAModeGiveTheirDefaultsAndLookupsThrow)
{
    KindsConfig& config = Make<KindsConfig>();
    // With a mode given, a missing mode or key yields a fallback: -1 for numbers, zero for
    // vectors, false for bools and null for strings and selections. Callers that dereference the
    // last two must check them first.
    EXPECT_EQ(config.GetFloat("Sprint", "FOV"), -1.0f);
    EXPECT_EQ(config.GetFloatMin("Sprint", "FOV"), -1.0f);
    EXPECT_EQ(config.GetVector3("Aim", "Nothing"), Vector3::Zero);
    EXPECT_FALSE(config.GetBool("Sprint", "Orthographic"));
    EXPECT_EQ(config.GetString("Aim", "Nothing"), nullptr);
    EXPECT_EQ(config.GetSelection("Sprint", "Algorithm"), nullptr);
    // Without a mode, a missing key throws instead of giving a fallback.
    EXPECT_THROW(config.GetFloat("Nothing"), std::out_of_range);
    // "FOV" exists but is a range, so asking for the wrong kind is told apart from a missing key
    // by the exception's type.
    EXPECT_THROW(config.GetVector2("FOV"), std::invalid_argument);
    EXPECT_THROW(config.GetTransitionTime("Sprint"), std::out_of_range);
}

TEST_F(ConfigTest, SelectionsTakeAChoiceByNameOnlyWhenItIsOne)
{
    KindsConfig& config = Make<KindsConfig>();
    // No step runs between these edits and the reads, so an edited selection of the current mode
    // shows at once, while an edited range waits for the next step.
    config.SetSelection("Default", "Algorithm", std::string("Spherical"));
    EXPECT_EQ(*config.GetSelection("Algorithm"), "Spherical");
    // An unknown name is ignored and the earlier choice stays.
    config.SetSelection("Default", "Algorithm", std::string("Cone"));
    EXPECT_EQ(*config.GetSelection("Algorithm"), "Spherical");
    // An index, unlike a name, is stored even when it is past the three choices; the getter then
    // returns null.
    config.SetSelection("Default", "Algorithm", 7);
    EXPECT_EQ(config.GetSelection("Algorithm"), nullptr) << "no choice at 7";
}

// Once the blend has arrived it keeps tracking the table, so an edit shows in the next step.
TEST_F(ConfigTest, AnEditOfTheCurrentModeShowsInTheNextStep)
{
    KindsConfig& config = Make<KindsConfig>();
    // Longer than the 0.25 s transition, so the edit below meets a blend that has already arrived.
    runner.Step(0.3f);
    config.SetFloat("Default", "FOV", 75.0f);
    // The getter without a mode reads the blended value, which only a step refreshes, so it still
    // shows 60 here.
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
    runner.Step(0.02f);
    EXPECT_EQ(config.GetFloat("FOV"), 75.0f);
}

TEST_F(ConfigTest, ADocumentOfTransitionsOnlyChangesOnlyTheTimes)
{
    // An untouched store gives the number of modes to compare with, so the test need not repeat
    // it.
    KindsConfig& plain = Make<KindsConfig>();
    KindsConfig& config = Make<KindsConfig>(Fixture("TransitionsOnly.json"));
    // The null check turns a missing entry into 0, which fails the comparison instead of
    // dereferencing null.
    EXPECT_EQ(config.GetTransitions().Find("Aim") ? *config.GetTransitions().Find("Aim") : 0.0f, 1.0f);
    EXPECT_EQ(*config.GetTransitions().Find("Default"), 0.5f);
    EXPECT_EQ(config.GetParams().Size(), plain.GetParams().Size());
    EXPECT_EQ(config.GetFloat("Aim", "FOV"), 40.0f);
}

TEST_F(ConfigTest, TheWorkedExampleIsWrittenByteForByteAndReadBack)
{
    // The process id keeps test runs that share the temporary directory from overwriting each
    // other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("camera-config-" + std::to_string(getpid()) + ".json"))
            .string();
    ExampleConfig& config = Make<ExampleConfig>();
    config.Serialize(path);
    const std::string written = CameraUtils::IO::ReadTextFile(path).value();
    // Removed before the comparisons, so a failed expectation leaves no file behind.
    std::filesystem::remove(path);
    // Comparing the whole text also pins key order, number format and spacing, which a comparison
    // of parsed values would let through.
    EXPECT_EQ(written, Fixture("WorkedExample.json"));

    ExampleConfig& reread = Make<ExampleConfig>(written);
    EXPECT_EQ(reread.GetFloat("FOV"), 60.0f);
    EXPECT_EQ(reread.GetFloatMax("Default", "FOV"), 100.0f);
}

TEST_F(ConfigTest, TwoModesWriteTheirTransitionsAndReadBackTheSame)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("camera-config-two-" + std::to_string(getpid()) + ".json"))
            .string();
    KindsConfig& config = Make<KindsConfig>();
    // 33.5 differs from the built-in 40, so finding it in the reread store proves that it came
    // from the document. It has an exact binary form, which allows the exact comparison below.
    config.SetFloat("Aim", "FOV", 33.5f);
    config.Serialize(path);
    const std::string written = CameraUtils::IO::ReadTextFile(path).value();
    std::filesystem::remove(path);
    // Modes are written in table order, "Default" before "Aim", with the type entry after them.
    EXPECT_NE(written.find("\"Transitions\":{\"Default\":0.25,\"Aim\":0.25,\"$type\":"), std::string::npos);
    KindsConfig& reread = Make<KindsConfig>(written);
    EXPECT_EQ(reread.GetFloat("Aim", "FOV"), 33.5f);
    EXPECT_EQ(*reread.GetSelection("Aim", "Algorithm"), "Volumetric");
}

// A document mode with no transition time would otherwise fail every step once selected.
TEST_F(ConfigTest, ADocumentModeWithoutATimeBlendsOverAQuarterSecond)
{
    // The capture must exist before the store is made, because loading the document is what logs.
    LogCapture log;
    ThirdPersonConfig& config = Make<ThirdPersonConfig>(Fixture("NewModeFoo.json"));
    ASSERT_TRUE(config.SetCameraMode("Foo"));
    runner.Step(0.125f);
    // From the 60 of "Default" to the 90 of "Foo": 22.5 + 56.25 = 78.75.
    EXPECT_NEAR(config.GetFloat("FOV"), 60.0f * 0.375f + 90.0f * 0.625f, 1e-4f);
    EXPECT_EQ(config.GetFloat("Foo", "Distance"), 2.0f) << "completed from Default";
    // Missing keys are worth a warning but no error, since the mode stays usable once completed.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Foo' lacks keys"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConfigTest, AMalformedParameterIsLoggedByModeAndKeyAndSkipped)
{
    LogCapture log;
    ThirdPersonConfig& config = Make<ThirdPersonConfig>(Fixture("MalformedAim.json"));
    // One error for each malformed key; reading goes on after the first.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("mode 'Aim', key 'FOV'"));
    EXPECT_TRUE(log.Contains("mode 'Aim', key 'Distance'"));
    // A skipped key keeps its built-in value.
    EXPECT_EQ(config.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_EQ(config.GetFloat("Aim", "Spring"), 0.5f) << "the good key of the same mode is read";
    config.SetCameraMode("Aim");
    // Blending into the mode afterwards shows that the skipped "Distance" still has a usable
    // parameter.
    runner.Step(0.5f);
    EXPECT_EQ(config.GetFloat("Distance"), 2.0f);
}

TEST_F(ConfigTest, TextThatIsNoDocumentLeavesTheTables)
{
    LogCapture log;
    // The array and the object are never closed, so parsing fails as a whole: one error, and no
    // table is touched.
    ThirdPersonConfig& config = Make<ThirdPersonConfig>(std::string("{\"Default\": [1, 2"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);
}

// The store of the current mode steps itself and is stepped by its mode: its transition runs at
// twice the frame time. The collision's store, stepped only by itself, at the frame time.
TEST(ConfigClockTest, TheCurrentModesStoreAdvancesTwicePerFrameTheCollisionsOnce)
{
    HeadlessRunner runner;
    CameraRig rig(runner);
    rig.Start();
    // Lets the rig run a frame in its starting modes before either store is switched.
    runner.Step(0.02f);
    Config& onFoot = *rig.thirdPerson->Configuration();
    Config& collision = *rig.collision->Configuration();
    onFoot.SetCameraMode("Aim");
    collision.SetCameraMode("Transformer");
    // A quarter of the 0.25 s transition: stepped once a store reads 0.25, stepped twice 0.5.
    // Neither reaches the end, so the two rates stay distinguishable.
    runner.Step(0.0625f);
    EXPECT_NEAR(onFoot.GetTransitionTime("Aim"), 0.5f, 1e-5f);
    EXPECT_NEAR(collision.GetTransitionTime("Transformer"), 0.25f, 1e-5f);
}

// What one built-in type is expected to hold. The modes are compared in full and in order, the
// keys as the leading part of each mode's table.
struct TableCase
{
    const char* name;
    // Hides the concrete type behind Config, so that one test body serves all the cases.
    std::function<Config&(GameObject&)> make;
    std::vector<std::string> modes;
    std::vector<std::string> keys; // the first mode's, in order
};

// This list and the next must stay above TableCases: globals in one source file are initialised in
// order of definition, and the cases copy these vectors.
const std::vector<std::string> FollowSet = {
    "FOV",           "Distance",     "RotationSpeedX", "RotationSpeedY", "RotationYMax",
    "RotationYMin",  "TargetOffset", "FollowCoef",     "Spring",         "DefaultYRotation",
    "AutoYRotation", "DeadZone",     "Orthographic"};
// The follow set without "DefaultYRotation", with the seven vehicle keys placed before the closing
// "Orthographic": 19 keys in all.
const std::vector<std::string> FlySet = {"FOV",
                                         "Distance",
                                         "RotationSpeedX",
                                         "RotationSpeedY",
                                         "RotationYMax",
                                         "RotationYMin",
                                         "TargetOffset",
                                         "FollowCoef",
                                         "Spring",
                                         "AutoYRotation",
                                         "DeadZone",
                                         "WhenRotateSpeed",
                                         "SpeedRollback",
                                         "AutoResetTimeout",
                                         "AutoTurnMinSpeed",
                                         "AutoTurnMaxSpeed",
                                         "AutoTurnAcceleration",
                                         "AutoReset",
                                         "Orthographic"};

// Works on its own copy of the list, so the shared sets stay unchanged. The position must not
// exceed the list's size: 12 in the 13 follow keys inserts before "Orthographic", and 19 in the
// fly set appends at the end.
std::vector<std::string> With(std::vector<std::string> keys, std::vector<std::string> more, std::size_t at)
{
    keys.insert(keys.begin() + std::ptrdiff_t(at), more.begin(), more.end());
    return keys;
}

// The lambda captures nothing; the type is fixed by the template argument, and the caller supplies
// the object that receives the component.
template <typename T> std::function<Config&(GameObject&)> Maker()
{
    return [](GameObject& object) -> Config& { return object.AddComponent<T>(); };
}

const TableCase TableCases[] = {
    {"ThirdPersonConfig",
     Maker<ThirdPersonConfig>(),
     {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider",
      "Transformer", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"},
     FollowSet},
    {"ThirdPersonConfigBIG",
     Maker<ThirdPersonConfigBIG>(),
     {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider",
      "SuperFly", "SuperFlySprint", "SuperFlyNearWalls", "TransformerBig", "Transformer"},
     FollowSet},
    {"CarConfig",
     Maker<CarConfig>(),
     {"Default", "Bike", "Tank", "Helicopter", "Truck"},
     With(FollowSet,
          {"WhenRotateSpeed", "SpeedRollback", "AutoResetTimeout", "AutoTurnMinSpeed", "AutoTurnMaxSpeed",
           "AutoTurnAcceleration", "AutoReset"},
          12)},
    {"FlyConfig", Maker<FlyConfig>(), {"Default", "Glide", "Aircraft", "Shark"}, FlySet},
    {"AircraftConfig",
     Maker<AircraftConfig>(),
     {"Default", "Shark"},
     With(FlySet, {"FixingCameraInBack"}, 19)},
    {"SharkConfig",
     Maker<SharkConfig>(),
     {"Default", "Shark"},
     With(FlySet, {"OffsetCameraFollow", "SphereCastRadius"}, 19)},
    {"CollisionConfig",
     Maker<CollisionConfig>(),
     {"Default", "Transformer", "Shark"},
     {"MinDistance", "ReturnSpeed", "ClipSpeed", "IgnoreCollisionTag", "TransparentCollisionTag",
      "TargetSphereRadius", "RaycastTolerance", "TargetClipSpeed", "ReturnTargetSpeed", "SphereCastRadius",
      "SphereCastTolerance", "CollisionAlgorithm", "ConeRadius", "ConeSegments", "HeadOffset",
      "NearClipPlane"}},
    {"DeadConfig",
     Maker<DeadConfig>(),
     {"Default"},
     {"FOV", "Distance", "RotationSpeed", "Angle", "TargetOffset", "Collision", "Orthographic"}},
    {"EmptyConfig", Maker<EmptyConfig>(), {"Default"}, {"Orthographic"}},
};

class ConfigTables : public testing::TestWithParam<TableCase>
{
};

// The blend walks the first mode's keys in order, so every mode must hold them, in that order.
TEST_P(ConfigTables, ModesAndKeysStandInTheirOrder)
{
    HeadlessRunner runner;
    Config& config = GetParam().make(runner.GetScene().CreateGameObject("Config"));
    std::vector<std::string> modes;
    for (const auto& [mode, table] : config.GetParams())
        modes.push_back(mode);
    EXPECT_EQ(modes, GetParam().modes);
    for (const auto& [mode, table] : config.GetParams())
    {
        std::vector<std::string> keys;
        for (const auto& [key, param] : table)
            keys.push_back(key);
        // Cuts off whatever a mode holds beyond the listed keys, so with 19 listed a table of 20
        // is judged by its first 19. Taking the smaller size keeps a short table short, so a
        // missing key fails the comparison instead of being padded with empty strings.
        keys.resize(std::min(keys.size(), GetParam().keys.size()));
        EXPECT_EQ(keys, GetParam().keys) << mode;
        // Without a document, every mode has the same quarter-second transition.
        EXPECT_EQ(*config.GetTransitions().Find(mode), 0.25f) << mode;
    }
}

// The type's name becomes the test's suffix, so a failure names the configuration. Googletest
// requires these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Types, ConfigTables, testing::ValuesIn(TableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigValuesTest, TheTablesHoldTheirListedDifferences)
{
    HeadlessRunner runner;
    // One object carries all five stores, each a component of its own type.
    GameObject& object = runner.GetScene().CreateGameObject("Config");
    ThirdPersonConfig& onFoot = object.AddComponent<ThirdPersonConfig>();
    ThirdPersonConfigBIG& big = object.AddComponent<ThirdPersonConfigBIG>();
    SharkConfig& shark = object.AddComponent<SharkConfig>();
    CollisionConfig& collision = object.AddComponent<CollisionConfig>();
    FlyConfig& fly = object.AddComponent<FlyConfig>();
    EXPECT_EQ(onFoot.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_EQ(onFoot.GetFloat("Aim", "FollowCoef"), 0.0f);
    EXPECT_EQ(onFoot.GetFloat("Transformer", "RotationYMin"), -50.0f);
    // Only the value was raised to -50; the lower limit is still -80.
    EXPECT_EQ(onFoot.GetFloatMin("Transformer", "RotationYMin"), -80.0f);
    EXPECT_EQ(onFoot.GetFloat("Sprint", "FollowCoef"), 1.0f);
    EXPECT_EQ(big.GetFloatMax("Crouch", "Distance"), 50.0f);
    EXPECT_EQ(big.GetFloat("TransformerBig", "RotationYMax"), 50.0f);
    // The value lies below its own minimum of 4, so building a range must not clamp it.
    EXPECT_EQ(shark.GetFloat("Default", "OffsetCameraFollow"), -10.0f);
    EXPECT_EQ(shark.GetFloatMin("Default", "OffsetCameraFollow"), 4.0f) << "below its slider";
    EXPECT_EQ(shark.GetVector3("Default", "TargetOffset"), Vector3(0.0f, 5.0f, -15.0f));
    EXPECT_EQ(shark.GetFloatMax("Shark", "Distance"), 15.0f);
    EXPECT_EQ(collision.GetFloat("Shark", "HeadOffset"), 0.0f);
    EXPECT_EQ(*collision.GetSelection("Transformer", "CollisionAlgorithm"), "Simple");
    EXPECT_EQ(*collision.GetString("Default", "TransparentCollisionTag"), "CameraTransparent");
    EXPECT_TRUE(fly.GetBool("Aircraft", "AutoReset"));
    // Replaces the 20 that VehicleKeys uses when no speed is given.
    EXPECT_EQ(fly.GetFloat("Shark", "WhenRotateSpeed"), 100.0f);
    EXPECT_FALSE(fly.IsBool("FixingCameraInBack")) << "not in Default";
}
