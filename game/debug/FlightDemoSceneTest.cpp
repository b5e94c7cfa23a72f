#include "engine/app/HeadlessRunner.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/Config.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/city/CityBuilder.h"
#include "game/core/TestProfileStore.h"
#include "game/debug/FlightDemoStart.h"
#include "game/economy/StatsManager.h"
#include "game/ui/DangerIndicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

constexpr float Cruise = 60.0f; // m: the height he levels off at

// No building of the layout stands near a line of flight.
bool ClearFlight(const CityLayout& city, const Vector3& from, const Vector3& to)
{
    const Vector3 line = to - from;
    const float length = line.Magnitude();
    for (float along = 0.0f; along <= length; along += 1.0f)
    {
        const Vector3 at = from + line * (along / length);
        for (const Building& building : city.buildings)
            if (building.height > at.y - 4.0f && building.footprint.Inset(-4.0f).Contains(at.x, at.z))
                return false;
    }
    return true;
}

// The flight demo as the program shows it, but left on the street where the game starts him: the
// demo's own start, which lifts him into the air, is switched off so each test takes off itself.
class FlightDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        JsonValue document = JsonReader::Read(AssetFiles::ReadText("scenes/FlightDemo.json").value_or("")).value;
        bool found = false;
        if (JsonValue* objects = document.Find("objects"))
            for (JsonValue& root : objects->Items())
                if (const JsonValue* name = root.Find("name"); name && name->GetString() == "Player")
                    if (JsonValue* components = root.Find("components"))
                        for (JsonValue& component : components->Items())
                            if (const JsonValue* type = component.Find("type");
                                type && type->GetString() == "FlightDemoStart")
                            {
                                component.Set("enabled", JsonValue(false));
                                found = true;
                            }
        ASSERT_TRUE(found) << "the demo starts him in the air";
        SceneManager::Get().LoadSceneFromDocument("FlightDemo", std::move(document));
        Frames(30);
        hero = runner.GetRuntime().FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        player = hero->GetComponent<Player>();
        driver = hero->GetComponent<AnimationController>();
        body = hero->GetComponent<Rigidbody>();
        capsule = hero->GetComponent<CapsuleCollider>();
        city = &runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
        ASSERT_TRUE(driver->UseSuperFly && driver->useSuperheroLandings);
    }

    void Frames(int count)
    {
        runner.Step(count, Step);
        frame += count;
    }
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            Frames(1);
        return condition();
    }
    void Tap(KeyCode key)
    {
        script.PressKey(frame, key);
        script.ReleaseKey(frame + 2, key);
    }
    void Hold(KeyCode key) { script.PressKey(frame, key); }
    void Release(KeyCode key) { script.ReleaseKey(frame, key); }

    // Put where the test wants him, still, facing that way; the view swings round behind him.
    void PlaceAt(const Vector3& position, const Vector3& facing)
    {
        body->SetPosition(position);
        body->SetRotation(Quaternion::LookRotation(Flat(facing).Normalized()));
        hero->GetTransform().SetPositionAndRotation(position, Quaternion::LookRotation(Flat(facing).Normalized()));
        body->SetVelocity(Vector3::Zero);
    }

    // A crossing near his start and a road out of it along which he can climb at the raised view's
    // slope (30° or more) to 60 m and fly on 300 m without coming near a building in the way.
    std::optional<std::pair<Vector3, Vector3>> ClearTakeOff(const Vector3& near) const
    {
        const float run = Cruise / std::tan(30.0f * Mathf::Deg2Rad);
        std::vector<int> nodes(city->roadNodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i] = static_cast<int>(i);
        std::sort(nodes.begin(), nodes.end(), [&](int a, int b) {
            return Vector3::Distance(city->roadNodes[a].position, near) < Vector3::Distance(city->roadNodes[b].position, near);
        });
        for (int index : nodes)
        {
            const RoadNode& node = city->roadNodes[index];
            for (int segment : node.segments)
            {
                const RoadSegment& road = city->roads[segment];
                const RoadNode& other = city->roadNodes[road.from == index ? road.to : road.from];
                const Vector3 way = Flat(other.position - node.position).Normalized();
                const Vector3 top = Flat(node.position) + way * run + Vector3(0, Cruise, 0);
                if (ClearFlight(*city, node.position + Vector3(0, 2, 0), top) &&
                    ClearFlight(*city, top, top + way * 300.0f))
                    return std::make_pair(node.position, way);
            }
        }
        return std::nullopt;
    }

    // Turned that way on foot; the view swings round behind him by itself.
    void FaceOnFoot(const Vector3& heading)
    {
        PlaceAt(body->GetPosition(), heading);
        ASSERT_TRUE(StepUntil([&] { return Vector3::Dot(Flat(Eye().GetForward()).Normalized(), heading) > 0.99f; },
                              250))
            << "the view came round behind him";
    }

    const Transform& Eye() const { return CameraManager::Instance().GetCamera()->GetTransform(); }
    const std::string& CameraConfig() const
    {
        return CameraManager::Instance().GetCurrentCameraMode()->Configuration()->GetCurrentMode();
    }
    CameraMode::Type CameraType() const { return CameraManager::Instance().GetCurrentCameraMode()->GetType(); }
    bool Shown(const char* path)
    {
        const GameObject* object = runner.GetRuntime().Find(path);
        return object && object->IsActiveInHierarchy();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("flight-demo-" + std::to_string(::getpid()));
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"flight-demo"};
    ScriptedInput script{runner.GetRuntime()};
    GameObject* hero = nullptr;
    Player* player = nullptr;
    AnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    const CityLayout* city = nullptr;
    int frame = 0;
};

// V takes him off the street at once, into the flight's camera set and controls, and V again sets
// him down with his drag, upright capsule and knock-down holds as they were.
TEST_F(FlightDemoSceneTest, TheFlyKeyTakesHimOffAndSetsHimDown)
{
    const float drag = body->GetDrag();
    const int collisionHolds = player->RDCollInvulHolds();
    const int explosionHolds = player->RDExpInvulHolds();
    ASSERT_FALSE(driver->IsSuperFlying());
    Tap(KeyCode::V);
    EXPECT_TRUE(StepUntil([&] { return driver->IsSuperFlying(); }, 5)) << "within 0.1 s";
    Frames(2);
    EXPECT_EQ(CameraConfig(), "SuperFly");
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls/Character/FlyControls"));
    EXPECT_FALSE(Shown("UI/Canvas/Game/Controls/Character/OnGroundControls"));
    EXPECT_FLOAT_EQ(body->GetDrag(), 1.0f);

    Frames(60); // past the fly buttons' second
    Tap(KeyCode::V);
    EXPECT_TRUE(StepUntil([&] { return !driver->IsSuperFlying(); }, 5));
    Frames(30);
    EXPECT_TRUE(driver->AnimOnGround());
    EXPECT_FLOAT_EQ(body->GetDrag(), drag);
    EXPECT_EQ(capsule->GetDirection(), 1);
    EXPECT_EQ(player->RDCollInvulHolds(), collisionHolds);
    EXPECT_EQ(player->RDExpInvulHolds(), explosionHolds);
    EXPECT_TRUE(Shown("UI/Canvas/Game/Controls/Character/OnGroundControls"));
    EXPECT_EQ(CameraConfig(), "Default");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// V, the view raised and W: he climbs where the camera looks, levels off at 60 m and cruises at 80 %
// of his 10 m/s along its heading; let go, he hovers and slows; Shift sprints him head first at
// 30 m/s; brought down over the street he levels off above it, and V sets him down.
TEST_F(FlightDemoSceneTest, HeClimbsCruisesHoversSprintsAndComesDown)
{
    const float drag = body->GetDrag();
    const auto takeOff = ClearTakeOff(body->GetPosition());
    ASSERT_TRUE(takeOff) << "no road out of a crossing clear of the towers";
    const Vector3 start = takeOff->first;
    const Vector3 heading = takeOff->second;
    PlaceAt(start, heading);
    Frames(5);
    FaceOnFoot(heading);
    const int collisionHolds = player->RDCollInvulHolds();
    const int explosionHolds = player->RDExpInvulHolds();
    Tap(KeyCode::V);
    ASSERT_TRUE(StepUntil([&] { return driver->IsSuperFlying(); }, 5));

    // The view raised as far as it goes and W held, he climbs where it looks; let go, the view
    // swings back to its rest a few degrees over level and so does his way.
    Hold(KeyCode::UpArrow);
    ASSERT_TRUE(StepUntil([&] { return Eye().GetForward().y > 0.55f; }, 300)) << "the view rose";
    Hold(KeyCode::W);
    Frames(20);
    const Vector3 climb = body->GetVelocity();
    EXPECT_GT(Vector3::Dot(climb.Normalized(), Eye().GetForward()), 0.97f) << "up where the camera looks";
    EXPECT_NEAR(climb.Magnitude(), 8.0f, 0.4f);
    ASSERT_TRUE(StepUntil([&] { return body->GetPosition().y >= Cruise; }, 1000)) << "up to 60 m";
    Release(KeyCode::UpArrow);
    ASSERT_TRUE(StepUntil([&] { return std::abs(Eye().GetForward().y) < 0.1f; }, 300)) << "the view levelled";
    Frames(10);
    const Vector3 from = body->GetPosition();
    const Vector3 look = Flat(Eye().GetForward()).Normalized();
    Frames(1000);
    const Vector3 cruise = body->GetPosition() - from;
    EXPECT_NEAR(Flat(cruise).Magnitude() / 20.0f, 8.0f, 0.4f) << "80 % of 10 m/s";
    EXPECT_GT(Vector3::Dot(Flat(cruise).Normalized(), look), 0.98f) << "along the camera's heading";
    EXPECT_LT(std::abs(cruise.y), 0.1f * Flat(cruise).Magnitude()) << "about level";

    // Let go he coasts to a stop, the drag alone slowing him: his way's slight rise fades out and
    // nothing pulls him down.
    Release(KeyCode::W);
    Frames(2);
    const float held = body->GetPosition().y;
    const float drift = 0.3f + std::abs(body->GetVelocity().y);
    float speed = body->GetVelocity().Magnitude();
    for (int i = 0; i < 150; ++i)
    {
        Frames(1);
        EXPECT_NEAR(body->GetPosition().y, held, drift) << "hovering, frame " << i;
        const float now = body->GetVelocity().Magnitude();
        EXPECT_LT(now, speed + 1e-4f) << "slowing, frame " << i;
        speed = now;
    }

    const float stamina = player->stats->stamina.Current;
    Hold(KeyCode::LeftShift);
    Hold(KeyCode::W);
    Frames(50);
    EXPECT_NEAR(body->GetVelocity().Magnitude(), 30.0f, 1.5f);
    EXPECT_EQ(capsule->GetDirection(), 2) << "head first";
    EXPECT_LT(player->stats->stamina.Current, stamina);
    EXPECT_EQ(CameraConfig(), "SuperFlySprint");
    Release(KeyCode::LeftShift);
    Release(KeyCode::W);
    Frames(10);
    EXPECT_EQ(CameraConfig(), "SuperFly");

    // Back over the crossing he took off from, the view lowered, down to 2 m over the street; there he
    // stays when let go, and V sets him down on it.
    PlaceAt(start + Vector3(0, 12, 0), heading);
    Frames(2);
    Hold(KeyCode::DownArrow);
    ASSERT_TRUE(StepUntil([&] { return Eye().GetForward().y < -0.5f; }, 300));
    Hold(KeyCode::W);
    ASSERT_TRUE(StepUntil([&] { return body->GetPosition().y - start.y < 2.0f; }, 300));
    Release(KeyCode::W);
    Release(KeyCode::DownArrow);
    Frames(25);
    EXPECT_GT(body->GetPosition().y - start.y, 1.0f) << "he hovers there";
    Frames(5);
    Tap(KeyCode::V);
    ASSERT_TRUE(StepUntil([&] { return !driver->IsSuperFlying(); }, 5));
    EXPECT_TRUE(StepUntil([&] { return driver->AnimOnGround(); }, 100)) << "landed";
    EXPECT_FLOAT_EQ(body->GetDrag(), drag);
    EXPECT_EQ(capsule->GetDirection(), 1);
    EXPECT_EQ(player->RDCollInvulHolds(), collisionHolds);
    EXPECT_EQ(player->RDExpInvulHolds(), explosionHolds);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// Steered slantwise into the facade of a tall building near his start, he slides along it: never
// inside the building, moving on beside it, the camera in its near-walls set.
TEST_F(FlightDemoSceneTest, SteeredIntoAFacadeHeSlidesAlongIt)
{
    const Vector3 start = body->GetPosition();
    const Building* tower = nullptr;
    Vector3 facade, outward;
    float best = 1e9f;
    for (const Building& building : city->buildings)
    {
        const GroundRect& rect = building.footprint;
        if (building.height < 40.0f || rect.Width() < 30.0f || rect.Depth() < 30.0f)
            continue;
        // The middle of the side that faces his start.
        const bool acrossX = start.x < rect.minX || start.x > rect.maxX;
        const Vector3 side = acrossX ? Vector3(start.x < rect.minX ? rect.minX : rect.maxX, 0, rect.CenterZ())
                                     : Vector3(rect.CenterX(), 0, start.z < rect.minZ ? rect.minZ : rect.maxZ);
        const float distance = Vector3::Distance(side, Flat(start));
        if (distance < best)
        {
            best = distance;
            tower = &building;
            facade = side;
            outward = acrossX ? Vector3(start.x < rect.minX ? -1.0f : 1.0f, 0, 0)
                              : Vector3(0, 0, start.z < rect.minZ ? -1.0f : 1.0f);
        }
    }
    ASSERT_NE(tower, nullptr);
    const Vector3 along = Vector3::Cross(Vector3::Up, outward);
    PlaceAt(facade + outward * 7.0f - along * 7.0f + Vector3(0, start.y, 0), Vector3::Zero - outward);
    FaceOnFoot((along - outward).Normalized());
    Tap(KeyCode::V);
    ASSERT_TRUE(StepUntil([&] { return driver->IsSuperFlying(); }, 5));
    Hold(KeyCode::UpArrow);
    ASSERT_TRUE(StepUntil([&] { return Eye().GetForward().y > 0.2f; }, 300));
    Release(KeyCode::UpArrow);

    Hold(KeyCode::W);
    bool touched = false, nearWallsView = false;
    Vector3 touchedAt;
    for (int i = 0; i < 250; ++i)
    {
        Frames(1);
        const Vector3 at = body->GetPosition();
        ASSERT_FALSE(tower->footprint.Inset(0.1f).Contains(at.x, at.z)) << "inside the building, frame " << i;
        if (!touched && driver->FlyNearWalls())
        {
            touched = true;
            touchedAt = at;
        }
        nearWallsView = nearWallsView || CameraConfig() == "SuperFlyNearWalls";
    }
    Release(KeyCode::W);
    ASSERT_TRUE(touched) << "he reached the facade";
    EXPECT_TRUE(nearWallsView);
    EXPECT_GT(Vector3::Dot(body->GetPosition() - touchedAt, along), 5.0f) << "on along it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// Over 100 m the height hurts him 25 a second and the danger text says so; below, it is gone.
TEST_F(FlightDemoSceneTest, AboveTheLimitHeIsHurtAndWarned)
{
    const Vector3 start = body->GetPosition();
    Tap(KeyCode::V);
    ASSERT_TRUE(StepUntil([&] { return driver->IsSuperFlying(); }, 5));
    PlaceAt(start + Vector3(0, driver->MaxHigh + 5.0f, 0), hero->GetTransform().GetForward());
    Frames(2);
    const DangerIndicator* danger = DangerIndicator::Instance();
    ASSERT_NE(danger, nullptr);
    EXPECT_TRUE(danger->IsShown());
    EXPECT_EQ(danger->Message(), Player::TooHighMessage);
    const float health = player->Health->Current;
    Frames(50);
    EXPECT_NEAR(health - player->Health->Current, 25.0f, 2.0f) << "a second up there";

    PlaceAt(start + Vector3(0, driver->MaxHigh - 5.0f, 0), hero->GetTransform().GetForward());
    Frames(2);
    EXPECT_FALSE(danger->IsShown());
    const float below = player->Health->Current;
    Frames(50);
    EXPECT_GE(player->Health->Current, below);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// Walked off the tallest roof, he spreads out into a glide once he falls faster than 10 m/s, in the
// fly camera, sailing on at 5 m/s; he lands as a superhero, unhurt, and the view is the on-foot one.
TEST_F(FlightDemoSceneTest, OffARoofHeGlidesAndLandsUnhurt)
{
    const Building* roof = nullptr;
    for (const Building& building : city->buildings)
        if (!roof || building.height > roof->height)
            roof = &building;
    ASSERT_NE(roof, nullptr);
    ASSERT_GE(roof->height, 40.0f);
    const GroundRect& top = roof->footprint;
    const Vector3 edge = top.Width() < top.Depth() ? Vector3::Right : Vector3::Forward;
    PlaceAt(Vector3(top.CenterX(), roof->height, top.CenterZ()), edge);
    Frames(10);
    FaceOnFoot(edge);
    const float health = player->Health->Current;

    Hold(KeyCode::W);
    ASSERT_TRUE(StepUntil([&] { return body->GetPosition().y < roof->height - 1.0f; }, 500)) << "off the edge";
    Release(KeyCode::W);
    ASSERT_TRUE(StepUntil([&] { return driver->IsGliding(); }, 300));
    EXPECT_LT(body->GetVelocity().y, -10.0f) << "no glide before 10 m/s of fall";
    Frames(10);
    EXPECT_EQ(CameraType(), CameraMode::Type::Fly);
    EXPECT_NEAR(Flat(body->GetVelocity()).Magnitude(), 5.0f, 0.5f);
    EXPECT_GT(Vector3::Dot(Flat(body->GetVelocity()).Normalized(), Flat(hero->GetTransform().GetForward())), 0.95f);

    ASSERT_TRUE(StepUntil([&] { return driver->AnimOnGround(); }, 1000)) << "down";
    Frames(20);
    EXPECT_FALSE(driver->IsGliding());
    EXPECT_FALSE(player->Dead);
    EXPECT_GE(player->Health->Current, health) << "a superhero landing hurts nothing";
    EXPECT_EQ(CameraType(), CameraMode::Type::ThirdPerson);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// As the program shows it: the demo's start lifts him over the roofs, where he hovers in the flight's
// controls and camera set, the fly buttons shown.
TEST(FlightDemoOpening, HeHoversOverTheRooftops)
{
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"flight-demo-opening"};
    SceneManager::Get().LoadScene("FlightDemo");
    runner.Step(1, Step);
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const Marker* marker = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout().FindMarker("PlayerStart");
    ASSERT_NE(marker, nullptr);
    const Vector3 start = marker->position;
    const float street = start.y;
    runner.Step(150, Step);
    const AnimationController& driver = *hero->GetComponent<AnimationController>();
    EXPECT_TRUE(driver.IsSuperFlying());
    const float altitude = hero->GetComponent<FlightDemoStart>()->Altitude;
    EXPECT_NEAR(hero->GetTransform().GetPosition().y, street + altitude, 0.1f);
    EXPECT_LT(Vector3::Distance(Flat(hero->GetTransform().GetPosition()), Flat(start)), 0.1f) << "still";
    EXPECT_LT(street + altitude, driver.MaxHigh) << "no danger over the roofs";
    EXPECT_TRUE(hero->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hover"));
    EXPECT_EQ(CameraManager::Instance().GetCurrentCameraMode()->Configuration()->GetCurrentMode(), "SuperFly");
    EXPECT_TRUE(runner.GetRuntime().Find("UI/Canvas/Game/Controls/Character/FlyControls")->IsActiveSelf());
    EXPECT_TRUE(runner.GetRuntime().Find("UI/Canvas/Game/Controls/Character/FlyControls/Fly")->IsActiveInHierarchy());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
} // namespace
