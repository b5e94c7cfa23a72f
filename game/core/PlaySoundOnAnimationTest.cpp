/*
 * Checks both sound behaviours with one test body: an animator enters a state whose behaviour
 * comes from the case, and the pool must then hold exactly one playing source at the animator's
 * position.
 */
#include "game/core/PlaySoundOnAnimation.h"
#include "game/core/PlaySoundTypeOnAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct EnterCase
{
    const char* name;
    const char* behaviour; // the state's behaviour entry
};

// Both entries lead to the same clip, one through the manager's configuration for the kind and one
// by the clip's name, so the checks can be shared.
const EnterCase EnterCases[] = {
    {"ByKind", R"({"type": "PlaySoundTypeOnAnimation", "fields": {"soundType": 10}})"},
    {"ByClip", R"({"type": "PlaySoundOnAnimation", "fields": {"sound": "landing"}})"},
};

class PlaySoundOnAnimationTest : public testing::TestWithParam<EnterCase>
{
protected:
    TestAudioFolder audio{"animation-sound-audio", {{"landing", 1.0f}}};
    HeadlessRunner runner;
    TestProfileStore store{"animation-sound"};
    // PlaySound takes its audio objects from this pool, so it must exist before a state is
    // entered.
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
};

TEST_P(PlaySoundOnAnimationTest, EnteringTheStatePlaysAtTheAnimator)
{
    GameObject& speaker = runner.GetScene().CreateGameObject("Speaker");
    // The speaker is only the model for pooled copies; it is inactive and must not sound itself.
    speaker.AddComponent<AudioSource>().SetPlayOnAwake(false);
    speaker.SetActive(false);
    GameObject& managerObject = runner.GetScene().CreateGameObject("PointSounds");
    // Kept inactive until its fields are filled, so the manager goes live with its speaker and
    // clips in place.
    managerObject.SetActive(false);
    PointSoundManager& manager = managerObject.AddComponent<PointSoundManager>();
    manager.pointSound = &speaker;
    manager.AudioClips = {{"Landing", {}, "landing", 1.0f, TypeOfSound::NormalLanding}};
    managerObject.SetActive(true);
    GameObject& body = runner.GetScene().CreateGameObject("Body");
    // Away from the origin, so a sound played at a default position would fail the check.
    body.GetTransform().SetPosition(Vector3(3, 0, 4));
    std::string document = std::string(R"({"layers": [{"states": [{"name": "Land", "behaviours": [)") +
                           GetParam().behaviour + "]}]}]}";
    body.AddComponent<Animator>().SetController(AnimatorControllerReader::Read(document, "Land"));

    // Kept short, because the copy goes back to the pool once the clip's length has passed.
    runner.Step(2, 0.05f);

    // Room for four, though one is expected, so that surplus sounds would show; the returned count
    // then trims the list.
    std::vector<AudioSource*> sources(4);
    sources.resize(pools.GetItemInUse<AudioSource>(sources));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->GetClip()->GetName(), "landing");
    EXPECT_EQ(sources[0]->GetTransform().GetPosition(), Vector3(3, 0, 4));
    EXPECT_TRUE(sources[0]->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Behaviours, PlaySoundOnAnimationTest, testing::ValuesIn(EnterCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
