/*
 * Keeps two GPS lines, each with its own target, path finder and renderer, and redraws them as the
 * hero moves. Init must supply the road points before any route is calculated. After that,
 * OnUpdate passes the hero's position to Step, which at each interval lets Recalculate build a
 * route through GPSCalculator and hand it to the renderer. A line's Enabled flag says that it has
 * a target, apart from whether the GPS itself is on.
 */
#include "game/ui/GPSManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/ui/AlgorithmDijkstra.h"
#include "game/ui/GPSCalculator.h"
#include "game/ui/IGPSRenderer.h"

static const bool gpsManagerType = ComponentTypes::Register<GPSManager>("GPSManager");

GPSManager* GPSManager::Instance()
{
    return FindInstance<GPSManager>({InstanceKind::FoundInScene, MissingInstance::LogAndNull});
}

void GPSManager::GPSLine::Reflect(FieldVisitor& visitor)
{
    visitor.Field("RendererGameObject", RendererGameObject);
    visitor.Field("isQwestLine", isQwestLine);
}

void GPSManager::GPSLine::Init(std::shared_ptr<PathFinderAlgorithm> algorithm,
                               const std::vector<RoadPoint*>& allRoadPointsArray)
{
    GameObject* object = RendererGameObject.Get();
    // May be null; Recalculate then still computes the route but draws nothing.
    Renderer = object ? object->GetComponent<IGPSRenderer>() : nullptr;
    PathFinderForLine = std::move(algorithm);
    PathFinderForLine->Init(allRoadPointsArray, isQwestLine);
}

void GPSManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("UseAdvancedLogic", UseAdvancedLogic);
    visitor.Field("rerenderThreshold", rerenderThreshold);
    visitor.Field("timeStep", timeStep);
    visitor.Field("qwestLine", qwestLine);
    visitor.Field("userMarkLine", userMarkLine);
}

void GPSManager::OnCreate()
{
    // The first manager stays registered; a later one does not replace it.
    if (!SingleInstance<GPSManager>::Exists())
        SingleInstance<GPSManager>::Register(*this);
    DeletePoint(qwestLine);
    DeletePoint(userMarkLine);
    EnableGPS(false);
}

void GPSManager::OnDestroy()
{
    SingleInstance<GPSManager>::Unregister(*this);
}

void GPSManager::OnEnable()
{
    // The first recalculation after switching on waits a full timeStep.
    recalculateTimer = 0.0f;
}

void GPSManager::Init(const std::vector<RoadPoint*>& points)
{
    roadPoints = points;
    inited = true;
    GPSCalculator::Init(points);
    // Each line gets its own finder, since the finder is initialised with that line's isQwestLine.
    qwestLine.Init(std::make_shared<AlgorithmDijkstra>(), points);
    userMarkLine.Init(std::make_shared<AlgorithmDijkstra>(), points);
}

void GPSManager::Show(GPSLine& line, bool visible)
{
    if (GameObject* object = line.RendererGameObject.Get())
        object->SetActive(visible);
}

void GPSManager::EnableGPS(bool enable)
{
    SetEnabled(enable);
    // The lines' Enabled flags are left alone, so a target set before or during an off period
    // appears when the GPS comes on.
    Show(qwestLine, enable && qwestLine.Enabled);
    Show(userMarkLine, enable && userMarkLine.Enabled);
}

void GPSManager::SetPointPosition(const Vector3& newPos, GPSLine& gpsLine)
{
    gpsLine.TargetPos = newPos;
    gpsLine.Enabled = true;
    if (IsEnabled())
        Show(gpsLine, true);
    // Lets the next recalculation pass the distance threshold, so a new target is drawn even if
    // the hero stands still.
    gpsLine.FirstRender = true;
}

void GPSManager::DeletePoint(GPSLine& gpsLine)
{
    gpsLine.Enabled = false;
    Show(gpsLine, false);
}

GameObject* GPSManager::PlayerGameObject()
{
    PlayerManager* players = PlayerManager::Instance();
    ::Player* player = players ? players->Player() : nullptr;
    return player ? &player->GetGameObject() : nullptr;
}

void GPSManager::OnUpdate()
{
    GameObject* hero = PlayerGameObject();
    if (!hero)
        return;
    Step(Time::DeltaTime(), hero->GetTransform().GetPosition());
}

void GPSManager::Step(float frameTime, const Vector3& heroPosition)
{
    // A frame time of zero counts as a sixtieth of a second, so the timer still advances.
    recalculateTimer += frameTime > 0.0f ? frameTime : 1.0f / 60.0f;
    if (!inited || recalculateTimer < timeStep)
        return;
    // Measured once for both lines: Recalculate moves lastRerenderPlayerPos, so measuring again
    // for the second line would give 0 and skip it.
    float moved = Vector3::Distance(heroPosition, lastRerenderPlayerPos);
    Recalculate(qwestLine, moved, heroPosition);
    Recalculate(userMarkLine, moved, heroPosition);
    recalculateTimer = 0.0f;
}

void GPSManager::Recalculate(GPSLine& line, float moved, const Vector3& heroPosition)
{
    if (!line.Enabled || (!line.FirstRender && moved < rerenderThreshold) || !line.PathFinderForLine)
        return;
    if (UseAdvancedLogic)
        GPSCalculator::CalculateAdvancedPath(heroPosition, line.TargetPos, line.PathArray, *line.PathFinderForLine);
    else
        GPSCalculator::CalculateSimplePath(heroPosition, line.TargetPos, line.PathArray, *line.PathFinderForLine);
    lastRerenderPlayerPos = heroPosition;
    // An empty PathArray is passed on too, so the renderer has to handle having no route.
    if (line.Renderer)
        line.Renderer->SetPositions(line.PathArray);
    // Cleared even when no route was found; the next try then waits until the hero has moved by
    // rerenderThreshold or a target is set.
    line.FirstRender = false;
}
