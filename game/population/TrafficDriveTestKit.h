#pragma once

// The traffic's driving tests and benches: the game's car and traffic-driver templates on flat ground, a
// started traffic manager reading a vehicle map of the test's own, the sector grid with the camera at the
// origin, and lights built by hand (tests and benches only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/TrafficDriver.h"
#include "game/population/TrafficLight.h"
#include "game/population/TrafficManager.h"
#include "game/population/VehicleDriversWeight.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleStatus.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// A road of points in a row along z at x, linked both ways, `lanes` lanes each way; a speed limit may be
// set per point (km/h).
struct TrafficRoad
{
    std::vector<float> z = {};
    int lanes = 1;
    std::vector<float> speedLimits = {}; // empty: none
    float x = 0.0f;
};

class TrafficDriveWorld
{
public:
    TrafficDriveWorld()
    {
        std::filesystem::create_directories(folder);
        Scene& scene = runner.GetScene();
        GameObject& camera = scene.CreateGameObject("Camera");
        camera.SetTag(Camera::MainCameraTag);
        camera.AddComponent<Camera>();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(LayerTable::Project().NameToLayer("Terrain"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({1600, 1, 1600});
        carTemplate = &Templates::Find("Car")->GetRoot();
        driverTemplate = Templates::Find("TrafficDriver")->GetRoot().GetComponent<TrafficDriver>();
    }
    ~TrafficDriveWorld() { std::filesystem::remove_all(folder); }
    TrafficDriveWorld(const TrafficDriveWorld&) = delete;
    TrafficDriveWorld& operator=(const TrafficDriveWorld&) = delete;

    // The road's map in the test's folder, and a traffic manager that has read it, spawning nothing itself.
    TrafficManager& StartTraffic(const std::vector<TrafficRoad>& roads)
    {
        RoadPointArray map;
        for (const TrafficRoad& road : roads)
        {
            const std::size_t first = map.size();
            for (std::size_t i = 0; i < road.z.size(); ++i)
            {
                map.push_back(std::make_unique<RoadPoint>());
                map.back()->Point = Vector3(road.x, 0.0f, road.z[i]);
                map.back()->LineCount = road.lanes;
                if (i < road.speedLimits.size())
                    map.back()->SpeedLimit = road.speedLimits[i];
            }
            for (std::size_t i = first; i + 1 < map.size(); ++i)
            {
                map[i]->RoadLinks.push_back({map[i + 1].get(), 0.0f});
                map[i + 1]->RoadLinks.push_back({map[i].get(), 0.0f});
            }
        }
        return StartTraffic(map);
    }

    // The same for a map the test links itself, a crossing for one.
    TrafficManager& StartTraffic(const RoadPointArray& map)
    {
        std::vector<RoadPoint*> points;
        for (const auto& point : map)
            points.push_back(point.get());
        Files::WriteText(folder / "Roads.json", RoadMapDocument::WriteRoadMap(points));

        GameObject& object = runner.GetScene().CreateGameObject("Traffic");
        object.SetActive(false);
        traffic = &object.AddComponent<TrafficManager>();
        traffic->SerializedMapForVehicle =
            std::filesystem::relative(folder / "Roads.json", AssetFiles::GetRoot()).string();
        traffic->RoadLineSize = 3.5f;
        traffic->MaxCountVehicles = 0;
        traffic->MaxCountPedestrians = 0;
        traffic->TrafficDriverPrefab = driverTemplate;
        traffic->VehiclesPrefab = {carTemplate->GetComponent<DrivableVehicle>()};
        if (seatedDrivers)
        {
            VehicleDriversWeight& drivers = object.AddComponent<VehicleDriversWeight>();
            drivers.DefaultDriver = Templates::Find("Citizen1Driver")->GetRoot().GetComponent<DummyDriver>();
            traffic->VehicleDriversWeight = &drivers;
        }
        traffic->SetRandom(random);
        object.SetActive(true);
        traffic->AwakeDeferred();
        return *traffic;
    }

    // The point of the map nearest (x, z).
    RoadPoint& PointAt(float x, float z) const
    {
        RoadPoint* nearest = nullptr;
        const Vector3 at(x, 0.0f, z);
        for (RoadPoint* point : traffic->GetRoadPoints())
            if (!nearest || Vector3::Distance(point->Point, at) < Vector3::Distance(nearest->Point, at))
                nearest = point;
        return *nearest;
    }
    RoadPoint& PointAt(float z) const { return PointAt(0.0f, z); }

    // A car from the pool set up as traffic on lane lineIndex (from 0) from `from` toward `to`, `along`
    // metres past the lane's start.
    DrivableVehicle& PlaceCar(RoadPoint& from, RoadPoint& to, float along, int lineIndex = 0)
    {
        Vector3 start;
        Vector3 end;
        traffic->CalcTargetPoint(from, to, lineIndex + 1, start, end);
        const Vector3 dir = (end - start).Normalized();
        const Vector3 place = start + dir * along - Vector3(0.0f, TrafficManager::LinePointUpShift, 0.0f);
        GameObject& copy = PoolManager::Instance().GetFromPool(*carTemplate, place, Quaternion::Identity);
        DrivableVehicle& vehicle = *copy.GetComponent<DrivableVehicle>();
        const Transform& point = *vehicle.VehiclePoints.TrafficDriverPosition.Get();
        TrafficDriver* driver = nullptr;
        traffic->SetupVehicleAsSimpleCar(driver, vehicle, vehicle.GetVehicleStatus(), point.GetPosition(),
                                         point.GetRotation(), *carTemplate->GetComponent<DrivableVehicle>(),
                                         from, to, lineIndex, dir);
        return vehicle;
    }

    static TrafficDriver* DriverOf(const DrivableVehicle& vehicle)
    {
        return vehicle.GetComponentInChildren<TrafficDriver>();
    }

    // A stop box across the lanes on the +x side at z, as a light has it, facing the cars coming up from
    // -z; inactive when `shown` is false.
    GameObject& StopBox(float z, bool shown = true)
    {
        GameObject& box = runner.GetScene().CreateGameObject("StopBox");
        box.SetLayer(LayerTable::Project().NameToLayer(TrafficLight::TrafficObstaclesLayerName));
        box.GetTransform().SetPosition({3.5f, 1.5f, z + 0.5f});
        box.GetTransform().SetRotation(Quaternion::LookRotation(Vector3(0, 0, -1)));
        BoxCollider& collider = box.AddComponent<BoxCollider>();
        collider.SetSize({7.0f, 3.0f, 1.0f});
        collider.SetTrigger(true);
        box.SetActive(shown);
        return box;
    }

    // A stop box as the city's lights place it: across the lanes coming into the crossing at `centre`
    // along the arm leading out along `out` (unit), on their right half, its near face on the crossing's
    // edge `half` metres out, facing out along the arm.
    GameObject& CrossingStopBox(const Vector3& centre, const Vector3& out, float half)
    {
        GameObject& box = runner.GetScene().CreateGameObject("StopBox");
        box.SetLayer(LayerTable::Project().NameToLayer(TrafficLight::TrafficObstaclesLayerName));
        const Vector3 right(-out.z, 0.0f, out.x); // of the cars coming in
        box.GetTransform().SetPosition(centre + out * (half + 0.5f) + right * (half * 0.5f) +
                                       Vector3(0, 1.5f, 0));
        box.GetTransform().SetRotation(Quaternion::LookRotation(out));
        BoxCollider& collider = box.AddComponent<BoxCollider>();
        collider.SetSize({half, 3.0f, 1.0f});
        collider.SetTrigger(true);
        return box;
    }

    void StepSeconds(float seconds) { runner.Step(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-drive-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    SectorManager& sectors = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameEventManager& events = runner.GetScene().CreateGameObject("Events").AddComponent<GameEventManager>();
    GameObject* carTemplate = nullptr;
    TrafficDriver* driverTemplate = nullptr;
    TrafficManager* traffic = nullptr;
    bool seatedDrivers = true; // a citizen at every wheel, as in the city
    Random random{7};
};
