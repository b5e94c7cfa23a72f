#include "bench/AllocationCounter.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/HeroTestKit.h"
#include "game/character/MoveState.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/PowerShield.h"
#include "game/character/Rope.h"
#include "game/character/SuperKick.h"
#include "game/character/SurfaceSensor.h"
#include "game/city/CityBuilder.h"
#include "game/controls/InputManager.h"
#include "game/controls/ThirdPersonInput.h"
#include "game/economy/StatsManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

// The hero running down a street: one physics step with his Move, the animator's evaluation in the
// step, the surface check and the anti-tunnelling guard. Heap allocations are counted, those of the
// surface check on their own: it casts into a fixed buffer and must allocate nothing.
//
// The whole hero sprinting down a street of the city: one physics step of the driver reading the
// held channels, his stamina, the body, the locomotion, the sensors and the animator, among the
// city's colliders.

namespace
{
constexpr float Step = 0.02f;

void BM_HeroBodyStep(benchmark::State& state)
{
    HeadlessRunner runner;
    HeroOnGround hero(runner, Vector3(0, 0, -90));
    hero.hero.AddComponent<DontGoThroughThings>();
    hero.Walk(Vector3::Forward, true);
    runner.Step(50, Step); // up to speed
    SurfaceSensor& sensor = *hero.driver.surfaceSensor.Get();
    long steps = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        runner.StepPhysics(1);
        ++steps;
        if (hero.hero.GetTransform().GetPosition().z > 90.0f)
        {
            state.PauseTiming();
            hero.hero.SetActive(false);
            hero.hero.GetTransform().SetPosition(Vector3(0, 0, -90));
            hero.hero.SetActive(true);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(steps);
    const long checkBefore = AllocationCounter::Count();
    for (int check = 0; check < 1000; ++check)
        sensor.CheckSurface();
    state.counters["surfaceCheckAllocs"] = static_cast<double>(AllocationCounter::Count() - checkBefore);
}
BENCHMARK(BM_HeroBodyStep)->Unit(benchmark::kMicrosecond);

// The longest straight road running north, from its southern end.
std::pair<Vector3, Vector3> NorthboundStreet(const CityLayout& city)
{
    std::pair<Vector3, Vector3> best;
    for (const RoadSegment& road : city.roads)
    {
        Vector3 from = city.roadNodes[road.from].position;
        Vector3 to = city.roadNodes[road.to].position;
        if (std::abs(from.x - to.x) > 0.1f)
            continue;
        if (from.z > to.z)
            std::swap(from, to);
        if (to.z - from.z > best.second.z - best.first.z)
            best = {from, to};
    }
    return best;
}

// The whole hero over the city's longest northbound street, his channels held: no camera, so the
// stick's forward is north, and nothing refreshes the channels, so they stay held.
struct CityHero
{
    explicit CityHero(std::initializer_list<InputType> held)
    {
        Scene& scene = runner.GetScene();
        GameObject& cityObject = scene.CreateGameObject("City");
        cityObject.SetActive(false);
        city = &cityObject.AddComponent<CityBuilder>();
        city->SetWriteMapPicture(false);
        cityObject.SetActive(true);
        scene.CreateGameObject("PoolManager").AddComponent<PoolManager>();
        GameObject& input = scene.CreateGameObject("CameraInput");
        input.AddComponent<ThirdPersonInput>();
        InputManager& channels = input.AddComponent<InputManager>();
        std::tie(from, to) = NorthboundStreet(city->GetLayout());
        start = from + Vector3(0.0f, 0.0f, 5.0f);
        hero = Instantiate("Player", start, Quaternion::Identity);
        stamina = &hero->GetComponent<Player>()->stats->stamina;
        for (InputType channel : held)
        {
            InputManager::Input& value = channels.GetInput(channel);
            value.Valid = true;
            value.Value = channel == InputType::Move ? InputManager::Input::Boxed(Vector2(0.0f, 1.0f))
                                                     : InputManager::Input::Boxed(true);
        }
    }

    void PlaceAt(const Vector3& at, const Vector3& velocity = Vector3::Zero)
    {
        hero->SetActive(false);
        hero->GetTransform().SetPosition(at);
        hero->SetActive(true);
        hero->GetComponent<Rigidbody>()->SetVelocity(velocity);
        stamina->Setup();
    }
    // Back to the start within the timed loop, the move itself not timed.
    void Restart(benchmark::State& state, const Vector3& at, const Vector3& velocity = Vector3::Zero)
    {
        state.PauseTiming();
        PlaceAt(at, velocity);
        state.ResumeTiming();
    }

    HeadlessRunner runner;
    CityBuilder* city = nullptr;
    GameObject* hero = nullptr;
    CharacterStat* stamina = nullptr;
    Vector3 from, to, start;
};

void BM_HeroFrame(benchmark::State& state)
{
    CityHero world({InputType::Move, InputType::Sprint});
    world.runner.Step(50, Step); // up to speed
    long steps = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        world.runner.StepPhysics(1);
        ++steps;
        if (world.hero->GetTransform().GetPosition().z > world.to.z - 5.0f)
            world.Restart(state, world.start);
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(steps);
    state.counters["street_m"] = world.to.z - world.from.z;
}
BENCHMARK(BM_HeroFrame)->Unit(benchmark::kMicrosecond);

enum class Flight
{
    Cruise, // super flight over the rooftops along the street
    SprintNearFacade,
    Glide, // a fast fall down the street from high up
};

// The nearest facade's side to the street's start, at half its height: where the sprint flies along it.
Vector3 BesideAFacade(const CityLayout& city, const Vector3& start)
{
    const Building* nearest = nullptr;
    float best = 1e9f;
    for (const Building& building : city.buildings)
    {
        const float distance = std::abs(building.footprint.minX - start.x) + std::abs(building.footprint.CenterZ() - start.z);
        if (building.height > 10.0f && distance < best)
        {
            best = distance;
            nearest = &building;
        }
    }
    if (!nearest)
        return start + Vector3(0.0f, 20.0f, 0.0f);
    return Vector3(nearest->footprint.minX - 0.6f, nearest->height * 0.5f, nearest->footprint.minZ);
}

void BM_HeroFlight(benchmark::State& state, Flight flight)
{
    const bool sprint = flight == Flight::SprintNearFacade;
    CityHero world(sprint ? std::initializer_list<InputType>{InputType::Move, InputType::Sprint}
                          : std::initializer_list<InputType>{InputType::Move});
    AnimationController& driver = *world.hero->GetComponent<AnimationController>();
    Player& player = *world.hero->GetComponent<Player>();
    const Vector3 aloft = flight == Flight::SprintNearFacade ? BesideAFacade(world.city->GetLayout(), world.start)
                          : flight == Flight::Glide          ? world.start + Vector3(0.0f, 80.0f, 0.0f)
                                                             : world.start + Vector3(0.0f, 60.0f, 0.0f);
    const Vector3 fall(0.0f, flight == Flight::Glide ? -12.0f : 0.0f, 0.0f);
    if (flight != Flight::Glide)
    {
        driver.UseSuperFly = true;
        player.defMoveState = MoveState::Fly;
    }
    world.runner.Step(2, Step);
    world.PlaceAt(aloft, fall);
    world.runner.Step(20, Step);
    long steps = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        world.runner.StepPhysics(1);
        ++steps;
        const Vector3 at = world.hero->GetTransform().GetPosition();
        if (at.z > world.to.z - 5.0f || at.y < 15.0f || (flight != Flight::Glide && !driver.IsSuperFlying()))
            world.Restart(state, aloft, fall);
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(steps);
}
// Under the frame's own name, beside the run: one step of the whole hero in each kind of flight.
BENCHMARK_CAPTURE(BM_HeroFlight, SuperFly, Flight::Cruise)->Name("BM_HeroFrame/SuperFly")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeroFlight, SuperFlySprint, Flight::SprintNearFacade)
    ->Name("BM_HeroFrame/SuperFlySprint")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HeroFlight, Glide, Flight::Glide)->Name("BM_HeroFrame/Glide")->Unit(benchmark::kMicrosecond);

// The same sprint into a crowd: 20 pedestrians' bodies stand packed in and around the kick's volume
// ahead of him, his kick on and his shield up. One whole frame a step: the kick readies its control
// and the bubble follows him each frame.
void BM_HeroFrameKickCrowd(benchmark::State& state)
{
    HeadlessRunner runner;
    Scene& scene = runner.GetScene();
    GameObject& cityObject = scene.CreateGameObject("City");
    cityObject.SetActive(false);
    CityBuilder& city = cityObject.AddComponent<CityBuilder>();
    city.SetWriteMapPicture(false);
    cityObject.SetActive(true);
    scene.CreateGameObject("PoolManager").AddComponent<PoolManager>();
    GameObject& input = scene.CreateGameObject("CameraInput");
    input.AddComponent<ThirdPersonInput>();
    InputManager& channels = input.AddComponent<InputManager>();
    const auto [from, to] = NorthboundStreet(city.GetLayout());
    const Vector3 start = from + Vector3(0.0f, 0.0f, 5.0f);
    GameObject& hero = *Instantiate("Player", start, Quaternion::Identity);
    // The street's managers, which the frame's work asks for the hero and his vehicle buttons.
    scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
    PlayerInteractionsManager& interactions =
        scene.CreateGameObject("PlayerInteractionsManager").AddComponent<PlayerInteractionsManager>();
    interactions.GetInVehicleButton = &scene.CreateGameObject("GetInVehicleButton");
    interactions.GetOutVehicleButton = &scene.CreateGameObject("GetOutVehicleButton");
    SuperKick& kick = *hero.GetComponentInChildren<SuperKick>(true);
    kick.SuperKickButton = &scene.CreateGameObject("KickButton");
    kick.SetEnabled(true);
    PowerShield& shield = *hero.GetComponentInChildren<PowerShield>(true);
    shield.SetActivePowerShield(true);
    shield.SetUp();
    InputManager::Input& move = channels.GetInput(InputType::Move);
    move.Valid = true;
    move.Value = InputManager::Input::Boxed(Vector2(0.0f, 1.0f));
    // Held still, they stand where they are put: a crowd he presses against.
    const int character = LayerTable::Project().NameToLayer("Character");
    for (int i = 0; i < 20; ++i)
    {
        GameObject& walker = scene.CreateGameObject("Pedestrian");
        walker.SetLayer(character);
        walker.GetTransform().SetPosition(
            start + Vector3(-0.6f + 0.3f * float(i % 5), 0.0f, 0.9f + 0.25f * float(i / 5)));
        CapsuleCollider& capsule = walker.AddComponent<CapsuleCollider>();
        capsule.SetCenter(Vector3(0, 0.9f, 0));
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        walker.AddComponent<Rigidbody>().SetKinematic(true);
    }
    runner.Step(50, Step);
    long steps = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        runner.Step(1, Step);
        ++steps;
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(steps);
    state.counters["ready"] = kick.KickConditions() ? 1.0 : 0.0;
}
BENCHMARK(BM_HeroFrameKickCrowd)->Name("BM_HeroFrame/KickCrowd")->Unit(benchmark::kMicrosecond);

// The hero climbing a 500 m facade with W held: the sensors' two rays, the contacts that turn him to
// the wall and the climbing motion, one physics step at a time.
void BM_HeroFrameClimbing(benchmark::State& state)
{
    HeadlessRunner runner;
    HeroOnGround hero(runner);
    MakeSolid(runner, "Tower", Vector3(0, 250, 3), Vector3(20, 500, 2), "ComplexStaticObject");
    hero.driver.EnableClimbWalls = true;
    const Vector3 start(0, 3, 1.2f);
    runner.Step(20, Step); // settled on the street first
    hero.body.SetPosition(start);
    hero.feeder.record.inputMove = Vector3(0, 1, 0);
    hero.feeder.record.camMove = Vector3::Forward;
    runner.Step(50, Step);
    long steps = 0;
    long climbingSteps = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        runner.StepPhysics(1);
        ++steps;
        climbingSteps += hero.driver.IsWallClimbing() ? 1 : 0;
        if (hero.body.GetPosition().y > 400.0f || !hero.driver.IsWallClimbing())
        {
            state.PauseTiming();
            hero.body.SetPosition(start);
            hero.body.SetRotation(Quaternion::Identity);
            hero.body.SetVelocity(Vector3::Zero);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/step"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(steps);
    state.counters["climbing"] = static_cast<double>(climbingSteps) / static_cast<double>(steps);
}
BENCHMARK(BM_HeroFrameClimbing)->Name("BM_HeroFrame/Climbing")->Unit(benchmark::kMicrosecond);

// One frame of a 25 m rope straightening: its 202 points drawn toward the axis into the line.
void BM_RopeLineFrame(benchmark::State& state)
{
    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Rope");
    object.AddComponent<LineRenderer>();
    RopeNamespace::Rope& rope = object.AddComponent<RopeNamespace::Rope>();
    rope.ShootTarget(Vector3(0, 0, 25), 1e-4f, 1e6f); // straightening for good
    runner.Step(2, 1e-3f);
    long frames = 0;
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        runner.Step(1, 1e-3f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["straightening"] = rope.GetState() == RopeNamespace::State::straightening ? 1.0 : 0.0;
}
BENCHMARK(BM_RopeLineFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
