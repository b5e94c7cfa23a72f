/*
 * Tests an aiming service in a headless scene with physics, a camera, a canvas and a stored
 * profile. The fixture wires the parts together but steps nothing, so a test can place bodies,
 * write stored values or take a reference away before Start() runs the service's first frame.
 * After that the service probes along the ray through the crosshair's home, picks a target and
 * lets a point glide between home and target; the tests read the outcome from its fields, the
 * image and the profile. Three tables feed parameterised suites for the probe, the crosshair and
 * the stored switch, while the single tests cover longer sequences and absent references.
 */
#include "game/character/TargetManager.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/camera/CameraManager.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
// 1/64 is exact in binary, so frame counts add up without rounding: 32 frames are half a second,
// 64 are one.
constexpr float Frame = 1.0f / 64.0f;
// The centre row is 360, so home lies 40 pixels off it and its ray is tilted; a probe through the
// screen's centre would follow a different line.
const Vector2 Home(640.0f, 400.0f);

// A camera at the origin looking down +z over a 1280 x 720 screen, a canvas with the crosshair and
// its home a little above the centre, and the aiming service; nothing started until Start().
class TargetManagerTest : public testing::Test
{
public:
    void SetUp() override
    {
        store.emplace("target-manager");
        runner.SetScreenSize(1280, 720);
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        camera = &runner.GetScene().CreateGameObject("Camera").AddComponent<Camera>();
        GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        home = &Element("Home", canvas);
        image = &Element("Crosshair", canvas).GetGameObject().AddComponent<UIImage>();
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<TargetManager>();
        aiming->Camera = camera;
        aiming->CrosshairStart = home;
        aiming->CrosshairImage = image;
    }

    // The parent is set first, so that the size and the screen position are given to an element
    // already under the canvas. Home and crosshair both begin at Home, which is why the
    // crosshair's distance from Home later measures how far it has glided.
    RectTransform& Element(const char* name, GameObject& canvas)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        rect.SetSizeDelta(Vector2(48.0f, 48.0f));
        rect.SetScreenPosition(Home);
        return rect;
    }

    // Physics steps before the frame so that the boxes a test has placed are known to it when the
    // service's first probe casts its ray. Whatever the service must find at its start has to be
    // set up before this call.
    void Start()
    {
        runner.StepPhysics();
        runner.Step(Frame);
    }

    // The point on the home's ray at this depth.
    Vector3 OnHomeRay(float depth) const
    {
        // Depth is measured along z, but GetPoint() wants a distance along the tilted ray, hence
        // the division: with direction.z at 0.8, a depth of 10 becomes a distance of 12.5, and
        // 12.5 * 0.8 is 10 again.
        const Ray ray = camera->ScreenPointToRay(Vector3(Home.x, Home.y, 0.0f));
        return ray.GetPoint(depth / ray.direction.z);
    }

    // A living body on the Character layer with its chest as the shoot offset.
    HitEntity& Npc(const char* name, float depth)
    {
        // The box is 3 high and centred on the ray, so the chest at 1.3 above the centre lies just
        // inside its top at 1.5. Kinematic keeps it from falling off the ray while a test steps
        // through many frames.
        GameObject& object = MakeBox(runner, name, OnHomeRay(depth), Vector3(1, 3, 1));
        object.SetLayer(LayerTable::Project().NameToLayer("Character"));
        object.AddComponent<Rigidbody>().SetKinematic(true);
        HitEntity& entity = object.AddComponent<HitEntity>();
        entity.SetNPCShootVectorOffset(Vector3(0.0f, 1.3f, 0.0f));
        return entity;
    }

    // Ten units wide and high, so the wall covers the ray in spite of its tilt. The layer can be
    // chosen so that a test can put the wall on the layer its targets use.
    GameObject& Wall(float depth, const char* layer = "Terrain")
    {
        GameObject& wall = MakeBox(runner, "Wall", OnHomeRay(depth), Vector3(10, 10, 0.2f));
        wall.SetLayer(LayerTable::Project().NameToLayer(layer));
        return wall;
    }

    Vector2 CrosshairAt() const
    {
        return image->GetGameObject().GetComponent<RectTransform>()->GetScreenPosition();
    }

    // Members are destroyed in reverse order, so the log capture and the store go before the
    // runner and its scene. The raw pointers below point into that scene and own nothing.
    HeadlessRunner runner;
    std::optional<TestProfileStore> store;
    LogCapture log;
    Camera* camera = nullptr;
    RectTransform* home = nullptr;
    UIImage* image = nullptr;
    TargetManager* aiming = nullptr;
};

struct ProbeCase
{
    const char* name;
    std::function<Transform*(TargetManagerTest&)> build; // the expected target, or null
    Vector3 offset;
};

// A marker unlike the chest offset Npc() sets. The test writes it before probing, so a row that
// expects it back proves the probe left the offset alone.
const Vector3 Kept(7.0f, 8.0f, 9.0f);

const ProbeCase ProbeCases[] = {
    {"LivingBodyWithItsChest", [](TargetManagerTest& t) { return &t.Npc("Npc", 10).GetTransform(); },
     Vector3(0.0f, 1.3f, 0.0f)},
    {"LimbFindsItsNpc",
     [](TargetManagerTest& t) {
         // The limb at depth 10 is met first and has no HitEntity of its own, so the expected NPC
         // at depth 20 has to be reached through the limb's parent.
         HitEntity& npc = t.Npc("Npc", 20);
         GameObject& limb = MakeBox(t.runner, "Limb", t.OnHomeRay(10), Vector3(1, 1, 1));
         limb.SetLayer(LayerTable::Project().NameToLayer("Character"));
         limb.GetTransform().SetParent(&npc.GetTransform(), true);
         return &npc.GetTransform();
     },
     Vector3(0.0f, 1.3f, 0.0f)},
    {"DeadBodyIsNone",
     [](TargetManagerTest& t) -> Transform* {
         t.Npc("Npc", 10).Die();
         return nullptr;
     },
     Kept},
    {"VehicleSkinKeepsTheOffset",
     [](TargetManagerTest& t) {
         // The rigidbody sits on the car's root but the VehicleStatus on its skin, and the skin is
         // the expected target: what counts is the object carrying the status, not the one
         // carrying the body.
         GameObject& car = t.runner.GetScene().CreateGameObject("Car");
         car.GetTransform().SetPosition(t.OnHomeRay(12));
         car.AddComponent<Rigidbody>().SetKinematic(true);
         GameObject& skin = MakeBox(t.runner, "Skin", t.OnHomeRay(12), Vector3(2, 1.5f, 4));
         skin.SetLayer(LayerTable::Project().NameToLayer("BigDynamic"));
         skin.GetTransform().SetParent(&car.GetTransform(), true);
         return &skin.AddComponent<VehicleStatus>().GetTransform();
     },
     Kept},
    {"WallInFrontHides",
     [](TargetManagerTest& t) -> Transform* {
         t.Wall(5);
         t.Npc("Npc", 10);
         return nullptr;
     },
     Kept},
    {"BeyondReachIsNone",
     [](TargetManagerTest& t) -> Transform* {
         t.Npc("Npc", 51); // its face at 50.5 m
         return nullptr;
     },
     Kept},
    {"TriggerIsPassedThrough",
     [](TargetManagerTest& t) {
         // On the Character layer the wall would be a candidate like the NPC behind it, so being a
         // trigger is what lets the ray through.
         t.Wall(5, "Character").GetComponent<BoxCollider>()->SetTrigger(true);
         return &t.Npc("Npc", 10).GetTransform();
     },
     Vector3(0.0f, 1.3f, 0.0f)},
};

class TargetManagerProbe : public TargetManagerTest, public testing::WithParamInterface<ProbeCase>
{
};

TEST_P(TargetManagerProbe, FindsWhatLiesUnderTheHome)
{
    Transform* expected = GetParam().build(*this);
    Start();
    // Written after Start(), because the first probe has already run by then and may have changed
    // both fields.
    aiming->autoAimOffset = Kept;
    aiming->AutoAimTarget = &camera->GetTransform(); // a stale target the probe must drop
    aiming->UpdateAutoAimTarget();
    EXPECT_EQ(aiming->AutoAimTarget.Get(), expected);
    EXPECT_NEAR(Vector3::Distance(aiming->autoAimOffset, GetParam().offset), 0.0f, 1e-4f);
}

// GoogleTest appends the row's name to the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TargetManagerProbe, testing::ValuesIn(ProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hero from the game's template with his chest on the home's ray: seen, but never taken.
TEST_F(TargetManagerTest, TheProbeNeverTakesThePlayerHimself)
{
    GameObject* hero = Instantiate(Templates::Find("Player"));
    ASSERT_NE(hero, nullptr);
    hero->GetTransform().SetPosition(OnHomeRay(6) - Vector3(0.0f, 1.0f, 0.0f));
    Start();
    // With no player set, the first probe does take the hero. This makes the second result
    // meaningful: the null there comes from the player field and not from a ray that missed.
    aiming->player = nullptr;
    aiming->UpdateAutoAimTarget();
    ASSERT_EQ(aiming->AutoAimTarget.Get(), &hero->GetTransform()) << "the ray meets him";

    aiming->player = hero->GetComponent<Player>();
    aiming->UpdateAutoAimTarget();
    EXPECT_EQ(aiming->AutoAimTarget.Get(), nullptr);
}

TEST_F(TargetManagerTest, TheProbeRunsOnItsOwnWithAutoAimOffAndOnlyClearsWhenDisabled)
{
    HitEntity& npc = Npc("Npc", 10);
    Start();
    // Switched off after Start(), which loads the stored switch and turns it on when nothing is
    // stored.
    aiming->UseAutoAim = false;
    EXPECT_EQ(aiming->AutoAimTarget.Get(), &npc.GetTransform()); // the first probe runs at once
    aiming->AutoAimTarget = nullptr;
    runner.Step(32, Frame);
    EXPECT_EQ(aiming->AutoAimTarget.Get(), &npc.GetTransform());

    aiming->SetEnabled(false);
    // 33 frames are about 0.516 s, one frame more than the half second in which the probe was seen
    // to repeat above.
    runner.Step(33, Frame);
    EXPECT_EQ(aiming->AutoAimTarget.Get(), nullptr);
}

// One row of settings and what they lead to. The red flag is compared only when enabled is true,
// so its value in HiddenGlidesOn claims nothing about the colour.
struct CrosshairCase
{
    const char* name;
    std::function<void(TargetManager&)> set;
    bool target;
    bool movesImage;   // the image stands on the gliding point
    bool towardTarget; // the glide heads for the target's chest
    bool red;
    bool enabled;
};

// Flags follow the struct's order. AutoAimOffGlidesWithoutTheImage with true, false, true, false,
// true reads: a target is there, the image stays home, the point still glides to the chest, the
// image is not red, and it is shown.
const CrosshairCase CrosshairCases[] = {
    {"GlidesToTheTarget", [](TargetManager&) {}, true, true, true, true, true},
    {"AutoAimOffGlidesWithoutTheImage", [](TargetManager& a) { a.UseAutoAim = false; }, true, false, true,
     false, true},
    {"HiddenGlidesOn", [](TargetManager& a) { a.HideCrosshair = true; }, true, true, false, false, false},
    {"StillGlidesHomeStillRed", [](TargetManager& a) { a.MoveCrosshair = false; }, true, true, false, true,
     true},
    {"UncolouredIsWhite", [](TargetManager& a) { a.ColorCrosshair = false; }, true, true, true, false, true},
    {"NoTargetIsHomeAndWhite", [](TargetManager&) {}, false, true, false, false, true},
};

class TargetManagerCrosshair : public TargetManagerTest, public testing::WithParamInterface<CrosshairCase>
{
};

TEST_P(TargetManagerCrosshair, GlidesAndColours)
{
    const CrosshairCase& row = GetParam();
    HitEntity& npc = Npc("Npc", 10);
    // Deactivated rather than left out, so that the chest's screen point below can still be worked
    // out from its transform.
    if (!row.target)
        npc.GetGameObject().SetActive(false);
    Start();
    aiming->UpdateAutoAimTarget();
    // Neither red nor white, so a match shows that the service used CrosshairColor itself.
    aiming->CrosshairColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
    row.set(*aiming);
    const Vector3 chest = camera->WorldToScreenPoint(npc.GetTransform().GetPosition() + Vector3(0, 1.3f, 0));
    const Vector3 homePoint(Home.x, Home.y, 0.0f);

    runner.Step(Frame); // sets the goal
    const Vector3 before = aiming->RopeAimPosition();
    runner.Step(Frame);
    const Vector3 goal = row.towardTarget ? Vector3(chest.x, chest.y, 0.0f) : homePoint;
    // At speed 1 a frame closes 1/64 of the gap.
    EXPECT_NEAR(Vector3::Distance(aiming->RopeAimPosition(), Vector3::Lerp(before, goal, Frame)), 0.0f,
                1e-3f);
    const Vector2 expectedImage =
        row.movesImage ? Vector2(aiming->RopeAimPosition().x, aiming->RopeAimPosition().y) : Home;
    EXPECT_NEAR((CrosshairAt() - expectedImage).Magnitude(), 0.0f, 1e-2f);
    EXPECT_EQ(image->IsEnabled(), row.enabled);
    if (row.enabled)
    {
        EXPECT_EQ(image->GetColor(), row.red ? Color::Red : aiming->CrosshairColor);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetManagerCrosshair, testing::ValuesIn(CrosshairCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SwitchCase
{
    const char* name;
    const char* stored; // null: nothing stored
    bool expected;
    int errors;
};

const SwitchCase SwitchCases[] = {
    {"MissingIsOnAndStored", nullptr, true, 0},
    {"StoredOffIsOff", "{\"$content\":false,\"$type\":\"System.Boolean\"}", false, 0},
    {"UnreadableIsOn", "{\"$content\":fal", true, 0},
    {"ARecordIsOnWithOneError",
     "{\"isDone\":true,\"achiveCounter\":1,\"achiveTarget\":2,\"$type\":\"Achievement+"
     "SaveLoadAchievmentStruct\"}",
     true, 1},
};

class TargetManagerSwitch : public TargetManagerTest, public testing::WithParamInterface<SwitchCase>
{
};

TEST_P(TargetManagerSwitch, LoadsTheStoredSwitch)
{
    // The raw text goes in before Start(), as the switch is loaded there; this lets a row store
    // broken or foreign content.
    if (GetParam().stored)
        store->Live().SetString(BaseProfile::FullKey("AutoAim"), GetParam().stored);
    // Starts as the opposite of the expected value, so a load that leaves the field untouched
    // fails the test.
    aiming->UseAutoAim = !GetParam().expected;
    Start();
    EXPECT_EQ(aiming->UseAutoAim, GetParam().expected);
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().errors);
    if (GetParam().errors)
    {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AutoAim"));
    }
    // A value still missing would become false here, so passing proves that the default was
    // written back as true.
    if (!GetParam().stored)
    {
        EXPECT_TRUE(BaseProfile::ResolveValueWitoutDefault<bool>("AutoAim").value_or(false));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetManagerSwitch, testing::ValuesIn(SwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetManagerTest, ChangingTheSwitchStoresItPutsTheCrosshairHomeAndShowsItQuietly)
{
    GameObject& canvas = home->GetTransform().GetParent()->GetGameObject();
    Toggle& toggle = Element("Toggle", canvas).GetGameObject().AddComponent<Toggle>();
    aiming->AutoAimToggle = &toggle;
    toggle.onValueChangedListeners.emplace_back(Ref<GameObject>(&aiming->GetGameObject()), "ChangeAutoAim");
    Npc("Npc", 10);
    Start();
    EXPECT_TRUE(toggle.IsOn());
    // One second of gliding. The assertion makes sure the crosshair has really left home, or the
    // check for its return would pass without any move.
    runner.Step(64, Frame);
    ASSERT_GT((CrosshairAt() - Home).Magnitude(), 5.0f);

    toggle.SetIsOn(false); // the player's click
    EXPECT_FALSE(aiming->UseAutoAim);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_NEAR((CrosshairAt() - Home).Magnitude(), 0.0f, 1e-2f);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<bool>("AutoAim"), std::optional<bool>(false));
    runner.Step(Frame);
    EXPECT_EQ(image->GetColor(), Color::White);
}

TEST_F(TargetManagerTest, StartingWithoutTheImageWarnsAndTurnsAutoAimOff)
{
    // A body stands ready on the ray, so a null target after 40 frames, or 0.625 s, means that no
    // probe took it.
    Npc("Npc", 10);
    aiming->CrosshairImage = nullptr;
    Start();
    runner.Step(40, Frame);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Crosshair Image is not set!"));
    EXPECT_FALSE(aiming->UseAutoAim);
    EXPECT_FALSE(aiming->IsInvoking());
    EXPECT_EQ(aiming->AutoAimTarget.Get(), nullptr);
}

TEST_F(TargetManagerTest, StartingWithoutTheHomeRunsNoProbe)
{
    aiming->CrosshairStart = nullptr;
    Start();
    runner.Step(Frame);
    EXPECT_FALSE(aiming->IsInvoking());
    EXPECT_FALSE(aiming->UseAutoAim);
}

TEST_F(TargetManagerTest, WithoutACameraItTakesTheCameraManagers)
{
    CameraManager& cameras = runner.GetScene().CreateGameObject("Cameras").AddComponent<CameraManager>();
    aiming->Camera = nullptr;
    Start();
    EXPECT_EQ(aiming->Camera.Get(), cameras.GetCamera());
}

TEST_F(TargetManagerTest, AShotFollowsTheSettledGlideOntoTheChest)
{
    // The chest is 1.3 above the ray at depth 10, so the ray to it passes about 0.65 above the
    // crate's centre at depth 5, while the crate reaches up only 0.15. A shot along the home's ray
    // would meet the crate instead.
    HitEntity& dummy = Npc("Dummy", 10);
    // A small crate the probe looks past lies on the home's ray, below the ray to the chest.
    MakeBox(runner, "Crate", OnHomeRay(5), Vector3(0.3f, 0.3f, 0.3f));
    Start();
    // Eight seconds at 1/64 of the gap per frame leave (63/64)^512, about 0.03 percent of it, so
    // the aim has practically settled on the chest.
    runner.Step(64 * 8, Frame);
    Vector3 direction;
    const CastResult& result =
        aiming->ShootFromCamera(nullptr, Vector3::Zero, direction, 100.0f, nullptr, false);
    EXPECT_EQ(result.HitEntity.Get(), &dummy);
}
} // namespace
