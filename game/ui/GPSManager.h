#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

class GameObject;
class IGPSRenderer;
class PathFinderAlgorithm;
struct RoadPoint;

// The GPS of the game scene: the quest line and the user-mark line, each a route over the vehicle
// road map from the hero to its target, recomputed at most every timeStep and only once the hero has
// moved rerenderThreshold since the last recomputation, unless the target was set again. The traffic
// manager hands it the map once the map is read; nothing is computed before. It runs only while on.
class GPSManager : public Component
{
public:
    class GPSLine
    {
    public:
        bool Enabled = false;
        Ref<GameObject> RendererGameObject;
        IGPSRenderer* Renderer = nullptr;
        Vector3 TargetPos;
        std::shared_ptr<PathFinderAlgorithm> PathFinderForLine;
        std::optional<std::vector<Vector3>> PathArray;
        bool FirstRender = false;
        bool isQwestLine = false;

        void Init(std::shared_ptr<PathFinderAlgorithm> algorithm, const std::vector<RoadPoint*>& allRoadPointsArray);
        void Reflect(FieldVisitor& visitor);
    };

    bool UseAdvancedLogic = false;
    float rerenderThreshold = 5.0f; // m
    float timeStep = 0.5f;          // s between checks
    GPSLine qwestLine;
    GPSLine userMarkLine;

    // The scene's GPS; none, with the error "GPSManager is not initialized", when the scene has none.
    static GPSManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // The vehicle map's points, owned by the traffic manager for the scene's life.
    void Init(const std::vector<RoadPoint*>& points);
    const std::vector<RoadPoint*>& GetRoadPoints() const { return roadPoints; }
    bool IsInited() const { return inited; }

    void EnableGPS(bool enable);
    void SetQwestPointPosition(const Vector3& newPos) { SetPointPosition(newPos, qwestLine); }
    void DeleteQwestPoint() { DeletePoint(qwestLine); }
    // Where the quest line leads; none once the quest point is deleted.
    std::optional<Vector3> GetQwestPoint() const
    {
        return qwestLine.Enabled ? std::optional<Vector3>(qwestLine.TargetPos) : std::nullopt;
    }
    void SetUserMarkPointPosition(const Vector3& newPos) { SetPointPosition(newPos, userMarkLine); }
    void DeleteUserMarkPoint() { DeletePoint(userMarkLine); }
    void SetPointPosition(const Vector3& newPos, GPSLine& gpsLine);
    void DeletePoint(GPSLine& gpsLine);

    // The current player's object; the routes start at it.
    static GameObject* PlayerGameObject();
    // One frame of the GPS with the hero at heroPosition; the frame step reads the hero itself.
    void Step(float frameTime, const Vector3& heroPosition);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void Recalculate(GPSLine& line, float moved, const Vector3& heroPosition);
    static void Show(GPSLine& line, bool visible);

    std::vector<RoadPoint*> roadPoints;
    float recalculateTimer = 0.0f;
    Vector3 lastRerenderPlayerPos;
    bool inited = false;
};
