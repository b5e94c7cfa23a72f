/*
 * Runs ambient sound zones in a headless scene and checks when their sources appear, how the
 * volumes move with the player's place, and when playing stops. The fixture puts its own services
 * in the global slot, and the player they report is a plain test object, so moving that object is
 * how a test drives a zone. A test places the player, builds a zone, steps simulated time and then
 * reads the zone's flags and its sources. Sphere zones go by distance, while the box tests also
 * give the player a physics body.
 */
#include "game/core/AmbientSoundPoint.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/PoolManager.h"
#include "game/core/ServiceSlot.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundServices.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Point = AmbientSoundPoint::AmbientPoint;

// The player is whatever transform the test moves about.
class PlayerServices : public SoundServices
{
public:
    Transform* Player() override { return player; }
    Transform* player = nullptr;
};

Point MakePoint(float minVolume, float maxVolume)
{
    Point point;
    // The name has to match the one clip that the fixture's audio folder provides.
    point.AmbientSound = "wind";
    point.MinVolume = minVolume;
    point.MaxVolume = maxVolume;
    return point;
}

class AmbientSoundPointTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Replace hands back the services it displaced. TearDown puts them back, or the slot would
        // go on pointing at a member of a destroyed fixture.
        previous = ServiceSlot<SoundServices>::Replace(&services);
        services.player = &playerObject.GetTransform();
        AudioSource& source = speaker.AddComponent<AudioSource>();
        // With play on awake off, a playing source means that something started it.
        source.SetPlayOnAwake(false);
        // The clip lasts 4 seconds and some tests run longer. Without the loop a source would end
        // by itself, and a stopped source would prove nothing about the zone.
        source.SetLoop(true);
        speaker.SetActive(false); // a scene object standing in as the audio template
    }
    void TearDown() override { ServiceSlot<SoundServices>::Replace(previous); }

    // The object stays inactive while it is filled in, so the zone first becomes active with its
    // distance, points and template in place. The parent goes on before the position, so that
    // attaching cannot shift a position already set.
    AmbientSoundPoint& MakeZone(const std::string& name, Vector3 position, std::vector<Point> points,
                                float distance, Transform* parent = nullptr)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        object.GetTransform().SetParent(parent, false);
        object.GetTransform().SetPosition(position);
        AmbientSoundPoint& zone = object.AddComponent<AmbientSoundPoint>();
        zone.SwitchingDistance = distance;
        zone.AmbientPoints = std::move(points);
        zone.AmbiantPointPrefab = &speaker;
        object.SetActive(true);
        return zone;
    }

    void PlaceAt(float x) { playerObject.GetTransform().SetPosition(Vector3(x, 0, 0)); }
    // Steps are whole, so the count is rounded to the nearest: 0.55 s gives 11 steps of 0.05 s.
    // Without the added half, a quotient just under 11 would be cut to 10.
    void Wait(float seconds) { runner.Step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    AudioSource& SourceOf(AmbientSoundPoint& zone, int index = 0)
    {
        return *zone.AmbientPoints[index].AudioSource.Get();
    }

    // Members are built in this order. The runner must come before the references below it, which
    // create their objects in its scene, and the pools and the sources' root exist before a test
    // makes a zone.
    TestAudioFolder audio{"ambient-audio", {{"wind", 4.0f}}};
    HeadlessRunner runner;
    TestProfileStore store{"ambient"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& sourcesRoot = runner.GetScene().CreateGameObject(AmbientSoundPoint::PointsParetName);
    GameObject& speaker = runner.GetScene().CreateGameObject("AmbientAudio");
    GameObject& playerObject = runner.GetScene().CreateGameObject("Player");
    PlayerServices services;
    SoundServices* previous = nullptr;
};

// Eight steps reach 0.4 s with no source yet, and four more pass the half second. The player is 95
// m from a zone that reaches 10 m, so the volumes are still at their minimums.
TEST_F(AmbientSoundPointTest, SetUpPlacesNamedSourcesAtTheZoneAfterHalfASecond)
{
    PlaceAt(100.0f);
    // This has to be read before the zone is made, since setting up a zone fills in the layer, as
    // the last check shows.
    EXPECT_EQ(AmbientSoundPoint::GetAmbiantSoundLayer(), -1);
    AmbientSoundPoint& zone =
        MakeZone("zone", Vector3(5, 0, 0), {MakePoint(0.2f, 0.8f), MakePoint(0.1f, 1.0f)}, 10);
    Wait(0.4f);
    EXPECT_EQ(zone.AmbientPoints[0].AudioSource.Get(), nullptr);

    Wait(0.2f);

    ASSERT_EQ(sourcesRoot.GetTransform().GetChildCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        AudioSource& source = SourceOf(zone, i);
        EXPECT_EQ(source.GetGameObject().GetName(), "zone_" + std::to_string(i));
        EXPECT_EQ(source.GetTransform().GetParent(), &sourcesRoot.GetTransform());
        EXPECT_EQ(source.GetTransform().GetPosition(), Vector3(5, 0, 0));
        EXPECT_FLOAT_EQ(source.GetMaxDistance(), 10.0f);
        EXPECT_FLOAT_EQ(source.GetVolume(), zone.AmbientPoints[i].MinVolume);
    }
    EXPECT_EQ(zone.GetGameObject().GetLayer(), LayerTable::Project().NameToLayer("AmbiantSound"));
    EXPECT_EQ(AmbientSoundPoint::GetAmbiantSoundLayer(), LayerTable::Project().NameToLayer("AmbiantSound"));
}

// A reach of 10 m gives three bands, and the player is moved through them: at 8 m the sound rises,
// at 9.5 m it falls but still plays, at 10.5 m it stops. Volumes are compared with earlier
// readings, so the test depends on the direction of a fade and not on its speed.
TEST_F(AmbientSoundPointTest, SphereFadesByDepthAndStopsOutside)
{
    PlaceAt(8.0f);
    AmbientSoundPoint& zone = MakeZone("zone", Vector3::Zero, {MakePoint(0.2f, 0.8f)}, 10);
    Wait(1.0f);
    ASSERT_TRUE(zone.IsPlaing);
    ASSERT_TRUE(SourceOf(zone).IsPlaying());
    EXPECT_FALSE(zone.IsMuting()) << "8 m of 10 is well inside";
    float risen = SourceOf(zone).GetVolume();
    Wait(2.0f);
    EXPECT_GT(SourceOf(zone).GetVolume(), risen) << "fading up";

    PlaceAt(9.5f);
    Wait(0.5f);
    EXPECT_TRUE(zone.IsMuting()) << "beyond 9 m";
    float high = SourceOf(zone).GetVolume();
    Wait(1.0f);
    EXPECT_LT(SourceOf(zone).GetVolume(), high) << "fading down";
    EXPECT_TRUE(SourceOf(zone).IsPlaying());

    PlaceAt(10.5f);
    // Eleven steps go one past the half second, so the result does not hang on whether work due at
    // exactly 0.5 s has run.
    Wait(0.55f);
    EXPECT_FALSE(zone.IsPlaing);
    EXPECT_FALSE(SourceOf(zone).IsPlaying());
}

// The player stands at the inner zone's centre and 40 m into the outer zone's 100 m. By distance
// alone the outer zone would fade up, so its muting comes from the playing zone parented under it.
TEST_F(AmbientSoundPointTest, AnOuterZoneGivesWayToThePlayingInnerOne)
{
    PlaceAt(40.0f);
    AmbientSoundPoint& outer = MakeZone("outer", Vector3::Zero, {MakePoint(0.1f, 1.0f)}, 100);
    AmbientSoundPoint& inner =
        MakeZone("inner", Vector3(40, 0, 0), {MakePoint(0.1f, 1.0f)}, 5, &outer.GetTransform());
    Wait(4.0f);

    ASSERT_TRUE(inner.IsPlaing);
    EXPECT_TRUE(outer.IsPlaing);
    EXPECT_TRUE(outer.IsMuting());
    EXPECT_FALSE(inner.IsMuting());
    // The outer volume must still be above its minimum of 0.1 here, and the inner one below its
    // maximum, or the strict comparisons after the next wait could not hold.
    float outerVolume = SourceOf(outer).GetVolume();
    float innerVolume = SourceOf(inner).GetVolume();
    Wait(4.0f);
    EXPECT_LT(SourceOf(outer).GetVolume(), outerVolume) << "towards its minimum";
    EXPECT_GT(SourceOf(inner).GetVolume(), innerVolume) << "towards its maximum";
}

struct FadeCase
{
    const char* name;
    float effects;
    bool finishes;
};

// The fade compares the source's scaled volume with the unscaled maximum: below full effects volume
// it can never get there.
const FadeCase FadeCases[] = {
    {"FullEffectsVolume", 1.0f, true},
    {"HalfEffectsVolume", 0.5f, false},
};

class AmbientFadeUp : public AmbientSoundPointTest, public testing::WithParamInterface<FadeCase>
{
};

// The player stays far outside the zone, so it is the test's own calls to Mute(false) that raise
// the volume. The first wait is needed for the source to exist.
TEST_P(AmbientFadeUp, ReportsFinishedOnlyWhenTheSourceReachesTheMaximum)
{
    SoundManager::Instance().SetSoundValue(GetParam().effects);
    PlaceAt(100.0f);
    AmbientSoundPoint& zone = MakeZone("zone", Vector3::Zero, {MakePoint(0.0f, 1.0f)}, 10);
    Wait(0.6f);

    bool finished = false;
    // The cap is 2000 steps, or 100 simulated seconds. It ends the half volume case, where the
    // fade never reports that it has finished.
    for (int step = 0; step < 2000 && !finished; ++step)
    {
        runner.Step(0.05f);
        finished = zone.Mute(false);
    }

    EXPECT_EQ(finished, GetParam().finishes);
    // The maximum is 1.0, so the volume settles at the effects volume itself: 0.5 in the half
    // volume case.
    EXPECT_NEAR(SourceOf(zone).GetVolume(), GetParam().effects, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Effects, AmbientFadeUp, testing::ValuesIn(FadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A box zone notices the player through a physics trigger, so the player needs a layer, a collider
// and a body. The body is kinematic so that only PlaceAt moves it, not gravity.
class AmbientBoxTest : public AmbientSoundPointTest
{
protected:
    void SetUp() override
    {
        AmbientSoundPointTest::SetUp();
        playerObject.SetLayer(LayerTable::Project().NameToLayer("Character"));
        playerObject.AddComponent<SphereCollider>();
        playerObject.AddComponent<Rigidbody>().SetKinematic(true);
    }

    AmbientSoundPoint& MakeBox()
    {
        GameObject& object = runner.GetScene().CreateGameObject("box");
        object.SetActive(false);
        AmbientSoundPoint& zone = object.AddComponent<AmbientSoundPoint>();
        zone.CurrZoneType = AmbientSoundPoint::ZoneType::Box;
        zone.BoxRect = Vector3(30, 6, 12);
        zone.AmbientPoints = {MakePoint(0.2f, 1.0f)};
        zone.AmbiantPointPrefab = &speaker;
        object.SetActive(true);
        return zone;
    }
};

TEST_F(AmbientBoxTest, TriggerIsOnOnlyWithinReach)
{
    PlaceAt(35.0f);
    AmbientSoundPoint& zone = MakeBox();
    Wait(1.0f);

    // MakeBox sets no switching distance, so the 16 comes from the zone itself.
    EXPECT_FLOAT_EQ(zone.SwitchingDistance, 16.0f);
    EXPECT_FLOAT_EQ(SourceOf(zone).GetMaxDistance(), 10.0f) << "the sources keep the hearing distance";
    ASSERT_NE(zone.BoxTrigger.Get(), nullptr);
    EXPECT_TRUE(zone.BoxTrigger->IsTrigger());
    EXPECT_TRUE(zone.BoxTrigger->IsEnabled()) << "35 m";
    PlaceAt(37.0f);
    Wait(0.55f);
    EXPECT_FALSE(zone.BoxTrigger->IsEnabled()) << "37 m";
}

// The player starts outside the box, whose half length along x is 15 m, so that moving to the
// centre is a real entry.
TEST_F(AmbientBoxTest, LeavingFadesOutThenStops)
{
    PlaceAt(30.0f);
    AmbientSoundPoint& zone = MakeBox();
    Wait(1.0f);
    PlaceAt(0.0f);
    Wait(3.0f);
    ASSERT_TRUE(zone.IsPlaing);
    ASSERT_TRUE(SourceOf(zone).IsPlaying());

    // At 25 m the player is out of the box but still near enough for the trigger to be enabled, so
    // this tests leaving the box and not the trigger being switched off.
    PlaceAt(25.0f);
    Wait(0.2f);
    EXPECT_FALSE(zone.IsPlaing);
    EXPECT_TRUE(SourceOf(zone).IsPlaying()) << "fading out";
    // The source stops only when its fade has come down to about the minimum of 0.2, which the
    // long wait allows for.
    Wait(30.0f);
    EXPECT_FALSE(SourceOf(zone).IsPlaying());
    EXPECT_NEAR(SourceOf(zone).GetVolume(), 0.2f, 0.002f);
}
} // namespace
