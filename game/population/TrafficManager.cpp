/*
 * Reads the road and sidewalk maps, files their points by sector and adds cars and walkers in the
 * active sectors until the counts reach their limits. AwakeDeferred does the set-up, after which
 * OnFixedUpdate drives SlowUpdate, and SpawnTraffic picks points and hands them to one of two
 * spawn methods. Copies come from the pool, and callbacks hung on them at spawn undo the
 * bookkeeping when they go back. Spawning and debug drawing share the lane geometry in Lane. The
 * maps own the road points and everything else borrows raw pointers to them, so the maps must stay
 * unchanged while traffic is out.
 */
#include "game/population/TrafficManager.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Debug.h"
#include "engine/render/Frustum.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/WaterSensor.h"
#include "game/core/PoolManager.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/CivilianWeightObject.h"
#include "game/population/DriverStatus.h"
#include "game/population/Node.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TrafficDriver.h"
#include "game/population/VehicleDriversWeight.h"
#include "game/ui/GPSManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleStatus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

static const bool trafficManagerType = ComponentTypes::Register<TrafficManager>("TrafficManager");

namespace
{
// The maps are read this long after the manager is created, once the scene has settled.
constexpr float DeferredStartSeconds = 10.0f;
// Copies of each pedestrian template and controller made at the start, so the first spawns find them.
constexpr int WarmUpCopies = 5;
// Walking lines lie on the ground itself; drawn this much higher, the ground does not hide them.
constexpr float DrawnWalkingLineLift = 0.05f;

// Links are matched by the address of the point they lead to. The first match counts, and null
// means that there is no link in this direction.
const RoadLink* FirstLinkTo(const RoadPoint& from, const RoadPoint& to)
{
    for (const RoadLink& link : from.RoadLinks)
        if (link.Link == &to)
            return &link;
    return nullptr;
}
} // namespace

TrafficManager& TrafficManager::Instance()
{
    return *FindInstance<TrafficManager>({InstanceKind::Registered});
}

bool TrafficManager::Exists()
{
    return SingleInstance<TrafficManager>::Exists();
}

void TrafficManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RoadLineSize", RoadLineSize);
    visitor.Field("SideWalkLineSize", SideWalkLineSize);
    visitor.Field("DebugShowLines", DebugShowLines);
    visitor.Field("SerializedMapForVehicle", SerializedMapForVehicle);
    visitor.Field("SerializedMapForPedestrian", SerializedMapForPedestrian);
    visitor.Field("MaxCountPedestrians", MaxCountPedestrians);
    visitor.Field("MaxCountVehicles", MaxCountVehicles);
    visitor.Field("CollisionDetectionLayes", CollisionDetectionLayes);
    visitor.Field("CiviliansWeightPoints", CiviliansWeightPoints);
    visitor.Field("WildTransformerSpawnCooldown", WildTransformerSpawnCooldown);
    visitor.Field("TrafficDriverPrefab", TrafficDriverPrefab);
    visitor.Field("VehiclesPrefab", VehiclesPrefab);
    visitor.Field("OnlyPlayerVehicles", OnlyPlayerVehicles);
    visitor.Field("VehicleDriversWeight", VehicleDriversWeight);
}

void TrafficManager::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("AwakeDeferred", &TrafficManager::AwakeDeferred);
    methods.Add("ProblemFixer", &TrafficManager::ProblemFixer);
    methods.Add("ChangeTrafficDensity", &TrafficManager::ChangeTrafficDensity);
}

void TrafficManager::OnCreate()
{
    // The first manager to register keeps the place. AwakeDeferred asks again, since the place may
    // have come free by then.
    if (!SingleInstance<TrafficManager>::Exists())
        RegisterInstance(*this);
    // The settings' traffic density reaches the running traffic through here.
    QualityManager::CountPedestriansChanged.Add(*this, [this](int count) { MaxCountPedestrians = count; });
    // Lowering a limit takes nothing off the road. SlowUpdate merely stops adding until enough
    // copies have gone back to the pool.
    QualityManager::CountVehiclesChanged.Add(*this, [this](int count) { MaxCountVehicles = count; });
    Invoke("AwakeDeferred", DeferredStartSeconds);
}

// Copies each node's Links into NodeLinks with a value of 0 beside each link. Links itself stays
// filled, so every further call appends the whole set once more.
void TrafficManager::ProblemFixer()
{
    for (Node* node : GetGameObject().GetComponentsInChildren<Node>())
        for (const Ref<Node>& old : node->Links)
            node->NodeLinks.push_back({old, 0.0f});
}

void TrafficManager::AwakeDeferred()
{
    // Read again, the maps would free the road points that every car and walker out is driving along.
    if (awaked)
        return;
    if (!SingleInstance<TrafficManager>::Exists())
        RegisterInstance(*this);
    MapRead vehicles = ReadMap(SerializedMapForVehicle, "SerializedMapForVehicle", vehicleMap, listRoadPoints,
                               sectorToRoadPoints);
    // Only a map that was found but could not be parsed stops the start: awaked stays false and no
    // slow update runs. A map that is merely missing leaves its lists empty, and the other kind of
    // traffic can still start.
    if (vehicles == MapRead::Refused)
        return;
    if (vehicles == MapRead::Read)
        if (GPSManager* gps = GPSManager::Instance())
            gps->Init(listRoadPoints);
    if (ReadMap(SerializedMapForPedestrian, "SerializedMapForPedestrian", sidewalkMap, listPointsSidewalk,
                sectorToSidewalkPoints) == MapRead::Refused)
        return;
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
    collisionDetectionMask = LayerTable::Project().NamedMask(CollisionDetectionLayes);
    if (GameObject* points = CiviliansWeightPoints.Get())
        civilianWeightObjects = points->GetComponentsInChildren<CivilianWeightObject>();
    InitDistribution();
    WarmUpPools();
    // Set after the slow update, the mask, the mixes and the pools are ready, because
    // OnFixedUpdate dereferences slowUpdateProc as soon as this is true.
    awaked = true;
    ResetTransformersSpawnTime();
}

// Gives sidewalk sectors their mix of pedestrian prefabs in two passes. First each marker hands
// its distribution to the sectors around its own, blending where markers overlap. Then every
// sector still without a mix gets a blend of its nearest markers by distance. The second pass
// relies on the first being finished, as it skips any sector that already has an entry.
void TrafficManager::InitDistribution()
{
    // Built anew from the markers: a second call must not blend the mixes into themselves.
    sectorToPedestrianDestribution.Clear();
    const SectorManager& sectors = SectorManager::Instance();
    std::vector<int> weightSectors;
    for (CivilianWeightObject* weight : civilianWeightObjects)
    {
        const int sector = sectors.GetSector(weight->GetTransform().GetPosition());
        // Pushed before any continue, so that weightSectors[i] always belongs to
        // civilianWeightObjects[i]; the second pass indexes both with the same i.
        weightSectors.push_back(sector);
        for (const PrefabDistribution::Chance& chance : weight->Distribution.Chances)
        {
            // An unsuitable prefab is reported but stays in the distribution. That is why
            // SpawnPedestrtianAtPoint checks the prefab it draws once more.
            GameObject* prefab = chance.Prefab.Get();
            if (!prefab || !prefab->GetComponent<BaseNPC>())
                Log::Error("Weight object '", weight->GetName(), "' contains not suitable prefab = ",
                           prefab ? prefab->GetName() : std::string("null"));
            else
                PoolManager::Instance().InitPoolingPrefab(*prefab, 2);
        }
        if (sector < 0)
            continue; // logged by the sector grid; it reaches the far sectors' blends only
        for (int around : sectors.GetAroundSectors(sector))
        {
            // Sectors without sidewalk points get no mix, since no walker can be spawned there.
            if (!sectorToSidewalkPoints.Contains(around))
                continue;
            // Markers are blended one at a time: the mix found so far is averaged with the next
            // marker's, and the result replaces it.
            if (PrefabDistribution* existing = sectorToPedestrianDestribution.Find(around))
                *existing = PrefabDistribution::AverageDistribution({existing, &weight->Distribution});
            else
                sectorToPedestrianDestribution[around] = weight->Distribution;
        }
    }
    std::vector<std::pair<float, std::size_t>> distances;
    std::vector<std::pair<const PrefabDistribution*, float>> nearest;
    for (const auto& [sector, points] : sectorToSidewalkPoints)
    {
        if (sector < 0 || sectorToPedestrianDestribution.Contains(sector))
            continue;
        distances.clear();
        // Markers with a negative sector have no distance to measure and are left out. The index
        // is stored with the distance because, after such a gap, the position in distances no
        // longer matches civilianWeightObjects.
        for (std::size_t i = 0; i < civilianWeightObjects.size(); ++i)
            if (weightSectors[i] >= 0)
                distances.push_back({sectors.DistanceInSectors(sector, weightSectors[i]), i});
        if (distances.empty())
            continue;
        // With one or two markers the limit stays infinite and all of them take part.
        float limit = std::numeric_limits<float>::infinity();
        if (distances.size() > 2)
        {
            std::vector<float> sorted;
            for (const auto& [distance, index] : distances)
                sorted.push_back(distance);
            // Puts the third smallest distance at index 2 without sorting the rest. Distances 5,
            // 1, 3 and 8 give a limit of 5, so three markers are taken. Ties at the limit all
            // pass: 1, 3, 3 and 3 take four.
            std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
            limit = sorted[2];
        }
        nearest.clear();
        for (const auto& [distance, index] : distances)
            if (distance <= limit)
                nearest.push_back({&civilianWeightObjects[index]->Distribution, distance});
        PrefabDistribution& mix = sectorToPedestrianDestribution[sector] =
            PrefabDistribution::AverageDistanceDistribution(nearest);
        if (DebugShowLines)
            Log::Info("Sector #", sector, "\n", mix.GetStatusForLog());
    }
}

// Collects the prefabs that spawning can ask for, each once, and has the pool prepare copies of
// them. Walkers bring their controllers along, seated drivers their model and NPC, and vehicles
// their specific model, controller and wreck. Prefabs without the needed component are passed
// over, and unset vehicle entries are logged.
void TrafficManager::WarmUpPools()
{
    std::vector<GameObject*> templates;
    auto add = [&templates](GameObject* prefab) {
        // Several distributions may name the same prefab, and the search keeps it from being
        // warmed up twice. Null is accepted, so callers can pass optional references straight in.
        if (prefab && std::find(templates.begin(), templates.end(), prefab) == templates.end())
            templates.push_back(prefab);
    };
    for (CivilianWeightObject* weight : civilianWeightObjects)
        for (const PrefabDistribution::Chance& chance : weight->Distribution.Chances)
        {
            GameObject* prefab = chance.Prefab.Get();
            BaseNPC* npc = prefab ? prefab->GetComponent<BaseNPC>() : nullptr;
            if (!npc)
                continue;
            add(prefab);
            for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
                if (BaseControllerNPC* controller = link.Controller.Get())
                    add(&controller->GetGameObject());
        }
    if (const ::VehicleDriversWeight* drivers = VehicleDriversWeight.Get())
        for (const VehicleDriversWeight::VehicleDistribution& entry : drivers->VehicleDistributions)
            for (const PrefabDistribution::Chance& chance : entry.Distribution.Chances)
            {
                GameObject* prefab = chance.Prefab.Get();
                const DummyDriver* seated = prefab ? prefab->GetComponent<DummyDriver>() : nullptr;
                if (!seated)
                    continue;
                add(prefab);
                add(seated->DriverModel.Get());
                if (GameObject* npc = seated->DriverNPC.Get(); npc && npc->GetComponent<BaseNPC>())
                    add(npc);
            }
    const std::vector<Ref<DrivableVehicle>>* vehicleArrays[] = {&VehiclesPrefab, &OnlyPlayerVehicles};
    std::vector<GameObject*> vehicles;
    for (const std::vector<Ref<DrivableVehicle>>* array : vehicleArrays)
        for (const Ref<DrivableVehicle>& entry : *array)
        {
            DrivableVehicle* vehicle = entry.Get();
            if (!vehicle)
            {
                Log::Error("TrafficManager on '", GetName(),
                           "': a vehicle template is not set, so it is skipped");
                continue;
            }
            // Vehicles are kept apart from the other templates so that they come before them in
            // the pooled list. A vehicle named in both arrays is still listed once, but its parts
            // are offered to add each time, which drops the repeats.
            if (std::find(vehicles.begin(), vehicles.end(), &vehicle->GetGameObject()) == vehicles.end())
                vehicles.push_back(&vehicle->GetGameObject());
            if (VehicleSpecific* model = vehicle->VehicleSpecificPrefab.Get())
                add(&model->GetGameObject());
            add(vehicle->VehicleControllerPrefab.Get());
            if (VehicleStatus* status = vehicle->GetVehicleStatus())
                add(status->DestroyReplace.Get());
        }
    std::vector<GameObject*> pooled;
    if (TrafficDriver* driver = TrafficDriverPrefab.Get())
        pooled.push_back(&driver->GetGameObject());
    pooled.insert(pooled.end(), vehicles.begin(), vehicles.end());
    pooled.insert(pooled.end(), templates.begin(), templates.end());
    if (pooled.empty())
        return; // a scene without traffic templates needs no pools
    PoolManager& pools = PoolManager::Instance();
    for (GameObject* prefab : pooled)
        pools.InitPoolingPrefab(*prefab, WarmUpCopies);
}

void TrafficManager::OnFixedUpdate()
{
    if (awaked)
        slowUpdateProc->ProceedOnFixedUpdate();
}

void TrafficManager::SlowUpdate()
{
    // A count below zero would let too many walkers out: at -3 with a limit of 10, thirteen more
    // would be spawned.
    currentPedestrianCount = std::max(currentPedestrianCount, 0);
    // At most one car and one walker are added per run, so a population fills up gradually. The
    // spawn methods leave the counts alone; their success comes back through SpawnTraffic as the
    // number to add here.
    if (MaxCountVehicles - currentVehicleCount > 0)
        currentVehicleCount += SpawnTraffic(1, sectorToRoadPoints, &TrafficManager::SpawnVehicleAtPoint);
    if (MaxCountPedestrians - currentPedestrianCount > 0)
        currentPedestrianCount +=
            SpawnTraffic(1, sectorToSidewalkPoints, &TrafficManager::SpawnPedestrtianAtPoint);
}

// Tries points until countToSpawn of them have been used, and returns how many were. It starts at
// a random active sector and, within each sector, at a random point, then goes round in order.
// Each point is therefore tried at most once per call, and the result is 0 when none of them
// works.
int TrafficManager::SpawnTraffic(int countToSpawn, const SectorPoints& sectorToPoints,
                                 SpawnAtPoint spawnAtPoint)
{
    if (countToSpawn == 0)
        return 0;
    SectorManager& sectors = SectorManager::Instance();
    // The grid appends to the list it is given.
    currentActiveSectors.clear();
    sectors.GetAllActiveSectorsNonAlloc(currentActiveSectors);
    const Vector3 centre = sectors.DynamicWorldCenter();
    // Points within one sector size of the centre are refused, so nothing appears right next to
    // it.
    const float minDistance = sectors.DynamicSectorSize();
    int count = 0;
    const int sectorCount = static_cast<int>(currentActiveSectors.size());
    const int firstSector = random->Range(0, sectorCount);
    // The index wraps round: with six sectors and a start at 4 the order is 4, 5, 0, 1, 2, 3. An
    // empty list skips the loop, so the modulo never meets a zero.
    for (int s = 0; s < sectorCount && count < countToSpawn; ++s)
    {
        const int sector = currentActiveSectors[static_cast<std::size_t>((firstSector + s) % sectorCount)];
        // ReadMap files points under whatever number GetSector gives, negative ones included.
        // Those are passed over here.
        const std::vector<RoadPoint*>* points = sector < 0 ? nullptr : sectorToPoints.Find(sector);
        if (!points || points->empty())
            continue;
        const int pointCount = static_cast<int>(points->size());
        const int firstPoint = random->Range(0, pointCount);
        for (int p = 0; p < pointCount && count < countToSpawn; ++p)
        {
            RoadPoint& point = *(*points)[static_cast<std::size_t>((firstPoint + p) % pointCount)];
            // The distance is tested first, because the spawn method takes a copy from the pool
            // and must run only for a point that may be used.
            if (Vector3::Distance(point.Point, centre) > minDistance && (this->*spawnAtPoint)(point))
                ++count;
        }
    }
    return count;
}

// Picks a neighbouring point, looks for a free line at this end of the sidewalk, and only then
// draws a prefab and takes a copy from the pool. Every refusal comes before the pool is touched,
// so a false result leaves nothing to give back.
bool TrafficManager::SpawnPedestrtianAtPoint(RoadPoint& point)
{
    // A link guarantees that BestDestinationPoint has something to return, and at least one line
    // makes the random draw and the modulo below valid.
    if (point.RoadLinks.empty() || point.LineCount <= 0)
        return false;
    RoadPoint* to = BestDestinationPoint(point);
    int l = random->Range(0, point.LineCount);
    std::optional<Vector3> position;
    int line = 0;
    for (int tries = 0; tries < point.LineCount && !position; ++tries)
    {
        Vector3 start;
        Vector3 end;
        CalcTargetSidewalkPoint(point, *to, l + 1, start, end);
        hitCollidersForCheck.fill(nullptr);
        if (Physics::OverlapSphereNonAlloc(start, FreePlaceRadius, hitCollidersForCheck,
                                           collisionDetectionMask) == 0)
        {
            position = start;
            line = l + 1;
        }
        else
            l = (l + 1) % point.LineCount;
    }
    if (!position)
        return false;
    // The mix belongs to the sector of the road point, not to the shifted starting position, which
    // may lie across a sector border.
    const PrefabDistribution* mix =
        sectorToPedestrianDestribution.Find(SectorManager::Instance().GetSector(point.Point));
    GameObject* prefab = mix ? mix->GetRandomPrefab(*random) : nullptr;
    if (!prefab || !prefab->GetComponent<BaseNPC>())
        return false; // an empty mix, or a template the start has already reported
    PoolManager& pools = PoolManager::Instance();
    GameObject& copy = pools.GetFromPool(*prefab, *position, Quaternion::Identity);
    BaseNPC& npc = *copy.GetComponent<BaseNPC>();
    // From here on the walker is out, and every path must return true. SlowUpdate counts it by
    // that result, and OnPedestrianReturned takes it off the count again.
    spawnedNpcs.push_back(&npc);
    pools.AddBeforeReturnEvent(&copy, *this, &TrafficManager::OnPedestrianReturned);
    // The copy may have been used before, so its water state has to start afresh.
    if (::WaterSensor* water = npc.WaterSensor.Get())
        water->Reset();
    copy.GetTransform().SetParent(&GetTransform());
    copy.GetTransform().SetRotation(Quaternion::Identity); // along world forward
    const BaseStatusNPC* status = npc.StatusNpc.Get();
    // An NPC whose faction is hostile to the player gets the smart controller with the player as
    // its target and does not walk the sidewalk path. If the controller turns out to be of another
    // type, the walker still stays out and counts.
    if (status && FactionsManager::Instance().GetPlayerRelations(status->Faction) == Relations::Hostile)
    {
        BaseControllerNPC* controller = nullptr;
        npc.ChangeController(NPCControllerType::Smart, controller);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller))
        {
            smart->AddTarget(PlayerInteractionsManager::Instance().Player(), false);
            smart->InitBackToDummyLogic();
        }
        return true;
    }
    BaseControllerNPC* controller = nullptr;
    npc.ChangeController(NPCControllerType::Pedestrian, controller);
    npc.QuietControllerType = NPCControllerType::Pedestrian;
    // The path starts on the line that was found free, so the walker sets off from where it
    // stands.
    if (auto* pedestrian = dynamic_cast<PedestrianHumanoidController*>(controller))
        pedestrian->InitPedestrianPath(&point, to, line);
    return true;
}

TrafficManager::VehicleArchetype TrafficManager::ChooseVehicle(DrivableVehicle*& vehiclePrefab)
{
    // The police and the wild robots come first once they can be sent; until then every car is a
    // civilian one.
    const Ref<DrivableVehicle>* drawn = random->Choice(VehiclesPrefab);
    // An empty VehiclesPrefab list gives no draw at all, and a drawn entry may be unset. Both end
    // as null, on which SpawnVehicleAtPoint gives up.
    vehiclePrefab = drawn ? drawn->Get() : nullptr;
    return VehicleArchetype::SimpleCar;
}

// Chooses the vehicle before the place, because the vehicle's length decides how much room is
// needed. It then looks for a lane that passes all checks, takes a copy, crews it, and hangs on
// the callbacks that undo this when the car goes back. Once the copy is set up the result is true,
// which SlowUpdate turns into one more car on the count.
bool TrafficManager::SpawnVehicleAtPoint(RoadPoint& point)
{
    if (point.RoadLinks.empty() || point.LineCount <= 0)
        return false;
    RoadPoint* to = BestDestinationPoint(point);
    DrivableVehicle* prefab = nullptr;
    const VehicleArchetype archetype = ChooseVehicle(prefab);
    if (!prefab)
        return false;
    const VehicleSpecific* model = prefab->VehicleSpecificPrefab.Get();
    const float radius = model ? model->MaxLength : FreePlaceRadius;
    int l = random->Range(0, point.LineCount);
    std::optional<Vector3> position;
    Vector3 end;
    int lineIndex = 0;
    for (int tries = 0; tries < point.LineCount && !position; ++tries)
    {
        Vector3 start;
        CalcTargetPoint(point, *to, l + 1, start, end);
        hitCollidersForCheck.fill(nullptr);
        // A lane must pass three tests: its start lies in an acceptable sector, no moving car
        // behind could run into it, and nothing on the checked layers stands within the radius.
        // The physics query comes last, so it is made only for lanes that passed the others.
        if (!StartsOutsideActiveSectors(point, start) &&
            !FollowerTooClose(start, (end - start).Normalized(), radius) &&
            Physics::OverlapSphereNonAlloc(start, radius, hitCollidersForCheck, collisionDetectionMask) == 0)
        {
            position = start;
            // Kept from 0, unlike the line in SpawnPedestrtianAtPoint. SetupVehicleAsSimpleCar
            // adds the 1 when it passes the line on to the driver.
            lineIndex = l;
        }
        else
            l = (l + 1) % point.LineCount;
    }
    if (!position)
        return false;

    PoolManager& pools = PoolManager::Instance();
    GameObject& copy = pools.GetFromPool(prefab->GetGameObject(), *position, Quaternion::Identity);
    DrivableVehicle* vehicle = copy.GetComponent<DrivableVehicle>();
    // Tested before the copy is listed or given callbacks, so handing it back is all the undoing
    // there is.
    if (!vehicle)
    {
        pools.ReturnToPool(&copy);
        return false;
    }
    VehicleStatus* status = vehicle->GetVehicleStatus();
    copy.GetTransform().SetParent(&GetTransform());
    copy.GetTransform().SetRotation(Quaternion::Identity); // along world forward
    spawnedVehicle.push_back(vehicle);

    // Measured while the car still faces world forward. The traffic driver is placed here and
    // parented before SetupVehicleAsSimpleCar turns the car, so it turns along and keeps its seat.
    const Transform* driverPoint = vehicle->VehiclePoints.TrafficDriverPosition.Get();
    const Vector3 driverPos = driverPoint ? driverPoint->GetPosition() : copy.GetTransform().GetPosition();
    const Quaternion driverRot = driverPoint ? driverPoint->GetRotation() : copy.GetTransform().GetRotation();
    const Vector3 dir = (end - *position).Normalized();

    TrafficDriver* driver = nullptr;
    switch (archetype)
    {
    case VehicleArchetype::SimpleCar:
    default:
        SetupVehicleAsSimpleCar(driver, *vehicle, status, driverPos, driverRot, *prefab, point, *to,
                                lineIndex, dir);
        break;
    }

    pools.AddBeforeReturnEvent(&copy, *this, &TrafficManager::OnVehicleReturned);
    // The pool runs this one first: nobody at the wheel leaves the car to nobody, and the traffic driver
    // goes home unless the hero took the car and sent it already.
    Ref<DrivableVehicle> spawned = vehicle;
    // The callback runs much later, when the car or its driver may be gone, so it holds references
    // and checks each of them instead of keeping raw pointers.
    Ref<Component> stored = driver;
    pools.AddBeforeReturnEvent(&copy, PoolEventProcessor::Key::Named("TrafficManager.VehicleDriver"),
                               [spawned, stored](GameObject& returned) {
                                   DrivableVehicle* car = spawned.Get();
                                   if (car && !car->CurrentDriver)
                                       if (VehicleStatus* carStatus = car->GetVehicleStatus())
                                           carStatus->Faction = Faction::NoneFaction;
                                   Component* driving = stored.Get();
                                   if (driving && driving->GetTransform().IsChildOf(returned.GetTransform()))
                                       PoolManager::Instance().ReturnToPool(driving);
                               });
    return true;
}

// Lane offsets and the setback at a crossing can carry a lane's start over a sector border, away
// from its point. Such a start is refused only if the sector it lands in is inactive. A start in
// the point's own sector is accepted, as SpawnTraffic took that sector from the active list.
bool TrafficManager::StartsOutsideActiveSectors(const RoadPoint& point, const Vector3& laneStart)
{
    const SectorManager& sectors = SectorManager::Instance();
    return !sectors.IsInActiveSector(laneStart) &&
           sectors.GetSector(laneStart) != sectors.GetSector(point.Point);
}

// Tells whether a spawned car coming up the same lane would have too little room to stop before
// laneStart. The place is treated as standing still, so only the other car's own speed along the
// lane counts. Height is ignored throughout, which keeps slopes from shortening distances or
// speeds.
bool TrafficManager::FollowerTooClose(const Vector3& laneStart, const Vector3& laneDir, float carLength) const
{
    const Vector3 flatDir = Vector3(laneDir.x, 0.0f, laneDir.z).Normalized();
    for (const Ref<DrivableVehicle>& vehicle : spawnedVehicle)
    {
        DrivableVehicle* car = vehicle.Get();
        Rigidbody* body = car ? car->GetMainRigidbody() : nullptr;
        if (!body)
            continue;
        const float closing = Vector3::Dot(body->GetVelocity(), flatDir);
        if (closing <= 0.0f)
            continue; // standing or going the other way: the place check has it
        Vector3 toStart = laneStart - car->GetTransform().GetPosition();
        toStart.y = 0.0f;
        // Splits the way to the start into a part along the lane and a part across it. A positive
        // value means that the car has yet to reach the place; what remains across must be within
        // half a lane width for the car to count as being on this lane.
        const float behind = Vector3::Dot(toStart, flatDir);
        if (behind <= 0.0f || (toStart - flatDir * behind).Magnitude() > RoadLineSize * 0.5f)
            continue; // past the place already, or on another lane
        // Braking distance is v * v / (2 * a), plus the room for the new car. With a deceleration
        // of 5, a car closing at 10 m/s needs 100 / 10 = 10 m; with a carLength of 5, a follower
        // less than 15 m behind rules the lane out.
        if (behind < closing * closing / (2.0f * FollowerBrakeDeceleration) + carLength)
            return true;
    }
    return false;
}

// Puts a traffic driver and a visible seated driver into the car, each from the pool and each
// optional, then turns the car and starts the traffic driver. The order matters: both are parented
// while the car has its spawn rotation, so that SetForward turns them with it, and Init comes
// last, when the car already faces along its lane.
void TrafficManager::SetupVehicleAsSimpleCar(TrafficDriver*& driver, DrivableVehicle& vehicle,
                                             VehicleStatus* vehStatus, const Vector3& driverPos,
                                             const Quaternion& driverRot, DrivableVehicle& vehiclePrefab,
                                             RoadPoint& point, RoadPoint& bestPoint, int lineIndex,
                                             const Vector3& dir)
{
    driver = nullptr;
    // A car the hero left was parked on its substrate and the pool keeps it so; the wheels must carry a
    // car that drives.
    vehicle.ChangeSubstrate(false);
    PoolManager& pools = PoolManager::Instance();
    if (TrafficDriver* prefab = TrafficDriverPrefab.Get())
    {
        driver = &pools.GetFromPool(*prefab, driverPos, driverRot);
        Ref<TrafficDriver> taken = driver;
        // Hung on the driver itself and not on the car, so DeInit runs whenever the driver goes
        // back to the pool, whether with its car or earlier.
        pools.AddBeforeReturnEvent(driver, PoolEventProcessor::Key::Named("TrafficManager.TrafficDriver"),
                                   [taken](GameObject&) {
                                       if (TrafficDriver* returning = taken.Get())
                                           returning->DeInit();
                                   });
    }
    else
        Log::Error("TrafficManager on '", GetName(), "': no TrafficDriverPrefab, so '", vehicle.GetName(),
                   "' stands where it spawned");

    const ::VehicleDriversWeight* drivers = VehicleDriversWeight.Get();
    // The weights are looked up with the prefab, as the pooled copy is a different object from the
    // one the table is asked about. No table, or no match, leaves the seat empty.
    DummyDriver* seatTemplate = drivers ? drivers->GetVehicleDriver(&vehiclePrefab, *random) : nullptr;
    const Transform& car = vehicle.GetTransform();
    DummyDriver* seated =
        seatTemplate ? &pools.GetFromPool(*seatTemplate, car.GetPosition(), car.GetRotation()) : nullptr;
    if (driver)
        driver->GetTransform().SetParent(&vehicle.GetTransform());
    if (seated)
    {
        Ref<DummyDriver> seat = seated;
        // The seated driver needs two callbacks. This one cleans it up on its own return; the one
        // on the vehicle below sends it back together with the car.
        pools.AddBeforeReturnEvent(seated, PoolEventProcessor::Key::Named("TrafficManager.SeatedDriver"),
                                   [seat](GameObject&) {
                                       if (DummyDriver* leaving = seat.Get())
                                           leaving->DeInitDriver();
                                   });
        seated->GetTransform().SetParent(&vehicle.GetTransform());
        pools.AddBeforeReturnEvent(&vehicle.GetGameObject(),
                                   PoolEventProcessor::Key::Named("TrafficManager.SeatedDriverHome"),
                                   [seat](GameObject& returned) {
                                       DummyDriver* still = seat.Get();
                                       // A driver no longer under the car has left it in the
                                       // meantime and must not be pulled back into the pool with
                                       // it.
                                       if (still && still->GetTransform().IsChildOf(returned.GetTransform()))
                                           PoolManager::Instance().ReturnToPool(still);
                                   });
        seated->InitDriver(vehicle);
        // The car takes over its driver's faction. The callback in SpawnVehicleAtPoint resets it
        // when the car goes back with nobody at the wheel, so the next use does not inherit it.
        if (vehStatus)
            if (const DriverStatus* status = seated->DriverStatus.Get())
                vehStatus->Faction = status->Faction;
    }

    vehicle.GetTransform().SetForward(dir);
    Rigidbody* body = vehicle.GetMainRigidbody();
    Transform* driverPoint = vehicle.VehiclePoints.TrafficDriverPosition.Get();
    // Without a rigidbody there is nothing to drive, so the driver stays uninitialised in the car.
    if (driver && body)
    {
        // Given before Init, so the driver has the manager's random source from its very first
        // step.
        driver->SetRandom(*random);
        driver->Init(*body, driverPoint ? *driverPoint : vehicle.GetTransform(), point, bestPoint,
                     lineIndex + 1);
    }
}

// The counterpart of a successful SpawnPedestrtianAtPoint: it drops the walker from the list and
// frees its place, which SlowUpdate may then fill again.
void TrafficManager::OnPedestrianReturned(GameObject& returned)
{
    ForgetSpawned(returned);
    --currentPedestrianCount;
}

void TrafficManager::OnVehicleReturned(GameObject& returned)
{
    // The sweep also removes entries whose vehicle no longer exists. The null test must come
    // first, as the second half dereferences the entry.
    std::erase_if(spawnedVehicle, [&returned](const Ref<DrivableVehicle>& vehicle) {
        return !vehicle.Get() || &vehicle->GetGameObject() == &returned;
    });
    --currentVehicleCount;
}

// Takes the NPC off the list only; unlike OnPedestrianReturned it does not touch
// currentPedestrianCount.
void TrafficManager::OnSlotNpcReturned(GameObject& returned)
{
    ForgetSpawned(returned);
}

void TrafficManager::ForgetSpawned(GameObject& returned)
{
    std::erase_if(spawnedNpcs, [&returned](const Ref<BaseNPC>& npc) {
        return !npc.Get() || &npc->GetGameObject() == &returned;
    });
}

// Counts an NPC made elsewhere against the pedestrian limit. The place is taken even when npc is
// null or destroyed; only the tracking and the return callback need a live one.
void TrafficManager::TakePedestrianSlot(BaseNPC* npc)
{
    ++currentPedestrianCount;
    if (!npc || npc->IsDestroyed())
        return;
    spawnedNpcs.push_back(npc);
    PoolManager::Instance().AddBeforeReturnEvent(npc, *this, &TrafficManager::OnSlotNpcReturned);
}

// Sets both limits to the same number and drops any fraction, so 7.9 allows seven cars and seven
// walkers. Traffic already out stays until it is returned.
void TrafficManager::ChangeTrafficDensity(float value)
{
    MaxCountVehicles = static_cast<int>(value);
    MaxCountPedestrians = static_cast<int>(value);
}

// Going back through the pool runs the callbacks added at spawn, and those lower the count and
// send the crew home. Nothing must be counted here as well.
void TrafficManager::TrafficVehicleOutOfRange(DrivableVehicle* vehicle, Component*)
{
    PoolManager::Instance().ReturnToPool(vehicle);
}

// Reads one map and files its points. The outcome tells the caller how to go on: Missing for an
// empty path or unreadable file, Refused for text that does not parse, Read on success. The three
// outputs are changed only on success.
TrafficManager::MapRead TrafficManager::ReadMap(const std::string& path, const char* field,
                                                RoadPointArray& map, std::vector<RoadPoint*>& list,
                                                SectorPoints& sectors) const
{
    std::optional<std::string> text;
    if (!path.empty())
        text = AssetFiles::ReadText(path);
    if (!text)
    {
        if (path.empty())
            Log::Error("Missing ", field);
        else
            Log::Error("Missing ", field, ": '", path, "' cannot be read");
        return MapRead::Missing;
    }
    std::string error;
    std::optional<RoadPointArray> read = RoadMapDocument::ReadRoadMap(*text, error);
    if (!read)
    {
        Log::Error("TrafficManager on '", GetName(), "': the road map '", path, "' of ", field,
                   " is unreadable, so the traffic does not start: ", error);
        return MapRead::Refused;
    }
    // The map takes ownership first, and the raw pointers put into list and sectors below are
    // borrowed from it. Replacing the map later would leave both of them pointing at freed points.
    map = std::move(*read);
    for (const auto& point : map)
    {
        list.push_back(point.get());
        sectors[SectorManager::Instance().GetSector(point->Point)].push_back(point.get());
    }
    return MapRead::Read;
}

// The result is null, not an empty list, for a sector that no road point falls in.
const std::vector<RoadPoint*>* TrafficManager::GetRoadPointsInSector(int sector) const
{
    return sectorToRoadPoints.Find(sector);
}

const std::vector<RoadPoint*>* TrafficManager::GetSidewalkPointsInSector(int sector) const
{
    return sectorToSidewalkPoints.Find(sector);
}

// Holds a lane's end back from a crossing, meaning a point with more than two links, by shiftValue
// for each of the point's lines. With a shift of 8 and three lines, lanes stop 24 short of the
// centre. Bends and dead ends get no shift, so lanes run on through them.
Vector3 TrafficManager::CrossRoadShift(const RoadPoint& atPoint, const Vector3& lineDirection,
                                       float shiftValue)
{
    if (atPoint.RoadLinks.size() <= 2)
        return Vector3::Zero;
    return lineDirection * shiftValue * static_cast<float>(atPoint.LineCount);
}

// Finds the sideways direction in which lanes are offset at normalPoint, seen along the way from
// oppositePoint. At a bend, a point with exactly two links, it is taken from the bisector of the
// way in and the way out, so the lanes of both stretches meet there. Elsewhere it is plainly at
// right angles to the link. turnRadius is the factor by which the offset grows at a bend.
Vector3 TrafficManager::LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint,
                                   float& turnRadius)
{
    const Vector3 a = (normalPoint.Point - oppositePoint.Point).Normalized();
    turnRadius = 1.0f;
    if (normalPoint.RoadLinks.size() != 2)
        return Vector3::Cross(a, Vector3::Up);
    const RoadLink& other =
        normalPoint.RoadLinks[0].Link == &oppositePoint ? normalPoint.RoadLinks[1] : normalPoint.RoadLinks[0];
    const Vector3 b = (other.Link->Point - normalPoint.Point).Normalized();
    const Vector3 bisector = (a + b).Normalized();
    // Both links lead back toward the other end: no bisector, so the plain normal keeps the lane off
    // the axis.
    if (bisector.SqrMagnitude() == 0.0f)
        return Vector3::Cross(a, Vector3::Up);
    // a and b are unit vectors, so on a straight road the difference is 0 and the factor stays 1.
    // At a right angle it is about 1.41, which carries the lane out to the corner, and it can
    // never exceed 2.
    turnRadius = std::max(1.0f, (a - b).Magnitude());
    return Vector3::Cross(bisector, Vector3::Up);
}

float TrafficManager::CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint)
{
    const RoadLink* there = FirstLinkTo(firsPoint, secondPoint);
    const RoadLink* back = FirstLinkTo(secondPoint, firsPoint);
    // Averaging both directions makes the result the same whichever point is named first, so
    // opposing lanes keep equal distances from the axis. Widths of 2 and 4 give 3 both ways.
    if (there && back)
        return (there->SpacerLineWidth + back->SpacerLineWidth) * 0.5f;
    if (there)
        return there->SpacerLineWidth;
    return back ? back->SpacerLineWidth : 0.0f;
}

// The left normal at `to` for the travel direction, and at `from` for the reverse one: subtracting
// the first and adding the second puts both ends on the right of the direction of travel.
void TrafficManager::Lane(const RoadPoint& from, const RoadPoint& to, int line, float width,
                          float crossingShift, float lift, Vector3& startLine, Vector3& endLine) const
{
    const Vector3 direction = (to.Point - from.Point).Normalized();
    const float k = static_cast<float>(line) - 0.5f;
    const Vector3 shiftTo = CrossRoadShift(to, direction, crossingShift);
    const Vector3 shiftFrom = CrossRoadShift(from, direction, crossingShift);
    float radiusTo = 1.0f;
    float radiusFrom = 1.0f;
    const Vector3 normalTo = LineNormal(to, from, radiusTo);
    const Vector3 normalFrom = LineNormal(from, to, radiusFrom);
    const float spacer = CalculateSpacerLineWidth(from, to);
    const Vector3 up(0.0f, lift, 0.0f);
    // The setback moves each end inwards along the link. The turn factor widens the lane offset
    // only; the spacer is added at its plain width.
    endLine = to.Point - shiftTo - (normalTo * width * k * radiusTo + normalTo * spacer) + up;
    startLine = from.Point + shiftFrom + (normalFrom * width * k * radiusFrom + normalFrom * spacer) + up;
}

void TrafficManager::CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line, Vector3& startLine,
                                     Vector3& endLine) const
{
    // Cars keep back from a crossing by two lane widths per line, where sidewalk lines use one.
    Lane(from, to, line, RoadLineSize, 2.0f * RoadLineSize, LinePointUpShift, startLine, endLine);
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                             Vector3& startLine, Vector3& endLine) const
{
    // No lift here: the walking line lies at the height of the road points, and DrawLines adds its
    // own lift.
    Lane(from, to, line, SideWalkLineSize, SideWalkLineSize, 0.0f, startLine, endLine);
}

// Moves a mover that has reached `to` one link further: `to` becomes `from`, a new target is
// drawn, and the line is kept or drawn anew. All three arguments are read and then overwritten, so
// they must describe the stretch just finished.
void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line) const
{
    const std::vector<RoadLink>& links = to->RoadLinks;
    if (links.empty())
        return; // a point nobody can leave: the mover stays where it is
    const int count = static_cast<int>(links.size());
    const int pick = random->Range(0, count);
    RoadPoint* next = links[static_cast<std::size_t>(pick)].Link;
    // Turning back is avoided by taking the next link in the list. With links A, B, C and C as the
    // way back, a pick of 2 wraps round to A. With a single link the wrap lands on the same one,
    // so a dead end still sends the mover back.
    if (next == from)
        next = links[static_cast<std::size_t>((pick + 1) % count)].Link;
    // A one-way street's points carry a single link, forward: they are no dead end, and a lane drawn
    // afresh at each of them swerved cars across one another's lanes mid-street, with nobody looking.
    const bool turnsBack = next == from;
    from = to;
    to = next;
    if (to->LineCount > from->LineCount || from->RoadLinks.size() > 2 || turnsBack)
        line = random->Range(1, to->LineCount + 1);
    else
        line = std::min(line, to->LineCount);
}

// The choice among the links is random; no link is rated above another. The result is null for a
// point without links, so callers that dereference it check RoadLinks first.
RoadPoint* TrafficManager::BestDestinationPoint(const RoadPoint& point) const
{
    if (point.RoadLinks.empty())
        return nullptr;
    if (point.RoadLinks.size() == 1)
        return point.RoadLinks[0].Link;
    return random->Choice(point.RoadLinks)->Link;
}

// Searches only the sector that pos lies in. A nearer point just across the sector border is
// therefore not found, and a sector without sidewalk points gives null.
RoadPoint* TrafficManager::FindClosestPedestrianPoint(const Vector3& pos) const
{
    const int sector = SectorManager::Instance().GetSector(pos);
    const std::vector<RoadPoint*>* points = sector < 0 ? nullptr : sectorToSidewalkPoints.Find(sector);
    if (!points)
        return nullptr;
    RoadPoint* closest = nullptr;
    float best = 0.0f;
    for (RoadPoint* point : *points)
    {
        const float distance = (point->Point - pos).SqrMagnitude();
        // The first point is accepted outright, so the starting value of best is not used. Squared
        // distances order the same way as real ones, and of two equal points the earlier one
        // stays.
        if (!closest || distance < best)
        {
            closest = point;
            best = distance;
        }
    }
    return closest;
}

void TrafficManager::OnUpdate()
{
    if (!DebugShowLines)
        return;
    // A whole city's lanes, each with two spheres, would cost a good part of a frame: the lanes
    // that the main camera cannot see are left out.
    const Camera* camera = Camera::GetMain(&GetGameObject());
    std::optional<Frustum> view;
    if (camera)
        view.emplace(camera->GetWorldToClipMatrix());
    // Without a main camera the view is null, and DrawLines then draws everything.
    DrawLines(listRoadPoints, false, view ? &*view : nullptr);
    DrawLines(listPointsSidewalk, true, view ? &*view : nullptr);
}

void TrafficManager::DrawLines(const std::vector<RoadPoint*>& points, bool sidewalk,
                               const Frustum* view) const
{
    const float width = sidewalk ? SideWalkLineSize : RoadLineSize;
    const float radius = width * 0.5f;
    // Road lanes already carry LinePointUpShift from CalcTargetPoint, so for them the lift only
    // enlarges the culling box. For sidewalks it is also added to the drawn ends.
    const Vector3 lift(0.0f, sidewalk ? DrawnWalkingLineLift : LinePointUpShift, 0.0f);
    for (const RoadPoint* point : points)
        for (const RoadLink& link : point->RoadLinks)
        {
            if (view)
            {
                // Every lane of the link lies within its widest offset (bent at a corner) of the axis.
                Bounds reach(point->Point, Vector3::Zero);
                reach.Encapsulate(link.Link->Point);
                // The inner factor of 2 is the largest turn factor LineNormal can return. With a
                // width of 4 and two lines the allowance is 16, while the middle of the outer lane
                // reaches at most 1.5 * 4 * 2 = 12; the sphere's radius, the spacer and the lift
                // come on top.
                reach.Expand(2.0f * (width * static_cast<float>(point->LineCount) * 2.0f + radius +
                                     std::fabs(link.SpacerLineWidth) + lift.y));
                if (!view->Intersects(reach))
                    continue;
            }
            // Only this link's own direction is drawn. Opposing lanes appear when the loop reaches
            // the link that leads back from the other point.
            for (int line = 1; line <= point->LineCount; ++line)
            {
                Vector3 start;
                Vector3 end;
                if (sidewalk)
                {
                    CalcTargetSidewalkPoint(*point, *link.Link, line, start, end);
                    start += lift;
                    end += lift;
                }
                else
                    CalcTargetPoint(*point, *link.Link, line, start, end);
                Debug::DrawLine(start, end, Color::Blue);
                Debug::DrawSphere(start, radius, Color::Blue);
                Debug::DrawSphere(end, radius, Color::Blue);
            }
        }
}
