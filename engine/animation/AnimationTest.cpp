/*
 * Tests the Animation component by stepping a headless runner in quarter seconds and reading the
 * poses back from the transforms. The fixture builds a prop with a child and plays a clip made
 * from inline JSON, covering looping, playing once, stopping, restarting and an unknown name. The
 * last test goes through real files and a scene document instead, so that folder lookup and the
 * default clip are exercised too.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// A prop that sways about z through 40° over one second, and bobs a child up by a metre.
std::shared_ptr<AnimationClip> Sway(bool loop)
{
    // The tangents equal the slope between the keys, 40 degrees or 1 metre in a second, so the
    // curves are straight lines and a quarter second gives 10 degrees and 0.25 metres.
    auto clip = AnimationClip::Read(R"({ "name": "Sway", "length": 1, "curves": [
        { "path": "", "property": "rotation.z", "keys": [ [0, 0, 40, 40], [1, 40, 40, 40] ] },
        { "path": "Flag", "property": "position.y", "keys": [ [0, 0, 1, 1], [1, 1, 1, 1] ] } ] })",
                                    "Sway");
    clip->loop = loop;
    return clip;
}

class AnimationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The clip's "Flag" path is looked up below the prop, so the flag has to be its child
        // before anything plays.
        flag.GetTransform().SetParent(&prop.GetTransform(), false);
        runner.SetFixedDeltaTime(1.0f);
    }

    float Sway() const { return Mathf::DeltaAngle(0.0f, prop.GetTransform().GetLocalEulerAngles().z); }
    float FlagHeight() const { return flag.GetTransform().GetLocalPosition().y; }

    HeadlessRunner runner;
    GameObject& prop = runner.GetScene().CreateGameObject("Prop");
    GameObject& flag = runner.GetScene().CreateGameObject("Flag");
    Animation& animation = prop.AddComponent<Animation>();
};

TEST_F(AnimationTest, LoopingClipWrapsAndKeepsPlaying)
{
    // The leading :: is needed because the fixture's own Sway() hides the clip builder.
    animation.AddClip(::Sway(true));
    ASSERT_TRUE(animation.Play("Sway"));

    // Five steps make 1.25 seconds, which wraps to 0.25 in a clip one second long.
    runner.Step(5, 0.25f);

    EXPECT_TRUE(animation.IsPlaying("Sway"));
    EXPECT_NEAR(Sway(), 10.0f, 1e-3f) << "a quarter into the second loop";
    EXPECT_NEAR(FlagHeight(), 0.25f, 1e-5f);
}

TEST_F(AnimationTest, ClipPlayedOnceStopsOnItsLastPose)
{
    animation.AddClip(::Sway(true));
    animation.Play("Sway", AnimationWrapMode::Once);

    runner.Step(3, 0.25f);
    // At 0.75 seconds the clip still runs; three more steps reach 1.5, past its end, and Once wins
    // over the clip's own loop flag.
    EXPECT_TRUE(animation.IsPlaying());
    runner.Step(3, 0.25f);

    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(Sway(), 40.0f, 1e-3f);
    EXPECT_NEAR(FlagHeight(), 1.0f, 1e-5f);
}

TEST_F(AnimationTest, StopHoldsThePoseAndPlayRestarts)
{
    animation.AddClip(::Sway(true));
    animation.Play("Sway");
    runner.Step(2, 0.25f);

    animation.Stop();
    // Half a second in, the sway is 20 degrees; had the clip run on, these two steps would have
    // changed it.
    runner.Step(2, 0.25f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(Sway(), 20.0f, 1e-3f);

    animation.Play("Sway");
    // No step lies between Play and this check, so Play itself has to write the first pose.
    EXPECT_NEAR(Sway(), 0.0f, 1e-3f) << "a restart shows the first pose at once";
    runner.Step(1, 0.25f);
    EXPECT_NEAR(Sway(), 10.0f, 1e-3f);
}

TEST_F(AnimationTest, UnknownClipIsLoggedAndNothingPlays)
{
    animation.AddClip(::Sway(true));
    LogCapture log;

    EXPECT_FALSE(animation.Play("Spin"));

    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no clip 'Spin'"));
}

// A prop as a scene document gives it: clips named for the animation folder, the default one
// started on its own with the document's wrap mode (1: once, though the clip itself loops).
TEST(AnimationDocument, StartsItsDefaultClipWithTheDocumentsWrapMode)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "animation-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name from here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    fs::create_directories(folder / "clips");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // scene loads it.
    std::ofstream(folder / "clips" / "Sway.json")
        << R"({ "length": 1, "curves": [ { "path": "", "property": "rotation.z", "keys": [ [0, 0], [1, 40] ] } ] })";
    std::ofstream(folder / "clips" / "Nod.json")
        << R"({ "length": 1, "curves": [ { "path": "", "property": "rotation.x", "keys": [ [0, 0, 30, 30], [1, 30, 30, 30] ] } ] })";

    HeadlessRunner runner;
    runner.SetFixedDeltaTime(1.0f);
    runner.GetRuntime().GetService<AnimationAssets>().SetFolder(folder.string());
    runner.GetRuntime().GetService<SceneManager>().LoadSceneFromDocument(
        "Yard", JsonReader::Read(R"({"objects": [{"name": "Prop", "components": [
            {"type": "Animation", "clips": ["Sway", "Nod"], "clip": "Nod", "wrapMode": 1}]}]})")
                    .value);
    GameObject* prop = runner.GetRuntime().Find("Prop");
    ASSERT_NE(prop, nullptr);
    Animation* animation = prop->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);

    runner.Step(2, 0.25f);
    EXPECT_TRUE(animation->IsPlaying("Nod"));
    runner.Step(4, 0.25f);

    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(prop->GetTransform().GetLocalEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, prop->GetTransform().GetLocalEulerAngles().z), 0.0f, 1e-3f)
        << "the other clip never played";
    fs::remove_all(folder);
}
} // namespace
