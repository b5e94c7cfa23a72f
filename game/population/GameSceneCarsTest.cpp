#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/city/CityBuilder.h"
#include "game/core/PoolConfig.h"
#include "game/core/PoolManager.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"
#include "game/population/CityTrafficLights.h"
#include "game/population/TrafficLight.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using LightColor = TrafficLight::TrafficLightColor;

constexpr float Step = 0.02f;
constexpr float CarHalfLength = 2.1f; // m from a car's origin to its bumper
constexpr float CarHalfWidth = 0.9f;  // m from a car's origin to its side
constexpr float Standing = 0.5f;      // m/s
// Two cars meet when their bodies come this close: a touch, with room for a step's motion. Cars side by
// side in neighbouring lanes keep about 1.7 m apart.
constexpr float MeetingGap = 0.3f; // m

Vector3 RightOf(const Vector3& travel)
{
    return Vector3(travel.z, 0.0f, -travel.x);
}

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

// The gap between two cars' bodies on the ground plane, negative where they overlap: the widest gap along
// the four side directions of the two footprints.
float FootprintGap(const Transform& a, const Transform& b)
{
    const Vector3 forwardA = Flat(a.GetForward()).Normalized();
    const Vector3 forwardB = Flat(b.GetForward()).Normalized();
    const Vector3 axes[] = {forwardA, RightOf(forwardA), forwardB, RightOf(forwardB)};
    const Vector3 d = Flat(b.GetPosition() - a.GetPosition());
    float gap = -1e9f;
    for (const Vector3& axis : axes)
    {
        auto reach = [&axis](const Vector3& forward) {
            return CarHalfLength * std::fabs(Vector3::Dot(forward, axis)) +
                   CarHalfWidth * std::fabs(Vector3::Dot(RightOf(forward), axis));
        };
        gap = std::max(gap, std::fabs(Vector3::Dot(d, axis)) - reach(forwardA) - reach(forwardB));
    }
    return gap;
}

std::string At(const Vector3& at)
{
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.z) + ")";
}

// One street coming into a crossing: where its cars stop, and the light that holds them.
struct Arm
{
    std::size_t crossing; // index among the crossings, in node order
    Vector3 centre;       // of the crossing
    Vector3 out;          // from the crossing along the street
    const TrafficLight* light;
};

class GameSceneCarsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        runner.SetSeed(47);
        SceneManager::Get().LoadScene("Game");
        runner.Step();
        QualityManager::SetCountPedestrians(10);
        QualityManager::SetCountVehicles(10);
        traffic = &TrafficManager::Instance();
        city = &runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
        const CityTrafficLights* lights = runner.GetRuntime().FindObjectOfType<CityTrafficLights>();
        ASSERT_NE(lights, nullptr);
        std::size_t crossing = 0;
        for (std::size_t i = 0; i < city->roadNodes.size(); ++i)
        {
            const RoadNode& node = city->roadNodes[i];
            if (node.segments.size() < 3)
                continue;
            for (int index : node.segments)
            {
                const RoadSegment& road = city->roads[static_cast<std::size_t>(index)];
                const bool outward = static_cast<std::size_t>(road.from) == i;
                if ((outward ? road.lanesBackward : road.lanesForward) <= 0)
                    continue;
                const Vector3 far =
                    city->roadNodes[static_cast<std::size_t>(outward ? road.to : road.from)].position;
                const Vector3 out = (far - node.position).Normalized();
                const std::size_t group = std::fabs(out.z) >= std::fabs(out.x) ? 0 : 1;
                arms.push_back(
                    {crossing, node.position, out, lights->GetLights()[2 * crossing + group].Get()});
            }
            crossingCentres.push_back(node.position);
            ++crossing;
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    bool InNodeSquare(const Vector3& at, float margin) const
    {
        const float half = city->roadHalfWidth + margin;
        for (const RoadNode& node : city->roadNodes)
            if (std::fabs(at.x - node.position.x) <= half && std::fabs(at.z - node.position.z) <= half)
                return true;
        return false;
    }

    const RoadSegment* RoadUnder(const Vector3& at) const
    {
        for (const RoadSegment& road : city->roads)
            if (city->RoadArea(road).Contains(at.x, at.z))
                return &road;
        return nullptr;
    }

    // The arm whose incoming lanes the car drives on, toward the crossing, within `reach` of its line.
    const Arm* ApproachOf(const DrivableVehicle& car, float reach) const
    {
        const Vector3 at = car.GetTransform().GetPosition();
        const Vector3 heading = Flat(car.GetTransform().GetForward()).Normalized();
        for (const Arm& arm : arms)
        {
            const Vector3 offset = Flat(at - arm.centre);
            const float along = Vector3::Dot(offset, arm.out);
            const float across = Vector3::Dot(offset, RightOf(-arm.out));
            if (Vector3::Dot(heading, -arm.out) > 0.8f && along > city->roadHalfWidth - CarHalfLength &&
                along < city->roadHalfWidth + reach && across > 0.0f && across < city->roadHalfWidth)
                return &arm;
        }
        return nullptr;
    }

    // How far the car's nose is short of the arm's stop line; negative past it.
    float ShortOfLine(const DrivableVehicle& car, const Arm& arm) const
    {
        const Vector3 nose =
            car.GetTransform().GetPosition() + car.GetTransform().GetForward() * CarHalfLength;
        return Vector3::Dot(Flat(nose - arm.centre), arm.out) - city->roadHalfWidth;
    }

    static bool Holds(const TrafficLight& light) { return light.CurrentColor() != LightColor::Green; }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-cars-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    TrafficManager* traffic = nullptr;
    const CityLayout* city = nullptr;
    std::vector<Arm> arms;
    std::vector<Vector3> crossingCentres;
};

TEST_F(GameSceneCarsTest, ThirtyCarsKeepRightStopAtRedAndLeaveOnlyUnseen)
{
    runner.Step(static_cast<int>(10.2f / Step), Step);
    ASSERT_TRUE(traffic->IsAwaked());
    traffic->MaxCountVehicles = 30; // above the settings' cap of 10, for a crowded street
    const PoolConfig* carPool = PoolManager::Instance().GetPoolConfig("Car");
    ASSERT_NE(carPool, nullptr);
    SectorManager& sectors = SectorManager::Instance();
    const CameraManager& camera = CameraManager::Instance();
    const Vector3 eye = camera.GetCamera()->GetTransform().GetPosition();

    // The four crossings nearest the camera, where cars must be seen waiting at red.
    std::vector<std::size_t> nearest(crossingCentres.size());
    for (std::size_t i = 0; i < nearest.size(); ++i)
        nearest[i] = i;
    std::sort(nearest.begin(), nearest.end(), [&](std::size_t a, std::size_t b) {
        return Vector3::Distance(crossingCentres[a], eye) < Vector3::Distance(crossingCentres[b], eye);
    });
    nearest.resize(4);
    std::set<std::size_t> seenWaiting;

    float fullAt = -1.0f;
    int fewestAfterFull = 30;
    int leftUnseenFailures = 0;
    int offRoad = 0, wrongSide = 0, tipped = 0, runRed = 0;
    long carSteps = 0;
    float carsAfterFull = 0.0f;
    int stepsAfterFull = 0;
    std::set<std::pair<const DrivableVehicle*, const DrivableVehicle*>> crashes;
    std::map<const DrivableVehicle*, Vector3> lastMovedTo;
    std::map<const DrivableVehicle*, float> standingAway;              // s standing still away from a red
    std::set<std::pair<const DrivableVehicle*, const Arm*>> heldShort; // short of a line when it turned
    std::map<const TrafficLight*, bool> wasHolding;
    int knots = 0;
    std::set<std::set<const DrivableVehicle*>> reported;
    std::set<const DrivableVehicle*> straying; // off the road or its half at the last step
    const float end = Time::CurrentTime() + 120.0f;
    while (Time::CurrentTime() < end)
    {
        runner.Step(Step);
        const float now = Time::CurrentTime();
        std::vector<DrivableVehicle*> cars;
        for (const Ref<DrivableVehicle>& car : traffic->SpawnedVehicles())
            if (DrivableVehicle* present = car.Get())
                cars.push_back(present);
        ASSERT_EQ(carPool->GetItemsInUse(), traffic->CurrentVehicleCount()) << "at " << now;
        if (fullAt < 0.0f && traffic->CurrentVehicleCount() == 30)
            fullAt = now;
        if (fullAt >= 0.0f)
        {
            fewestAfterFull = std::min(fewestAfterFull, traffic->CurrentVehicleCount());
            carsAfterFull += static_cast<float>(traffic->CurrentVehicleCount());
            ++stepsAfterFull;
        }
        carSteps += static_cast<long>(cars.size());

        // A car gone since the last step left from outside the active sectors, out of sight. Its driver
        // judged it where the step had moved it, which for a car crossing the edge of the view is a
        // step's way on from where it was last seen here.
        std::map<const DrivableVehicle*, Vector3> present;
        std::map<const DrivableVehicle*, Vector3> movedTo;
        for (DrivableVehicle* car : cars)
        {
            present[car] = car->GetTransform().GetPosition();
            movedTo[car] = present[car] + car->GetMainRigidbody()->GetVelocity() * Step;
        }
        for (const auto& [car, at] : lastMovedTo)
            if (!present.count(car) && (sectors.IsInActiveSector(at) || camera.IsInCameraFrustrum(at)))
                ++leftUnseenFailures;
        lastMovedTo = movedTo;

        for (DrivableVehicle* car : cars)
        {
            const Vector3 at = car->GetTransform().GetPosition();
            const float speed = car->GetMainRigidbody()->GetVelocity().Magnitude();
            if (car->GetTransform().GetUp().y <= 0.9f)
                ++tipped;
            const RoadSegment* road = RoadUnder(at);
            const char* astray = nullptr;
            if (!road)
            {
                ++offRoad;
                astray = "off the road";
            }
            else if (!InNodeSquare(at, 3.0f))
            {
                const Vector3 a = city->roadNodes[static_cast<std::size_t>(road->from)].position;
                const Vector3 b = city->roadNodes[static_cast<std::size_t>(road->to)].position;
                Vector3 axis = Flat(b - a).Normalized();
                if (Vector3::Dot(axis, Flat(car->GetTransform().GetForward())) < 0.0f)
                    axis = -axis;
                if (Vector3::Dot(Flat(at - a), RightOf(axis)) < 0.0f)
                {
                    ++wrongSide;
                    astray = "on the left half";
                }
            }
            // Each stray once, where it began, with its heading and velocity: enough to tell a turn taken
            // wide from a car that slid.
            if (astray && !straying.count(car))
            {
                const Vector3 v = car->GetMainRigidbody()->GetVelocity();
                Log::Warning("Car ", astray, " at ", At(at), " heading ",
                             At(car->GetTransform().GetForward()), " moving ", At(v));
            }
            if (astray)
                straying.insert(car);
            else
                straying.erase(car);
            // A light that just began to hold: whoever is 10 m or more short of its line stays short.
            const Arm* approach = ApproachOf(*car, 60.0f);
            if (approach)
            {
                const bool holding = Holds(*approach->light);
                const auto key = std::make_pair(static_cast<const DrivableVehicle*>(car), approach);
                if (holding && !wasHolding[approach->light] && ShortOfLine(*car, *approach) >= 10.0f)
                    heldShort.insert(key);
                if (!holding)
                    heldShort.erase(key);
                else if (heldShort.count(key) && ShortOfLine(*car, *approach) < 0.0f)
                {
                    ++runRed;
                    heldShort.erase(key);
                }
                if (holding && speed < Standing && ShortOfLine(*car, *approach) < 25.0f)
                    seenWaiting.insert(approach->crossing);
            }
            const bool atRed = approach && Holds(*approach->light);
            if (speed < Standing && !atRed)
                standingAway[car] += Step;
            else
                standingAway[car] = 0.0f;
        }
        for (const Arm& arm : arms)
            wasHolding[arm.light] = Holds(*arm.light);
        for (auto it = standingAway.begin(); it != standingAway.end();)
            it = present.count(it->first) ? std::next(it) : standingAway.erase(it);

        // Closing speeds of the cars whose bodies meet; two passing in their lanes never touch.
        for (std::size_t i = 0; i < cars.size(); ++i)
            for (std::size_t j = i + 1; j < cars.size(); ++j)
            {
                const Transform& a = cars[i]->GetTransform();
                const Transform& b = cars[j]->GetTransform();
                const Vector3 d = b.GetPosition() - a.GetPosition();
                if (d.Magnitude() > 2.0f * (CarHalfLength + MeetingGap) || FootprintGap(a, b) > MeetingGap)
                    continue;
                const Vector3 closing =
                    cars[i]->GetMainRigidbody()->GetVelocity() - cars[j]->GetMainRigidbody()->GetVelocity();
                if (Vector3::Dot(closing, d.Normalized()) > 5.0f &&
                    crashes.insert({std::min(cars[i], cars[j]), std::max(cars[i], cars[j])}).second)
                    Log::Warning("Cars meet closing at ", Vector3::Dot(closing, d.Normalized()), " m/s: at ",
                                 At(a.GetPosition()), " heading ", At(a.GetForward()), " and at ",
                                 At(b.GetPosition()), " heading ", At(b.GetForward()));
            }

        // Knots: three or more cars, each within 8 m of another, all standing 20 s away from a red.
        std::vector<const DrivableVehicle*> stuck;
        for (const auto& [car, seconds] : standingAway)
            if (seconds > 20.0f)
                stuck.push_back(car);
        std::set<const DrivableVehicle*> done;
        for (const DrivableVehicle* seed : stuck)
        {
            if (done.count(seed))
                continue;
            std::set<const DrivableVehicle*> knot{seed};
            std::vector<const DrivableVehicle*> frontier{seed};
            while (!frontier.empty())
            {
                const DrivableVehicle* at = frontier.back();
                frontier.pop_back();
                for (const DrivableVehicle* other : stuck)
                    if (!knot.count(other) && Vector3::Distance(present[at], present[other]) < 8.0f)
                    {
                        knot.insert(other);
                        frontier.push_back(other);
                    }
            }
            done.insert(knot.begin(), knot.end());
            if (knot.size() >= 2 && !reported.count(knot))
            {
                reported.insert(knot);
                // With their headings: two cars turning into one lane side by side, or a turner across
                // the way of the cars going on, read apart at a glance.
                std::string where;
                for (const DrivableVehicle* car : knot)
                    where += " " + At(present[car]) + " heading " + At(car->GetTransform().GetForward());
                Log::Warning("Cars standing 20 s away from a red at", where);
                // A knot that one more car runs into, or that one leaves, is the knot counted already.
                const bool counted = std::any_of(reported.begin(), reported.end(), [&](const auto& earlier) {
                    return earlier != knot && earlier.size() >= 3 &&
                           std::any_of(knot.begin(), knot.end(),
                                       [&](auto* car) { return earlier.count(car); });
                });
                if (knot.size() >= 3 && !counted)
                    ++knots;
            }
        }
    }
    const float offShare = static_cast<float>(offRoad) / static_cast<float>(std::max(carSteps, 1L));
    const float wrongShare = static_cast<float>(wrongSide) / static_cast<float>(std::max(carSteps, 1L));
    std::cout << "[ traffic ] full " << fullAt - 10.2f << " s after the start, fewest after "
              << fewestAfterFull << ", off the road " << offShare * 100.0f << " %, on the left half "
              << wrongShare * 100.0f << " %, " << crashes.size()
              << " meetings body to body closing over 5 m/s, " << reported.size()
              << " cars standing together away from a red, " << knots << " of three or more, "
              << carsAfterFull / static_cast<float>(std::max(stepsAfterFull, 1)) << " cars on average\n";
    EXPECT_GT(fullAt, 0.0f);
    EXPECT_LT(fullAt, 10.2f + 30.0f);
    // A car handed back is replaced at the next half-second step, one a step.
    EXPECT_GE(carsAfterFull / static_cast<float>(std::max(stepsAfterFull, 1)), 29.5f);
    EXPECT_GE(fewestAfterFull, 26);
    EXPECT_EQ(leftUnseenFailures, 0);
    EXPECT_EQ(tipped, 0);
    EXPECT_EQ(runRed, 0);
    // The centres keep to the road and their half; the slack is for a rare slide of a car's wheels.
    EXPECT_LT(offShare, 0.001f);
    EXPECT_LT(wrongShare, 0.001f);
    // The drivers yield to nobody: a car changing lanes or turning at a crossing may still cut in on one
    // beside it. Two cars holding each other sort it out, but three or more may still hold each other
    // round a crossing, each waiting for the next.
    EXPECT_LE(crashes.size(), 2u);
    EXPECT_LE(knots, 1);
    for (std::size_t crossing : nearest)
        EXPECT_TRUE(seenWaiting.count(crossing)) << "no car seen waiting at red at crossing " << crossing;
}
} // namespace
