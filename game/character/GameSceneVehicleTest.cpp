#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/camera/CameraManager.h"
#include "game/character/DamageType.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/SeatPoseTestKit.h"
#include "game/character/TargetManager.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/core/RadioManager.h"
#include "game/quests/Achievement.h"
#include "game/ui/MiniMap.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr float Step = 0.02f;

// Hears the kinds of death the quests are told of.
class DeathKindListener : public Achievement
{
public:
    void PlayerDeadEvent(SuicideAchievment::DethType type) override { heard.push_back(type); }
    std::vector<SuicideAchievment::DethType> heard;
};

const bool listenerType = ComponentTypes::Register<DeathKindListener>("GameSceneDeathKindListener");

// The city with the test's listener on its event hub.
JsonValue GameWithListener()
{
    JsonValue scene = JsonReader::Read(AssetFiles::ReadText("scenes/Game.json").value_or("")).value;
    for (JsonValue& object : scene.Find("objects")->Items())
        if (const JsonValue* name = object.Find("name"); name && name->GetString() == "GameEventManager")
        {
            JsonValue listener = JsonValue::MakeObject();
            listener.Set("type", "GameSceneDeathKindListener");
            object.Find("components")->Append(std::move(listener));
        }
    return scene;
}

bool Shown(const Ref<GameObject>& button)
{
    const GameObject* object = button.Get();
    return object && object->IsActiveInHierarchy();
}

// A piece of the HUD is a shown image with no shown image above it: a pad's base and thumb are the
// pad's.
struct HudPiece
{
    std::string name;
    Rect rect;
};

std::vector<HudPiece> ShownHudPieces(Runtime& runtime, const std::vector<std::string>& backdrops = {})
{
    auto shown = [](const UIImage& image) { return image.IsActiveAndEnabled() && image.GetColor().a > 0.0f; };
    const float screenArea = static_cast<float>(Screen::Width() * Screen::Height());
    std::vector<HudPiece> pieces;
    for (UIImage* image : runtime.FindObjectsOfType<UIImage>())
    {
        RectTransform* rect = image->GetGameObject().GetComponent<RectTransform>();
        if (!shown(*image) || !rect ||
            std::find(backdrops.begin(), backdrops.end(), image->GetGameObject().GetName()) !=
                backdrops.end())
            continue;
        bool inPiece = false;
        for (const Transform* above = image->GetTransform().GetParent(); above && !inPiece;
             above = above->GetParent())
            if (const UIImage* outer = above->GetGameObject().GetComponent<UIImage>())
                inPiece = shown(*outer);
        const Rect on = rect->GetScreenRect();
        if (inPiece || on.width * on.height > 0.5f * screenArea)
            continue; // a part of a piece, or a backdrop under everything
        pieces.push_back({image->GetGameObject().GetName(), on});
    }
    return pieces;
}

// Each pair of pieces that cover each other, with their screen rectangles.
std::vector<std::string> Overlaps(const std::vector<HudPiece>& pieces)
{
    auto describe = [](const HudPiece& piece) {
        const Rect& r = piece.rect;
        return piece.name + " (" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
               std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
    };
    std::vector<std::string> overlaps;
    for (std::size_t a = 0; a < pieces.size(); ++a)
        for (std::size_t b = a + 1; b < pieces.size(); ++b)
            if (pieces[a].rect.Overlaps(pieces[b].rect))
                overlaps.push_back(describe(pieces[a]) + " / " + describe(pieces[b]));
    return overlaps;
}
} // namespace

// The game's own city, the hero and its parked car, played with the keyboard: R gets him in and out.
class GameSceneVehicleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        ASSERT_TRUE(listenerType);
        SceneManager::Get().LoadSceneFromDocument("Game", GameWithListener());
        runner.Step(30, Step);
        hero = PlayerInteractionsManager::Instance().Player();
        car = runner.GetScene().Find("Car")->GetComponent<DrivableVehicle>();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    PlayerInteractionsManager& Interactions() { return PlayerInteractionsManager::Instance(); }
    int Frame() { return runner.GetRuntime().GetTime().frameCount; }

    void Press(KeyCode key)
    {
        script.PressKey(Frame() + 1, key);
        script.ReleaseKey(Frame() + 2, key);
        runner.Step(3, Step);
    }

    // Steps until done, at most for the seconds given; whether it came.
    bool StepUntil(const std::function<bool()>& done, float seconds)
    {
        for (float time = 0.0f; time < seconds && !done(); time += Step)
            runner.Step(1, Step);
        return done();
    }

    // Puts him on the street 10 m behind the car's door, looking along the car, the view behind him.
    void StandBehindTheCar()
    {
        const Transform& pose = car->GetTransform();
        const Vector3 at = pose.GetPosition() + pose.GetRight() * 1.6f - pose.GetForward() * 10.0f;
        hero->GetTransform().SetPositionAndRotation(at, pose.GetRotation());
        if (Rigidbody* body = hero->GetComponent<Rigidbody>())
        {
            body->SetPosition(at);
            body->SetRotation(pose.GetRotation());
        }
        runner.Step(75, Step); // the view swings back behind him
    }

    // Puts him that far from the car's middle, on the level of its wheels, at that angle from its
    // forward axis, facing it.
    void StandAroundTheCar(float metres, float degrees)
    {
        const Transform& pose = car->GetTransform();
        const Vector3 ahead = Vector3(pose.GetForward().x, 0.0f, pose.GetForward().z).Normalized();
        const Vector3 out = Quaternion::AngleAxis(degrees, Vector3::Up) * ahead;
        const Vector3 at = pose.GetPosition() + out * metres;
        const Quaternion facing = Quaternion::LookRotation(-out, Vector3::Up);
        hero->GetTransform().SetPositionAndRotation(at, facing);
        if (Rigidbody* body = hero->GetComponent<Rigidbody>())
        {
            body->SetPosition(at);
            body->SetRotation(facing);
            body->SetVelocity(Vector3::Zero);
        }
    }

    // W until the car is the one to take and the get-in button shows: false when it never does.
    bool WalkUpToTheCar()
    {
        script.PressKey(Frame() + 1, KeyCode::W);
        const bool shown = StepUntil([&] { return Shown(Interactions().GetInVehicleButton); }, 8.0f);
        script.ReleaseKey(Frame() + 1, KeyCode::W);
        // The stick's axis falls back to rest over a few frames; a push on it would end his walk.
        runner.Step(25, Step);
        return shown;
    }

    // R: the walk to the door, the slide onto it and the seat; false when he never sits.
    bool GetIn()
    {
        Press(KeyCode::R);
        return StepUntil([&] { return Interactions().inVehicle && !Interactions().MovePlayerToVehicle; },
                         12.0f);
    }

    // The get-out button shows and he has taken his seat: what a press needs.
    bool CanGetOut()
    {
        return Shown(Interactions().GetOutVehicleButton) && Interactions().IsPossibleGetOut();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-vehicle-" + std::to_string(::getpid()));
    LogCapture log;
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    Player* hero = nullptr;
    DrivableVehicle* car = nullptr;
};

// A car parked beside his way offers its door from anywhere within the six metres the choice keeps
// a candidate, whichever side he stands on, and no longer once he is farther.
TEST_F(GameSceneVehicleTest, TheGetInButtonShowsWithinSixMetresOfTheCarAllRoundIt)
{
    struct Stand
    {
        float metres;
        float degrees; // from the car's forward axis
        bool shown;
    };
    const Stand stands[] = {
        {6.6f, 0.0f, false},  {5.4f, 0.0f, true},   {6.6f, 45.0f, false}, {5.4f, 45.0f, true},
        {6.6f, 90.0f, false}, {5.4f, 90.0f, true},  {5.4f, 135.0f, true}, {6.6f, 135.0f, false},
        {5.4f, 180.0f, true}, {4.0f, 225.0f, true}, {2.5f, 270.0f, true}, {6.6f, 270.0f, false},
        {5.4f, 315.0f, true},
    };
    for (const Stand& stand : stands)
    {
        StandAroundTheCar(stand.metres, stand.degrees);
        runner.Step(15, Step); // three choices of the vehicle to take
        EXPECT_EQ(Shown(Interactions().GetInVehicleButton), stand.shown)
            << stand.metres << " m at " << stand.degrees << " degrees";
        if (stand.shown)
        {
            EXPECT_EQ(Interactions().LastDrivableVehicle.Get(), car) << "the parked car is the one to take";
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// From in front of the car, from behind it and from either side, R walks him round to a door that
// opens and seats him through it: a short walk, not rounds of the car until the walk gives up.
TEST_F(GameSceneVehicleTest, FromEverySideRWalksHimToADoorAndSeatsHimWithoutCircling)
{
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f})
    {
        SCOPED_TRACE(testing::Message() << "from " << degrees << " degrees off the car's nose");
        StandAroundTheCar(4.0f, degrees);
        ASSERT_TRUE(StepUntil([&] { return Shown(Interactions().GetInVehicleButton); }, 1.0f));
        Press(KeyCode::R);
        ASSERT_TRUE(hero->MoveToCar);
        float walked = 0.0f;
        float seconds = 0.0f;
        Vector3 at = hero->GetTransform().GetPosition();
        for (; seconds < 12.0f && hero->MoveToCar; seconds += Step)
        {
            runner.Step(1, Step);
            walked += Vector3::Distance(at, hero->GetTransform().GetPosition());
            at = hero->GetTransform().GetPosition();
        }
        EXPECT_TRUE(Interactions().inVehicle);
        EXPECT_TRUE(car->AnimateGetInOut) << "seated through the door, not at once on giving up";
        EXPECT_LT(seconds, 5.0f);
        EXPECT_LT(walked, 13.0f) << "half round the car at most";
        ASSERT_TRUE(StepUntil([&] { return CanGetOut(); }, 8.0f));
        Press(KeyCode::R);
        ASSERT_TRUE(StepUntil([&] { return !Interactions().inVehicle && hero->IsEnabled() &&
                                           !hero->GetTransform().GetParent(); }, 5.0f));
        runner.Step(static_cast<int>(PlayerInteractionsManager::waitingTimeForVehicleButtons / Step) + 10, Step);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// From 10 m he walks up to the car, whose icon the get-in button wears; R walks him to its door, the
// slide ends on it and his bones take the seat's pose within 3 s; W drives; at rest R lets him out
// calmly, every service back on him on foot, and the get-in button shows again 5 s later.
TEST_F(GameSceneVehicleTest, RTakesHimToTheWheelWDrivesAndAtRestRLetsHimOutCalmly)
{
    StandBehindTheCar();
    ASSERT_TRUE(WalkUpToTheCar()) << "the get-in button never showed";
    EXPECT_EQ(Interactions().LastDrivableVehicle.Get(), car);
    const UIImage* icon = Interactions().GetInVehicleButton->GetComponent<UIImage>();
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->path, "UI/VehicleIcons/Car");

    const Transform& door = *car->VehiclePoints.EnterFromPositions[0].Get();
    Press(KeyCode::R);
    EXPECT_TRUE(hero->MoveToCar) << "R walks him to the door";
    bool slid = false;
    Vector3 slideEnd;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Interactions().MovePlayerToVehicle)
                slid = true;
            else if (slid && slideEnd == Vector3::Zero)
                slideEnd = hero->GetTransform().GetPosition();
            return Interactions().inVehicle && slid && !Interactions().MovePlayerToVehicle;
        },
        12.0f));
    EXPECT_LT(Vector3::Distance(slideEnd, door.GetPosition()), 0.01f) << "the slide ends on entry 0";
    const Transform* hips = Interactions().CharacterHips();
    const Transform* seat = Interactions().DriverHips();
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(StepUntil([&] { return WorstBone(*hips, *seat) < 2.0f; }, 3.0f))
        << "every bone within 2 degrees of its partner in 3 s, at worst " << WorstBone(*hips, *seat);

    const Vector3 parked = car->GetTransform().GetPosition();
    script.PressKey(Frame() + 1, KeyCode::W);
    runner.Step(500, Step);
    script.ReleaseKey(Frame() + 1, KeyCode::W);
    EXPECT_GT(Vector3::Distance(car->GetTransform().GetPosition(), parked), 20.0f) << "10 s of W drove it";
    script.PressKey(Frame() + 1, KeyCode::S);
    StepUntil([&] { return car->Speed() < 1.0f; }, 10.0f);
    script.ReleaseKey(Frame() + 1, KeyCode::S);
    const Rigidbody& body = *car->GetMainRigidbody();
    ASSERT_TRUE(StepUntil([&] { return body.GetVelocity().Magnitude() < 0.3f; }, 10.0f)) << "at rest";
    ASSERT_TRUE(CanGetOut());

    Press(KeyCode::R);
    EXPECT_FALSE(Interactions().inVehicle);
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr) << "a calm exit";
    EXPECT_EQ(hips->GetParent(), Interactions().SkeletonOfCharacter()) << "his hips are his own again";
    EXPECT_EQ(CameraManager::Instance().GetCameraTarget(), &hero->GetTransform());
    EXPECT_TRUE(ControlsPanelManager::Instance()
                    .GetControlPanel(ControlsType::Character)
                    .GetGameObject()
                    .IsActiveInHierarchy());
    ASSERT_NE(RadioManager::Instance(), nullptr);
    EXPECT_FALSE(RadioManager::Instance()->IsPlay()) << "the radio stops";
    EXPECT_EQ(MiniMap::Instance()->Target.Get(), &hero->GetGameObject());
    runner.Step(230, Step); // 4.7 s after
    EXPECT_FALSE(Shown(Interactions().GetInVehicleButton));
    runner.Step(25, Step);
    EXPECT_TRUE(Shown(Interactions().GetInVehicleButton)) << "5 s after getting out, by the car";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// A walk to the door that has lasted 10 s (he went round and round whatever stood in his way) seats
// him at once, and in the seat's pose: not standing at the door as the car drives off.
TEST_F(GameSceneVehicleTest, AWalkStuckForTenSecondsSeatsHimAtOnceInTheSeatsPose)
{
    StandBehindTheCar();
    ASSERT_TRUE(WalkUpToTheCar());
    Press(KeyCode::R);
    ASSERT_TRUE(hero->MoveToCar);
    hero->MoveToCarTimer = Player::MoveToCarTimeout;

    ASSERT_TRUE(StepUntil([&] { return Interactions().inVehicle; }, 0.5f)) << "the timeout gets him in";
    runner.Step(5, Step);
    const Transform* hips = Interactions().CharacterHips();
    const Transform* seat = Interactions().DriverHips();
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(seat, nullptr);
    EXPECT_LT(Vector3::Distance(hips->GetPosition(), seat->GetPosition()), 0.05f) << "his hips in the seat";
    EXPECT_LT(WorstBone(*hips, *seat), 2.0f) << "every bone in the seat's pose";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// The window's shape the game runs in: the HUD is laid out on the height, so a narrower screen pulls
// the corners together, and at 4:3 the wheel's and the pedals' corners come within reach of the middle.
struct ScreenShape
{
    const char* name;
    int width;
    int height;
};

class GameSceneVehicleHudTest : public GameSceneVehicleTest, public testing::WithParamInterface<ScreenShape>
{
protected:
    void SetUp() override
    {
        Screen::SetSize(GetParam().width, GetParam().height);
        GameSceneVehicleTest::SetUp();
    }
    void TearDown() override
    {
        Screen::SetSize(width, height);
        GameSceneVehicleTest::TearDown();
    }

    const int width = Screen::Width();
    const int height = Screen::Height();
};

// While he drives, no shown piece of the car's HUD covers another: the radio's station display, the
// get-out button, the look pad, the wheel, the pedals, the bars and the map each keep a part of the
// screen of their own, so a touch meant for one never lands on another.
TEST_P(GameSceneVehicleHudTest, NothingShownOnTheCarsHudCoversAnotherPieceOfIt)
{
    StandBehindTheCar();
    ASSERT_TRUE(WalkUpToTheCar());
    ASSERT_TRUE(GetIn());
    ASSERT_TRUE(StepUntil([&] { return CanGetOut(); }, 8.0f));
    ASSERT_NE(RadioManager::Instance(), nullptr);
    ASSERT_TRUE(RadioManager::Instance()->IsPlay());
    GameObject* display = RadioManager::Instance()->RadioPanel.Get();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->IsActiveInHierarchy());
    // A hero who folds into a car has the car panel's button for it among the others, as his set-up
    // shows it.
    Transform* fold =
        ControlsPanelManager::Instance().GetControlPanel(ControlsType::Car).Find("Transformation");
    ASSERT_NE(fold, nullptr);
    fold->GetGameObject().SetActive(true);
    runner.Step(1, Step);
    const std::vector<HudPiece> pieces = ShownHudPieces(runner.GetRuntime());
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                            [&](const HudPiece& p) { return p.name == display->GetName(); }));
    for (const char* name : {"Look", "Transformation"})
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [name](const HudPiece& p) {
            return p.name == name;
        })) << name;
    const std::vector<std::string> overlaps = Overlaps(pieces);
    EXPECT_TRUE(overlaps.empty()) << "on the car's HUD at " << GetParam().name << ": "
                                  << testing::PrintToString(overlaps);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneVehicleHudTest,
                         testing::Values(ScreenShape{"FourByThree", 1024, 768},
                                         ScreenShape{"SixteenByTen", 1280, 800},
                                         ScreenShape{"SixteenByNine", 1280, 720},
                                         ScreenShape{"TwentyOneByNine", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window resized while he walks and again while he drives, from one shape to the next: within a
// frame the crosshair sits at its home's anchor on the new screen, a shot goes where it shows, and no
// shown piece of the HUD covers another.
TEST_F(GameSceneVehicleTest, AfterEachResizeTheCrosshairSitsAtItsHomeAndShotsHitWhatItIsOn)
{
    TargetManager* aiming = TargetManager::Instance();
    ASSERT_NE(aiming, nullptr);
    RectTransform* home = aiming->CrosshairStart.Get();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(aiming->CrosshairImage.Get(), nullptr);
    RectTransform* crosshair = aiming->CrosshairImage->GetGameObject().GetComponent<RectTransform>();
    ASSERT_NE(crosshair, nullptr);
    const ScreenShape shapes[] = {
        {"SixteenByNine", 1280, 720}, {"FourByThree", 1024, 768}, {"TwentyOneByNine", 2560, 1080}};

    // On foot the look pad is the right half of the screen, under the buttons: it takes the touches
    // they leave.
    std::vector<std::string> backdrops = {"RotatePad"};

    auto resizeAndCheck = [&](const char* where) {
        for (const ScreenShape& shape : shapes)
        {
            const std::string at = std::string(where) + " at " + shape.name;
            runner.SetScreenSize(shape.width, shape.height);
            // The home's anchor on the new screen, the layout being matched on the height.
            const float scale = static_cast<float>(shape.height) / Canvas::ReferenceHeight;
            const Vector2 expected(static_cast<float>(shape.width) * home->GetAnchorMin().x +
                                       home->GetAnchoredPosition().x * scale,
                                   static_cast<float>(shape.height) * home->GetAnchorMin().y +
                                       home->GetAnchoredPosition().y * scale);
            // A crate on the ray through that point: nothing the probe would glide the crosshair to.
            const Ray ray = aiming->GetCamera()->ScreenPointToRay(Vector3(expected.x, expected.y, 0.0f));
            GameObject& crate = MakeBox(runner, "Crate", ray.GetPoint(8.0f), Vector3(0.3f, 0.3f, 0.3f));
            runner.Step(2, Step);

            ASSERT_EQ(aiming->AutoAimTarget.Get(), nullptr) << at;
            EXPECT_LT(Vector2::Distance(home->GetScreenPosition(), expected), 1.0f) << at;
            EXPECT_LT(Vector2::Distance(crosshair->GetScreenPosition(), expected), 1.0f)
                << at << ": the crosshair at " << testing::PrintToString(crosshair->GetScreenPosition());
            Vector3 direction;
            const CastResult& shot =
                aiming->ShootFromCamera(nullptr, Vector3::Zero, direction, 0.0f, nullptr, false);
            EXPECT_EQ(shot.TargetObject.Get(), &crate) << at;
            const std::vector<std::string> overlaps =
                Overlaps(ShownHudPieces(runner.GetRuntime(), backdrops));
            EXPECT_TRUE(overlaps.empty()) << at << ": " << testing::PrintToString(overlaps);
            Object::DestroyImmediate(crate);
        }
    };

    StandBehindTheCar();
    resizeAndCheck("on foot");
    runner.SetScreenSize(1920, 1080);
    ASSERT_TRUE(WalkUpToTheCar());
    ASSERT_TRUE(GetIn());
    ASSERT_TRUE(StepUntil([&] { return CanGetOut(); }, 8.0f));
    backdrops.clear();
    resizeAndCheck("in the car");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// With the car moving at 16 m/s, R throws him out as a ragdoll, which stands up again.
TEST_F(GameSceneVehicleTest, AtSixteenMetresASecondRThrowsHimOutAsARagdollThatStandsUp)
{
    StandBehindTheCar();
    ASSERT_TRUE(WalkUpToTheCar());
    ASSERT_TRUE(GetIn());
    ASSERT_TRUE(StepUntil([&] { return CanGetOut(); }, 8.0f));
    Rigidbody& body = *car->GetMainRigidbody();
    const Vector3 fast = car->GetTransform().GetForward() * 16.0f;
    for (int frame = Frame() + 1; frame <= Frame() + 2; ++frame)
        script.At(frame, [&body, fast](InputService&) { body.SetVelocity(fast); });
    Press(KeyCode::R);
    EXPECT_FALSE(Interactions().inVehicle);
    EXPECT_TRUE(StepUntil([&] { return hero->GetCurrentRagdoll() != nullptr; }, 3.0f))
        << "thrown out as a ragdoll";
    EXPECT_TRUE(StepUntil([&] { return !hero->GetCurrentRagdoll() && hero->IsEnabled(); }, 15.0f))
        << "who stands up";
    EXPECT_FALSE(hero->Dead);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// Killed at the wheel, he dies of a car accident and stands again at the hospital.
TEST_F(GameSceneVehicleTest, KilledAtTheWheelHeDiesOfACarAccidentAndStandsAtTheHospital)
{
    StandBehindTheCar();
    ASSERT_TRUE(WalkUpToTheCar());
    ASSERT_TRUE(GetIn());
    hero->OnHit(DamageType::Collision, nullptr, 100000.0f, Vector3::Zero, Vector3::Zero);
    EXPECT_FALSE(Interactions().inVehicle);
    const Vector3 hospital = runner.GetRuntime().Find("HospitalRessurectPoint")->GetTransform().GetPosition();
    EXPECT_TRUE(StepUntil(
        [&] {
            Vector3 away = hero->GetTransform().GetPosition() - hospital;
            away.y = 0.0f;
            return !hero->Dead && away.Magnitude() < 0.5f;
        },
        30.0f))
        << "he stands at the hospital";
    const auto* listener = runner.GetRuntime().FindObjectOfType<DeathKindListener>();
    ASSERT_NE(listener, nullptr);
    // The quests hear of the death a moment after he stands again.
    StepUntil([&] { return !listener->heard.empty(); }, 2.0f * PlayerDieManager::DeadEventDelay + 1.0f);
    EXPECT_EQ(listener->heard,
              std::vector<SuicideAchievment::DethType>{SuicideAchievment::DethType::CarAccident});
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}

// On the desktop the HUD's vehicle buttons take mouse clicks: a click on the get-in button walks him
// to the door as R does.
TEST_F(GameSceneVehicleTest, AClickOnTheGetInButtonWalksHimToTheDoor)
{
    StandBehindTheCar();
    ASSERT_TRUE(WalkUpToTheCar());
    const Vector2 button =
        Interactions().GetInVehicleButton->GetComponent<RectTransform>()->GetScreenRect().Center();
    script.PressMouse(Frame() + 1, MouseButton::Left, button);
    script.ReleaseMouse(Frame() + 3, MouseButton::Left);
    runner.Step(4, Step);
    EXPECT_TRUE(hero->MoveToCar);
    EXPECT_TRUE(StepUntil([&] { return Interactions().inVehicle; }, 12.0f));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
