// The physics world on a city-sized scene: 2,000 static boxes (buildings and props), 300 dynamic
// bodies (cars, people, debris) driven about by steady pushes, one step at a time; then 10,000 rays
// and 1,000 sphere overlaps and sphere casts against it. Each case runs once through our components
// and world and once as the same scene on bare Bullet, so the wrapper's cost reads off directly. The
// queries a body makes every step report their heap allocations per query: they should make none.
// Last, a crowd of walkers with sensors alone: each carries a 20 m sight sphere and three small
// sensor boxes, every trigger on a kinematic body of its own, so thousands of trigger pairs are
// tested, gathered and reported each step with no game code around them.

#include "bench/AllocationCounter.h"
#include "bench/BenchHud.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr int StaticCount = 2000;
constexpr int DynamicCount = 300;
constexpr int RayCount = 10000;
constexpr int OverlapCount = 1000;
constexpr float CityHalf = 400.0f; // m
constexpr int WarmUpSteps = 50;
constexpr float Step = 0.02f;

// Selects the shape, mass and push of a dynamic body. Statics are all filed as Debris, but neither
// city reads their kind.
enum class Kind
{
    Car,
    Person,
    Debris,
};

// One thing of the city, where the plan puts it.
struct Placed
{
    Kind kind;
    Vector3 position;
    Vector3 size; // box size, or capsule (radius, height, -)
    // Zero for statics, where neither city reads it.
    float mass;
};

// The input both cities share. The order of dynamics matters: each city keeps its bodies in the
// same order and looks up the push for body i in dynamics[i].
struct CityPlan
{
    std::vector<Placed> statics;
    std::vector<Placed> dynamics;
    std::vector<Vector3> rayOrigins;
    std::vector<Vector3> overlapCentres;
};

// Built once, on the first call, and handed out by reference from then on, so both cities and the
// queries see identical numbers. Everything is drawn from one seeded generator in sequence:
// adding, removing or reordering a draw changes all that follow it, and timings from before and
// after no longer describe the same scene.
const CityPlan& Plan()
{
    static const CityPlan plan = [] {
        CityPlan made;
        Random random(7);
        for (int i = 0; i < StaticCount; ++i)
        {
            // Three in four are buildings: 1,500 of them, with 500 small props.
            const bool building = i % 4 != 0;
            // The braces matter: a braced list evaluates its elements left to right, so the draws
            // land in x, y, z order on every compiler. Parenthesised arguments would leave that
            // order open.
            const Vector3 size = building ? Vector3{random.Range(8.0f, 20.0f), random.Range(6.0f, 120.0f),
                                                    random.Range(8.0f, 20.0f)}
                                          : Vector3{random.Range(0.3f, 2.0f), random.Range(0.5f, 3.0f),
                                                    random.Range(0.3f, 2.0f)};
            // Half the height as y puts the base at 0, the top face of the ground box.
            const Vector3 at{random.Range(-CityHalf, CityHalf), size.y * 0.5f,
                             random.Range(-CityHalf, CityHalf)};
            made.statics.push_back({Kind::Debris, at, size, 0.0f});
        }
        for (int i = 0; i < DynamicCount; ++i)
        {
            // The kinds rotate by index, which gives 100 of each.
            const Kind kind = i % 3 == 0 ? Kind::Car : i % 3 == 1 ? Kind::Person : Kind::Debris;
            const Vector3 size = kind == Kind::Car      ? Vector3{1.8f, 1.4f, 4.2f}
                                 : kind == Kind::Person ? Vector3{0.3f, 1.8f, 0.0f}
                                                        : Vector3{0.5f, 0.5f, 0.5f};
            const float mass = kind == Kind::Car ? 1500.0f : kind == Kind::Person ? 80.0f : 10.0f;
            const Vector3 at{random.Range(-CityHalf, CityHalf), random.Range(1.0f, 4.0f),
                             random.Range(-CityHalf, CityHalf)};
            made.dynamics.push_back({kind, at, size, mass});
        }
        // Rays start at 150 m, above the tallest possible building (120 m), and are cast 200 m
        // down, so they end 50 m below the ground's surface.
        for (int i = 0; i < RayCount; ++i)
            made.rayOrigins.push_back(
                {random.Range(-CityHalf, CityHalf), 150.0f, random.Range(-CityHalf, CityHalf)});
        for (int i = 0; i < OverlapCount; ++i)
            made.overlapCentres.push_back({random.Range(-CityHalf, CityHalf), random.Range(0.0f, 10.0f),
                                           random.Range(-CityHalf, CityHalf)});
        return made;
    }();
    return plan;
}

// The push each body gets on a step: steady, turning about every two seconds, so nothing sleeps.
Vector3 Push(const Placed& placed, int index, int step)
{
    // Integer division holds the sign for 100 steps. Parity of the index sets both the axis and
    // the starting sign: at step 0 even bodies are pushed along +x and odd ones along -z. Body 3,
    // a car, at step 250: 250 / 100 + 3 = 5 is odd, so the push is (0, 0, -3000).
    const float sign = ((step / 100 + index) % 2 == 0) ? 1.0f : -1.0f;
    // Scaled to the masses: 3000 / 1500, 200 / 80 and 20 / 10 accelerate the bodies by 2 to 2.5
    // m/s².
    const float strength = placed.kind == Kind::Car ? 3000.0f : placed.kind == Kind::Person ? 200.0f : 20.0f;
    return index % 2 == 0 ? Vector3{strength * sign, 0, 0} : Vector3{0, 0, strength * sign};
}

// The plan built from scene objects and components. The runner holds the scene, and bodies only
// points at components inside it, so the pointers are good for as long as the runner lives and the
// objects stay in the scene.
class OurCity
{
public:
    OurCity()
    {
        const CityPlan& plan = Plan();
        Scene& scene = runner.GetScene();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // 1,000 m on a side under a city 800 m wide, which leaves a margin of 100 m all round for
        // bodies pushed outwards.
        ground.AddComponent<BoxCollider>().SetSize({CityHalf * 2.5f, 1, CityHalf * 2.5f});
        for (const Placed& placed : plan.statics)
        {
            GameObject& object = scene.CreateGameObject("Static");
            object.GetTransform().SetPosition(placed.position);
            object.AddComponent<BoxCollider>().SetSize(placed.size);
        }
        for (const Placed& placed : plan.dynamics)
        {
            GameObject& object = scene.CreateGameObject("Dynamic");
            object.GetTransform().SetPosition(placed.position);
            if (placed.kind == Kind::Person)
            {
                CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
                capsule.SetRadius(placed.size.x);
                capsule.SetHeight(placed.size.y);
            }
            else
                object.AddComponent<BoxCollider>().SetSize(placed.size);
            // Only the dynamic objects get a Rigidbody; ground and scenery carry a collider alone.
            Rigidbody& body = object.AddComponent<Rigidbody>();
            body.SetMass(placed.mass);
            // Pushed in plan order, which StepOnce relies on.
            bodies.push_back(&body);
        }
        // Advances steps as well, so the first measured step is number 50 in the push pattern, the
        // same as in RawCity.
        for (int i = 0; i < WarmUpSteps; ++i)
            StepOnce();
    }

    // Forces go in before the step that is to use them, then the counter moves on for the next
    // push.
    void StepOnce()
    {
        const CityPlan& plan = Plan();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->AddForce(Push(plan.dynamics[i], int(i), steps));
        runner.StepPhysics();
        ++steps;
    }

    HeadlessRunner runner;
    std::vector<Rigidbody*> bodies;
    int steps = 0;
};

// The same plan on Bullet alone. The world keeps raw pointers to its dispatcher, broadphase,
// solver and configuration, so these are declared before it and destroyed after it. Shapes are
// declared before the bodies that point at them for the same reason: members are destroyed in
// reverse order.
class RawCity
{
public:
    RawCity() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounding boxes of active bodies only. With the default, each
        // step would also recompute those of the 2,000 resting statics.
        world.setForceUpdateAllAabbs(false);
        const CityPlan& plan = Plan();
        AddStatic({0, -0.5f, 0}, {CityHalf * 2.5f, 1, CityHalf * 2.5f});
        for (const Placed& placed : plan.statics)
            AddStatic(placed.position, placed.size);
        for (const Placed& placed : plan.dynamics)
        {
            std::unique_ptr<btCollisionShape> shape;
            // Bullet's capsule height is the distance between the centres of the two end spheres,
            // not the full height: 1.8 - 2 * 0.3 = 1.2 m.
            if (placed.kind == Kind::Person)
                shape = std::make_unique<btCapsuleShape>(placed.size.x, placed.size.y - 2 * placed.size.x);
            else
                shape = std::make_unique<btBoxShape>(btVector3(placed.size.x, placed.size.y, placed.size.z) *
                                                     0.5f);
            btVector3 inertia;
            // A dynamic body needs its inertia worked out from shape and mass; left at zero,
            // Bullet would treat it as unable to rotate.
            shape->calculateLocalInertia(placed.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(placed.mass, nullptr, shape.get(), inertia);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(
                btVector3(placed.position.x, placed.position.y, placed.position.z));
            // Below Bullet's defaults of 0.8 and 1.0, so a body must be slower than usual before
            // it may fall asleep.
            info.m_linearSleepingThreshold = 0.2f;
            info.m_angularSleepingThreshold = 0.2f;
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            // Moving the unique_ptr leaves the body itself at its address, so the pointer the
            // world has just been given stays good.
            bodies.push_back(std::move(body));
            shapes.push_back(std::move(shape));
        }
        for (int i = 0; i < WarmUpSteps; ++i)
            StepOnce();
    }

    // The vectors free the bodies before the world member is destroyed, so each must leave the
    // world first, or the world's destructor would reach for freed objects.
    ~RawCity()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        for (auto& object : objects)
            world.removeRigidBody(object.get());
    }

    void StepOnce()
    {
        const CityPlan& plan = Plan();
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            const Vector3 push = Push(plan.dynamics[i], int(i), steps);
            // applyCentralForce does not wake a sleeping body, and a sleeping body is not moved,
            // so the push would be lost without this.
            bodies[i]->activate();
            bodies[i]->applyCentralForce(btVector3(push.x, push.y, push.z));
        }
        // With 0 as the maximum of substeps Bullet advances exactly once by the given time,
        // instead of collecting time and dividing it into fixed steps.
        world.stepSimulation(Step, 0);
        ++steps;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bodies hold plain pointers to their shapes; this vector owns the shapes and keeps them
    // alive.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> objects; // static
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int steps = 0;

private:
    // Bullet's own idiom for scenery: a body of mass 0.
    void AddStatic(const Vector3& position, const Vector3& size)
    {
        auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
        // No inertia is passed: mass 0 marks the body static, and nothing turns it.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
        auto object = std::make_unique<btRigidBody>(info);
        world.addRigidBody(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }
};

void BM_StepOurs(benchmark::State& state)
{
    // Building and warming up the city happens before the loop, outside the timing.
    OurCity city;
    for (auto _ : state)
        city.StepOnce();
}
BENCHMARK(BM_StepOurs)->Unit(benchmark::kMicrosecond);

// The same step with a 400-element HUD on screen, laid out and drawn between steps as each frame
// does (outside the timing): a HUD at rest must not wake the world's check of every collider.
void BM_StepOursWithHud(benchmark::State& state)
{
    OurCity city;
    BuildHud(city.runner, 400);
    UISystem& ui = city.runner.GetRuntime().GetService<UISystem>();
    // The first build runs here, so the loop starts with a HUD that has been laid out once.
    ui.BuildDrawList();
    for (auto _ : state)
    {
        state.PauseTiming();
        ui.BuildDrawList();
        state.ResumeTiming();
        city.StepOnce();
    }
}
BENCHMARK(BM_StepOursWithHud)->Unit(benchmark::kMicrosecond);

void BM_StepRawBullet(benchmark::State& state)
{
    RawCity city;
    for (auto _ : state)
        city.StepOnce();
}
BENCHMARK(BM_StepRawBullet)->Unit(benchmark::kMicrosecond);

// Heap allocations per query since before, over the iterations run.
void CountAllocations(benchmark::State& state, long before, int queriesPerIteration, const char* name)
{
    const double queries = static_cast<double>(state.iterations()) * queriesPerIteration;
    // Before must be read after the city is built, or its setup would count as well. The counter
    // is process-wide in effect: whatever it records between the two readings is divided among the
    // queries.
    state.counters[name] = static_cast<double>(AllocationCounter::Count() - before) / queries;
}

void BM_RaycastsOurs(benchmark::State& state)
{
    OurCity city;
    const CityPlan& plan = Plan();
    const long before = AllocationCounter::Count();
    int hits = 0;
    for (auto _ : state)
    {
        // Reset per iteration, so the reported counter is the hits of one pass over the 10,000
        // rays, however many iterations run.
        hits = 0;
        RaycastHit hit;
        for (const Vector3& origin : plan.rayOrigins)
            hits += Physics::Raycast(origin, Vector3::Down, hit, 200.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * RayCount);
    CountAllocations(state, before, RayCount, "allocs/ray");
    state.counters["hits"] = hits; // every ray meets a roof or the ground
}
BENCHMARK(BM_RaycastsOurs)->Unit(benchmark::kMillisecond);

void BM_RaycastsRawBullet(benchmark::State& state)
{
    RawCity city;
    const CityPlan& plan = Plan();
    for (auto _ : state)
    {
        int hits = 0;
        for (const Vector3& origin : plan.rayOrigins)
        {
            const btVector3 from(origin.x, origin.y, origin.z);
            // The same 200 m straight down as the component version casts.
            const btVector3 to = from - btVector3(0, 200, 0);
            // A fresh callback per ray: it remembers the closest hit so far, and a reused one
            // would carry the last ray's result into the next.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            city.world.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * RayCount);
}
BENCHMARK(BM_RaycastsRawBullet)->Unit(benchmark::kMillisecond);

void BM_OverlapsOurs(benchmark::State& state)
{
    OurCity city;
    const CityPlan& plan = Plan();
    for (auto _ : state)
    {
        std::size_t found = 0;
        // The results come back as a container for each query; the variant below fills a buffer of
        // the caller's instead.
        for (const Vector3& centre : plan.overlapCentres)
            found += Physics::OverlapSphere(centre, 3.0f).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * OverlapCount);
}
BENCHMARK(BM_OverlapsOurs)->Unit(benchmark::kMillisecond);

// Into a buffer of 8, as the traffic's check for a free place asks.
void BM_OverlapsNonAllocOurs(benchmark::State& state)
{
    OurCity city;
    const CityPlan& plan = Plan();
    // One buffer serves all the queries. Only the returned counts are used, so later queries may
    // overwrite earlier results.
    Collider* found[8] = {};
    const long before = AllocationCounter::Count();
    for (auto _ : state)
    {
        int count = 0;
        for (const Vector3& centre : plan.overlapCentres)
            count += Physics::OverlapSphereNonAlloc(centre, 3.0f, found);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * OverlapCount);
    CountAllocations(state, before, OverlapCount, "allocs/overlap");
}
BENCHMARK(BM_OverlapsNonAllocOurs)->Unit(benchmark::kMillisecond);

// A walker's look one step ahead: a sphere of 0.3 m swept 5 m along the street, as a body's push
// limit casts every step it moves.
void BM_SphereCastsOurs(benchmark::State& state)
{
    OurCity city;
    const CityPlan& plan = Plan();
    const long before = AllocationCounter::Count();
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        RaycastHit hit;
        for (const Vector3& centre : plan.overlapCentres)
            hits += Physics::SphereCast(centre, 0.3f, Vector3::Right, hit, 5.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * OverlapCount);
    CountAllocations(state, before, OverlapCount, "allocs/cast");
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SphereCastsOurs)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{

// Walkers on circles 10 to 40 m out, a third of them turning on the spot.
struct SensorCrowd
{
    // Each walker is a root with four children, and all five have a kinematic body: 50 walkers
    // make 250 bodies and 200 triggers.
    explicit SensorCrowd(int count)
    {
        Scene& scene = runner.GetScene();
        const LayerTable& layers = LayerTable::Project();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(layers.NameToLayer("Terrain"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({120, 1, 120});
        for (int i = 0; i < count; ++i)
        {
            GameObject& walker = scene.CreateGameObject("Walker");
            walker.SetLayer(layers.NameToLayer("Character"));
            walker.AddComponent<CapsuleCollider>().SetHeight(1.8f);
            walker.AddComponent<Rigidbody>().SetKinematic(true);
            // Makes one child with its own layer and body and leaves the collider to the caller.
            // The position is set after the parent, so it is relative to the walker and the part
            // follows him.
            auto carried = [&](const char* name, const char* layer, const Vector3& at) -> GameObject& {
                GameObject& part = scene.CreateGameObject(name);
                part.SetLayer(layers.NameToLayer(layer));
                part.GetTransform().SetParent(&walker.GetTransform(), false);
                part.GetTransform().SetLocalPosition(at);
                part.AddComponent<Rigidbody>().SetKinematic(true);
                return part;
            };
            SphereCollider& sight = carried("Sight", "NPCSight", Vector3::Zero).AddComponent<SphereCollider>();
            sight.SetRadius(20.0f);
            sight.SetTrigger(true);
            // One sensor ahead and one on either side, 0.8 m from the walker's axis.
            for (const Vector3& at : {Vector3(0, 0.5f, 0.8f), Vector3(0.8f, 0.5f, 0), Vector3(-0.8f, 0.5f, 0)})
            {
                BoxCollider& sensor = carried("Sensor", "CollisionSensor", at).AddComponent<BoxCollider>();
                sensor.SetSize({0.5f, 0.5f, 0.5f});
                sensor.SetTrigger(true);
            }
            walkers.push_back(&walker.GetTransform());
        }
        for (int step = 0; step < WarmUpSteps; ++step)
            StepOnce();
    }

    void StepOnce()
    {
        ++frame;
        for (std::size_t i = 0; i < walkers.size(); ++i)
        {
            // Radii from 10 to 40 m, repeating after 31 walkers.
            const float radius = 10.0f + float(i % 31);
            // Placement is computed afresh from the frame number, so no rounding error builds up.
            // Dividing by the radius gives all moving walkers the same 1.5 m/s along their circle:
            // at 11 m a step turns 1.5 / 11 * 0.02 = 0.0027 rad, or 3 cm of arc. Every third
            // walker keeps his starting angle and turns by 0.05 rad a step instead.
            const float angle = float(i) * 0.7f + (i % 3 == 0 ? 0.0f : float(frame) * 1.5f / radius * Step);
            const float heading = i % 3 == 0 ? float(frame) * 0.05f : angle;
            // Half the capsule's height of 1.8 m as y stands it on the ground. Heading is in
            // radians and Euler takes degrees, hence the factor.
            walkers[i]->SetPositionAndRotation({radius * std::cos(angle), 0.9f, radius * std::sin(angle)},
                                               Quaternion::Euler(0, heading * 57.29578f, 0));
        }
        runner.StepPhysics(1);
    }

    HeadlessRunner runner;
    std::vector<Transform*> walkers;
    int frame = 0;
};

void BM_SensorCrowdStep(benchmark::State& state)
{
    SensorCrowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.StepOnce();
}
BENCHMARK(BM_SensorCrowdStep)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
