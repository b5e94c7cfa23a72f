#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/core/SlowUpdateProc.h"
#include "game/population/PrefabDistribution.h"
#include "game/population/RoadPoint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BaseNPC;
class CivilianWeightObject;
class Collider;
class DrivableVehicle;
class Frustum;
class GameObject;
class TrafficDriver;
class VehicleDriversWeight;
class VehicleStatus;

// The level's traffic service. Ten seconds after it is created it reads the two road maps (the
// vehicle lanes and the sidewalks), files their points by sector and hands the vehicle map to the
// GPS, builds the pedestrian mix of every sector and warms up the pools. From then on, every half
// second, it tops up the pedestrians (and the cars) to their maxima, spawning at most one of each at a
// point of an active sector that lies outside the sector around the camera. Lanes are laid over the maps'
// axis points on demand: a lane runs to the right of its direction of travel, pulled back from crossings and
// bent around corners.
class TrafficManager : public Component
{
public:
    // The longest link, in metres, that the road editor leaves whole.
    static inline float NodesMaxDistance = 50.0f;
    // Vehicle lanes float this far above the road, metres.
    static constexpr float LinePointUpShift = 0.5f;

    using SectorPoints = OrderedMap<int, std::vector<RoadPoint*>>;

    // The scene's traffic manager; throws "TrafficManager is not initialized" when none was created.
    static TrafficManager& Instance();
    static bool Exists();

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    // The road editor's migration: every active node on this object or below it gets a link, with
    // no spacer, for each node of its old list.
    void ProblemFixer();
    void AwakeDeferred(); // the start, called ten seconds after creation
    bool IsAwaked() const { return awaked; }

    // What a spawn at a point tried: true when something was spawned there.
    using SpawnAtPoint = bool (TrafficManager::*)(RoadPoint& point);
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float FreePlaceRadius = 2.0f; // nothing moving this near a spawn position
    // m/s² a traffic car is trusted to brake at, on the low side: a car coming up a lane must be able to
    // stop behind one that spawns standing ahead of it.
    static constexpr float FollowerBrakeDeceleration = 4.0f;

    // The half-second top-up of the cars and the pedestrians.
    void SlowUpdate();
    // Spawns up to countToSpawn at points of the active sectors outside the camera's dynamic sector
    // size; each sector and each of its points is tried once, from a random start. Returns how many.
    int SpawnTraffic(int countToSpawn, const SectorPoints& sectorToPoints, SpawnAtPoint spawnAtPoint);
    bool SpawnPedestrtianAtPoint(RoadPoint& point);
    // A car of the chosen kind on a free lane of the point, headed for a linked point. A lane that starts
    // across a sector edge from its point, in a sector that is not active, is passed over like a taken one.
    bool SpawnVehicleAtPoint(RoadPoint& point);

    // What a spawned vehicle becomes.
    enum class VehicleArchetype
    {
        SimpleCar = 0,
        CopCar = 1,
        CopHelicopter = 2,
        CopTank = 3,
        CopTransformer = 4,
        WildTransformer = 5,
    };
    // The template of the next vehicle and what it becomes: police and wild robots first, when they may
    // come, else a civilian car; no template when there is nothing to choose from.
    VehicleArchetype ChooseVehicle(DrivableVehicle*& vehiclePrefab);
    // A civilian car: its traffic driver and seated driver under it, the car's faction the seated
    // driver's, facing along dir, driving lane lineIndex (from 0) from point toward bestPoint.
    void SetupVehicleAsSimpleCar(TrafficDriver*& driver, DrivableVehicle& vehicle, VehicleStatus* vehStatus,
                                 const Vector3& driverPos, const Quaternion& driverRot,
                                 DrivableVehicle& vehiclePrefab, RoadPoint& point, RoadPoint& bestPoint,
                                 int lineIndex, const Vector3& dir);
    // The sector mixes of the pedestrians, blended from the weight objects by sector distance.
    void InitDistribution();

    // A driver's NPC that leaves its vehicle counts as one of the pedestrians while it is out.
    void TakePedestrianSlot(BaseNPC* npc);
    void FreePedestrianSlot() { --currentPedestrianCount; }
    void TakeCopVehicleSlot() { ++currentCopsVehiclesCount; }
    void FreeCopVehicleSlot() { --currentCopsVehiclesCount; }
    void TakeCopHelicopterSlot() { ++currentCopsHelicoptersCount; }
    void FreeCopHelicopterSlot() { --currentCopsHelicoptersCount; }
    void TakeCopTankSlot() { ++currentCopsTanksCount; }
    void FreeCopTankSlot() { --currentCopsTanksCount; }
    void TakeTransformerSlot() { ++currentTransformersCount; }
    void FreeTransformerSlot() { --currentTransformersCount; }
    // Both maxima, truncated to a whole number.
    void ChangeTrafficDensity(float value);
    // Called by a traffic car's driver once the car is out of range.
    void TrafficVehicleOutOfRange(DrivableVehicle* vehicle, Component* trafficDriver);

    int CurrentPedestrianCount() const { return currentPedestrianCount; }
    int CurrentVehicleCount() const { return currentVehicleCount; }
    const std::vector<Ref<DrivableVehicle>>& SpawnedVehicles() const { return spawnedVehicle; }
    const std::vector<Ref<BaseNPC>>& SpawnedNpcs() const { return spawnedNpcs; }
    std::size_t ActiveSectorsSearched() const { return currentActiveSectors.size(); }
    const PrefabDistribution* PedestrianDistribution(int sector) const
    {
        return sectorToPedestrianDestribution.Find(sector);
    }

    // Lane `line` (from 1, nearest the axis) of the segment from `from` to `to`.
    void CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line, Vector3& startLine,
                         Vector3& endLine) const;
    // Walking line `line` of a sidewalk segment.
    void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line, Vector3& startLine,
                                 Vector3& endLine) const;
    // How far a lane ends short of a crossing (three links or more): zero elsewhere.
    static Vector3 CrossRoadShift(const RoadPoint& atPoint, const Vector3& lineDirection, float shiftValue);
    // The left normal of the road at normalPoint for travel from oppositePoint, bent to the bisector
    // inside a road; turnRadius widens the lanes' offset there (1 straight, about 1.41 at a right angle).
    static Vector3 LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint,
                              float& turnRadius);
    // The mean of the two directions' spacers, or the one direction's that is linked; 0 for none.
    static float CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint);
    // Moves a mover on to its next segment: a random link onward, back only from a dead end; a new
    // random lane where the road widens or after a point that is not inside a road.
    void GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line) const;
    // Where a mover starting at a point heads first; none for a point without links.
    RoadPoint* BestDestinationPoint(const RoadPoint& point) const;
    // The nearest sidewalk point in the sector of pos; none outside the grid or in an empty sector.
    RoadPoint* FindClosestPedestrianPoint(const Vector3& pos) const;
    // The source of the routes' random choices; Random::Global() unless set.
    void SetRandom(Random& source) { random = &source; }
    Random& GetRandom() const { return *random; }

    const std::vector<RoadPoint*>& GetRoadPoints() const { return listRoadPoints; }
    const std::vector<RoadPoint*>& GetSidewalkPoints() const { return listPointsSidewalk; }
    const std::vector<RoadPoint*>* GetRoadPointsInSector(int sector) const;
    const std::vector<RoadPoint*>* GetSidewalkPointsInSector(int sector) const;

    float RoadLineSize = 3.0f;              // width of a vehicle lane, metres
    float SideWalkLineSize = 0.3f;          // width of a walking line, metres
    bool DebugShowLines = false;            // draws every lane and walking line each frame
    std::string SerializedMapForVehicle;    // below the assets folder
    std::string SerializedMapForPedestrian; // below the assets folder
    int MaxCountPedestrians = 5;            // kept around the player; the settings' density sets both
    int MaxCountVehicles = 5;
    std::string CollisionDetectionLayes = "Dynamic"; // a named mask: what keeps a spawn place from being free
    Ref<GameObject> CiviliansWeightPoints;      // its active weight objects, itself and below, give the mixes
    float WildTransformerSpawnCooldown = 60.0f; // s from a reset to the next wild transformer
    Ref<TrafficDriver> TrafficDriverPrefab;     // the AI at a civilian car's wheel
    std::vector<Ref<DrivableVehicle>> VehiclesPrefab;     // the civilian traffic
    std::vector<Ref<DrivableVehicle>> OnlyPlayerVehicles; // never spawned as traffic; only pooled
    Ref<::VehicleDriversWeight> VehicleDriversWeight;     // who sits at each car's wheel

    // Restarts the countdown to the next wild transformer: a resurrected hero gets a quiet spell.
    void ResetTransformersSpawnTime() { wildTransformerToSpawnTime = WildTransformerSpawnCooldown; }
    float WildTransformerToSpawnTime() const { return wildTransformerToSpawnTime; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    enum class MapRead
    {
        Missing,
        Refused,
        Read,
    };

    MapRead ReadMap(const std::string& path, const char* field, RoadPointArray& map,
                    std::vector<RoadPoint*>& list, SectorPoints& sectors) const;
    // A road along a sector edge puts one way's lanes in the sector beyond: a car started there from a
    // point of an active sector would be out of the active sectors from the start, and handed back the
    // moment its grace ran out.
    static bool StartsOutsideActiveSectors(const RoadPoint& point, const Vector3& laneStart);
    // A new car may start standing (at a red light, behind a slow car, or for its first second), so a lane
    // whose start has a car coming up behind it, nearer than that car's stopping distance and a car's
    // length, is as taken as an occupied one: the follower would run into the new car at speed.
    bool FollowerTooClose(const Vector3& laneStart, const Vector3& laneDir, float carLength) const;
    void Lane(const RoadPoint& from, const RoadPoint& to, int line, float width, float crossingShift,
              float lift, Vector3& startLine, Vector3& endLine) const;
    // Every lane of the points' links that may show in view (all without one), a sphere at each end.
    void DrawLines(const std::vector<RoadPoint*>& points, bool sidewalk, const Frustum* view) const;

    RoadPointArray vehicleMap; // own the points the lists below name
    RoadPointArray sidewalkMap;
    SectorPoints sectorToRoadPoints;
    SectorPoints sectorToSidewalkPoints;
    std::vector<RoadPoint*> listRoadPoints;
    std::vector<RoadPoint*> listPointsSidewalk;
    void WarmUpPools();
    void OnPedestrianReturned(GameObject& returned);
    void OnSlotNpcReturned(GameObject& returned);
    void ForgetSpawned(GameObject& returned);
    void OnVehicleReturned(GameObject& returned);

    OrderedMap<int, PrefabDistribution> sectorToPedestrianDestribution;
    std::vector<CivilianWeightObject*> civilianWeightObjects;
    std::vector<int> currentActiveSectors;
    std::vector<Ref<BaseNPC>> spawnedNpcs;
    std::vector<Ref<DrivableVehicle>> spawnedVehicle;
    std::array<Collider*, 1> hitCollidersForCheck{};
    std::uint32_t collisionDetectionMask = 0;
    std::optional<SlowUpdateProc> slowUpdateProc;
    int currentVehicleCount = 0;
    int currentPedestrianCount = 0;
    int currentCopsVehiclesCount = 0;
    int currentCopsHelicoptersCount = 0;
    int currentCopsTanksCount = 0;
    int currentTransformersCount = 0;
    float wildTransformerToSpawnTime = 0.0f;
    Random* random = &Random::Global();
    bool awaked = false;
};
