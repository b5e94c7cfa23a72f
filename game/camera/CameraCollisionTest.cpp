/*
 * Checks the camera's wall collision against real colliders in a headless scene: allowed
 * distances, the look point's pull, the near clip and the fades. The fixture starts a rig whose
 * hero stands 150 m from the view point, so the rig's own camera work stays away from the walls a
 * test places. Some tests ask one algorithm directly through Process, others go through
 * ProcessCollision, which picks the algorithm from the configuration. Fades advance with the
 * runner's frames, so those tests alternate a cast with a step. Parameterised cases cover collider
 * classes, the fallback to "Simple" and the cone's ray count.
 */
#include "game/camera/CameraCollision.h"

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/IgnoreCollision.h"
#include "game/camera/TransparencyManager.h"
#include "game/camera/TransparentCollision.h"
#include "game/camera/VolumetricCollision.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using CollisionClass = ViewCollision::CollisionClass;

class CameraCollisionTest : public testing::Test
{
protected:
    // The rig has started and run one frame before a test body begins, so a test changes the
    // configuration or the mode of a running camera.
    CameraCollisionTest()
    {
        rig.Start();
        runner.Step(0.02f);
    }

    Config& Settings() { return *rig.collision->Configuration(); }
    // How far behind ViewPoint the "Simple" ray lets the camera stand. The view looks along +z, so
    // the camera stands toward −z, which is where WallBehind and Pane put their objects.
    float Simple(float distance)
    {
        return rig.collision->GetCollisionAlgorithm("Simple")->Process(ViewPoint, Vector3::Forward, distance);
    }
    // A thin wall whose near face lies the given distance behind the view point.
    GameObject& WallBehind(float metres)
    {
        // The wall is 0.2 m thick and placed by its centre, hence the extra 0.1: for 1 m the
        // centre lies at 1.1 m and the near face at 1.0 m.
        return rig.Wall("Wall", ViewPoint + Vector3(0.0f, 0.0f, -metres - 0.1f), {20.0f, 20.0f, 0.2f});
    }
    // Here the distance is to the pane's centre. The material is set as the shared one, so two
    // panes can be given the same object and a test can see whether fading altered it.
    GameObject& Pane(const char* name, Material& material, float metresBehind)
    {
        GameObject& pane = rig.Wall(name, ViewPoint + Vector3(0.0f, 0.0f, -metresBehind), {4.0f, 4.0f, 0.1f});
        pane.AddComponent<TransparentCollision>();
        pane.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
        return pane;
    }
    float Alpha(GameObject& object) { return TransparencyManager::Instance().GetAlpha(object); }

    static inline const Vector3 ViewPoint{0.0f, 1.6f, 50.0f}; // far from the rig's hero
    // The runner must be declared before the rig, which is built from it; members are initialised
    // in declaration order.
    HeadlessRunner runner;
    CameraRig rig{runner, {.heroPosition = {0.0f, 0.0f, -100.0f}, .cameraPosition = {0.0f, 1.0f, -103.0f}}};
};

// "RaycastTolerance" 0.5 and "MinDistance" 0.5: a wall 1 m behind holds the camera at the minimum,
// 3 m behind at 2.5 m; with nothing, the whole distance.
TEST_F(CameraCollisionTest, TheSimpleRayStopsToleranceShortOfAWall)
{
    EXPECT_EQ(Simple(4.0f), 4.0f);
    GameObject& near = WallBehind(1.0f);
    EXPECT_NEAR(Simple(4.0f), 0.5f, 1e-3f);
    // Centre at 3.1 m puts the near face at 3.0 m, and 3.0 − 0.5 = 2.5.
    near.GetTransform().SetPosition(ViewPoint + Vector3(0.0f, 0.0f, -3.1f));
    EXPECT_NEAR(Simple(4.0f), 2.5f, 1e-3f);
    // The wanted 3 m ends just at the wall's face, and the tolerance is still kept.
    EXPECT_NEAR(Simple(3.0f), 2.5f, 1e-3f);
}

// The look point pulls toward the head by how near the head a wall stands: (distance to the wall −
// "TargetSphereRadius") / |head − look point|.
TEST_F(CameraCollisionTest, TheTargetFactorFollowsAWallBetweenHeadAndLookPoint)
{
    float factor = 0.0f, distance = 0.0f;
    const Vector3 head = ViewPoint;
    const Vector3 look = ViewPoint + Vector3(4.0f, 0.0f, 0.0f);
    rig.collision->ProcessCollision(look, head, Vector3::Forward, 3.0f, factor, distance);
    EXPECT_EQ(factor, 1.0f);
    // The side wall spans 1.9 m to 2.1 m from the head on the 4 m line to the look point, so the
    // factor is (1.9 − 0.5) / 4 = 0.35.
    rig.Wall("Side", ViewPoint + Vector3(2.0f, 0.0f, 0.0f), {0.2f, 4.0f, 4.0f});
    rig.collision->ProcessCollision(look, head, Vector3::Forward, 3.0f, factor, distance);
    EXPECT_NEAR(factor, (1.9f - 0.5f) / 4.0f, 1e-3f);
}

TEST_F(CameraCollisionTest, TheNearClipShrinksBelowTwoMetresAndIsWrittenOnlyOnAChange)
{
    EXPECT_NEAR(rig.camera->GetNearClipPlane(), 0.01f, 1e-6f) << "the configured value at start";
    rig.collision->ControllCameraNearClipPlanes(1.99f);
    EXPECT_NEAR(rig.camera->GetNearClipPlane(), 0.07f, 1e-6f);
    // A value the collision never sets serves as a marker: a second write below 2 m would replace
    // 0.5 with 0.07.
    rig.camera->SetNearClipPlane(0.5f);
    rig.collision->ControllCameraNearClipPlanes(1.5f);
    EXPECT_EQ(rig.camera->GetNearClipPlane(), 0.5f) << "the same side: the camera is not touched";
    // Exactly 2.0 m already counts as far, so the configured clip returns.
    rig.collision->ControllCameraNearClipPlanes(2.0f);
    EXPECT_NEAR(rig.camera->GetNearClipPlane(), 0.01f, 1e-6f);
}

// A see-through pane does not stop the camera; it fades to half while in the way, and once it has
// not been in the way for 0.1 s it fades back and leaves the fader.
TEST_F(CameraCollisionTest, ASeeThroughObjectFadesWhileInTheWayAndBackAfter)
{
    Material glass;
    GameObject& pane = Pane("Shelter", glass, 1.0f);
    // Each cast reports the pane as in the way again, so its hold does not run out. The 40 frames
    // make 0.8 s, long enough to settle at half.
    for (int frame = 0; frame < 40; ++frame)
    {
        EXPECT_EQ(Simple(4.0f), 4.0f);
        runner.Step(0.02f);
    }
    EXPECT_NEAR(Alpha(pane), 0.5f, 1e-3f);
    EXPECT_TRUE(TransparencyManager::Instance().IsFading(pane));
    int frames = 0;
    // No more casts from here, so the pane is released. The cap on frames turns a fade that never
    // ends into a failure instead of a hang.
    while (TransparencyManager::Instance().IsFading(pane) && frames < 1000)
    {
        runner.Step(0.02f);
        ++frames;
    }
    EXPECT_LT(frames, 400);
    // The hold alone takes 0.1 / 0.02 = 5 frames.
    EXPECT_GT(frames, 5) << "held for 0.1 s, then smoothed";
    EXPECT_EQ(Alpha(pane), 1.0f);
    EXPECT_FALSE(TransparencyManager::Instance().IsFading(pane));
    EXPECT_EQ(glass.GetColor().a, 1.0f);
}

// Two panes of one material, their fades overlapping: each fades its own copy, so neither reads the
// other's half-faded alpha as its own, and the shared material never changes.
TEST_F(CameraCollisionTest, PanesSharingAMaterialFadeApartAndEndOpaque)
{
    Material glass;
    GameObject& first = Pane("First", glass, 1.0f);
    GameObject& second = Pane("Second", glass, 2.0f);
    // The second pane starts hidden, so the fades are staggered: the first is in the way in frames
    // 0 to 29, the second in frames 15 to 59, and both in 15 to 29.
    second.SetActive(false);
    for (int frame = 0; frame < 60; ++frame)
    {
        if (frame == 15)
            second.SetActive(true);
        if (frame == 30)
            first.SetActive(false);
        Simple(4.0f);
        runner.Step(0.02f);
    }
    first.SetActive(true);
    second.SetActive(false);
    // 8 s without a cast, so both fades must run out, including that of the second pane, which is
    // inactive by now.
    runner.Step(400, 0.02f);
    EXPECT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(Alpha(second), 1.0f);
    EXPECT_EQ(glass.GetColor().a, 1.0f);
}

// One way to dress a plain box and the class it must then get. Cases with two marks pin the order
// of the checks, since each mark alone would give a different class.
struct ClassCase
{
    const char* name;
    std::function<void(GameObject&)> dress;
    CollisionClass expected;
};

// First match wins: trigger, marker, ignore tag, see-through, solid.
const ClassCase ClassCases[] = {
    {"TriggerTaggedPlayer",
     [](GameObject& o) {
         o.GetComponent<BoxCollider>()->SetTrigger(true);
         o.SetTag("Player");
     },
     CollisionClass::Trigger},
    {"MarkerBeforeSeeThroughTag",
     [](GameObject& o) {
         o.AddComponent<IgnoreCollision>();
         o.SetTag("CameraTransparent");
     },
     CollisionClass::Ignore},
    {"PlayerTagBeforeSeeThroughMarker",
     [](GameObject& o) {
         o.SetTag("Player");
         o.AddComponent<TransparentCollision>();
     },
     CollisionClass::Ignore},
    {"SeeThroughMarker", [](GameObject& o) { o.AddComponent<TransparentCollision>(); },
     CollisionClass::IgnoreTransparent},
    {"SeeThroughTag", [](GameObject& o) { o.SetTag("CameraTransparent"); },
     CollisionClass::IgnoreTransparent},
    {"MarkerForAnotherMode",
     [](GameObject& o) {
         // The rig runs in ThirdPerson, so a marker that names only ThirdPersonBig does not apply
         // and the box falls through to solid.
         o.AddComponent<IgnoreCollision>().SetNeededCameraMods({CameraMode::Type::ThirdPersonBig});
     },
     CollisionClass::Collision},
    {"MarkerForThisMode",
     [](GameObject& o) {
         o.AddComponent<IgnoreCollision>().SetNeededCameraMods({CameraMode::Type::ThirdPerson});
     },
     CollisionClass::Ignore},
    {"Plain", [](GameObject&) {}, CollisionClass::Collision},
};

class CameraCollisionClass : public CameraCollisionTest, public testing::WithParamInterface<ClassCase>
{
};

TEST_P(CameraCollisionClass, FirstMatchWins)
{
    GameObject& object = rig.Wall("Thing", ViewPoint, {1.0f, 1.0f, 1.0f});
    GetParam().dress(object);
    EXPECT_EQ(rig.collision->GetCollisionClass(*object.GetComponent<BoxCollider>()), GetParam().expected);
}

// The generator puts the case's name into the test's name; GoogleTest needs these unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Colliders, CameraCollisionClass, testing::ValuesIn(ClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraCollisionTest, AMarkerForOneModeIsSolidInTheOther)
{
    GameObject& post = WallBehind(1.0f);
    post.AddComponent<IgnoreCollision>().SetNeededCameraMods({CameraMode::Type::ThirdPerson});
    EXPECT_EQ(Simple(4.0f), 4.0f);
    // Only the mode changes, not the post: the class is worked out anew at the cast, and the wall
    // at 1 m counts again.
    rig.manager->SetMode(rig.thirdPersonBig);
    EXPECT_NEAR(Simple(4.0f), 0.5f, 1e-3f);
}

// A change that makes a running rig's configuration name an algorithm that cannot be used.
struct AlgorithmCase
{
    const char* name;
    std::function<void(Config&)> spoil;
};

// A configuration that selects no algorithm we have still keeps the camera out of walls: it uses
// "Simple", and says so once however many frames it asks.
const AlgorithmCase AlgorithmCases[] = {
    {"IndexSeven", [](Config& c) { c.SetSelection("Default", "CollisionAlgorithm", 7); }},
    {"IndexMinusOne", [](Config& c) { c.SetSelection("Default", "CollisionAlgorithm", -1); }},
    {"DocumentNamingCone",
     [](Config& c) {
         c.SetResourceAsset(CameraUtils::IO::ReadTextFile(std::string(HEROCITY_SOURCE_DIR) +
                                                          "/game/camera/testdata/ConeAlgorithm.json"));
         c.LoadDefault();
     }},
};

class CameraCollisionAlgorithm : public CameraCollisionTest, public testing::WithParamInterface<AlgorithmCase>
{
};

TEST_P(CameraCollisionAlgorithm, AnUnknownChoiceFallsBackToSimpleWithOneLogLine)
{
    WallBehind(1.0f);
    // Capturing starts after the rig is up, so the count covers only what the spoilt configuration
    // causes.
    LogCapture log;
    GetParam().spoil(Settings());
    // Head and look point coincide below, so no wall can stand between them and only the distance
    // behind matters.
    float factor = 0.0f, distance = 0.0f;
    for (int call = 0; call < 5; ++call)
        rig.collision->ProcessCollision(ViewPoint, ViewPoint, Vector3::Forward, 4.0f, factor, distance);
    EXPECT_NEAR(distance, Simple(4.0f), 1e-5f);
    EXPECT_NEAR(distance, 0.5f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, CameraCollisionAlgorithm, testing::ValuesIn(AlgorithmCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Segments are a float in the configuration. The expected count drops the fraction and stops at
// ten: 10.5 and 12 both give 10.
struct ConeCase
{
    const char* name;
    float segments;
    int rays;
};

// More segments than the cone has rays stay within its rays; every ray cast has a direction of its own.
const ConeCase ConeCases[] = {
    {"Three", 3.0f, 3},
    {"Six", 6.0f, 6},
    {"TenAndAHalf", 10.5f, 10},
    {"Twelve", 12.0f, 10},
};

class CameraCone : public CameraCollisionTest, public testing::WithParamInterface<ConeCase>
{
};

TEST_P(CameraCone, CastsOnlyTheRaysItSets)
{
    Settings().SetFloat("Default", "ConeSegments", GetParam().segments);
    runner.Step(0.3f); // past the start's blend
    auto* cone = static_cast<VolumetricCollision*>(rig.collision->GetCollisionAlgorithm("Volumetric"));
    // The cast comes first because the ray count and directions checked below are those it leaves
    // behind.
    EXPECT_EQ(cone->Process(ViewPoint, Vector3::Forward, 4.0f), 4.0f);
    ASSERT_EQ(cone->GetRayCount(), GetParam().rays);
    for (int i = 0; i < cone->GetRayCount(); ++i)
    {
        const Ray& ray = cone->GetRays()[std::size_t(i)];
        // A slot that was counted but never filled would show up here as a direction without unit
        // length.
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f) << "ray " << i;
        EXPECT_LT(ray.direction.z, 0.0f) << "ray " << i << " points back toward the camera";
    }
    // The single ray would allow 3.0 − 0.5 = 2.5 m for this wall; the cone has to stop shorter.
    WallBehind(3.0f);
    EXPECT_LT(cone->Process(ViewPoint, Vector3::Forward, 4.0f), 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Segments, CameraCone, testing::ValuesIn(ConeCases),
                         [](const auto& info) { return std::string(info.param.name); });
