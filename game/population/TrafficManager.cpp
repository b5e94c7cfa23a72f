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
#include "engine/render/Camera.h"
#include "engine/render/Debug.h"
#include "engine/render/Frustum.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"
#include "game/population/Node.h"
#include "game/population/RoadMapDocument.h"
#include "game/ui/GPSManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

static const bool trafficManagerType = ComponentTypes::Register<TrafficManager>("TrafficManager");

namespace
{
// The maps are read this long after the manager is created, once the scene has settled.
constexpr float DeferredStartSeconds = 10.0f;
// Walking lines lie on the ground itself; drawn this much higher, the ground does not hide them.
constexpr float DrawnWalkingLineLift = 0.05f;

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
}

void TrafficManager::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("AwakeDeferred", &TrafficManager::AwakeDeferred);
    methods.Add("ProblemFixer", &TrafficManager::ProblemFixer);
}

void TrafficManager::OnCreate()
{
    if (!SingleInstance<TrafficManager>::Exists())
        RegisterInstance(*this);
    // The settings' traffic density reaches the running traffic through here.
    QualityManager::CountPedestriansChanged.Add(*this, [this](int count) { MaxCountPedestrians = count; });
    QualityManager::CountVehiclesChanged.Add(*this, [this](int count) { MaxCountVehicles = count; });
    Invoke("AwakeDeferred", DeferredStartSeconds);
}

void TrafficManager::ProblemFixer()
{
    for (Node* node : GetGameObject().GetComponentsInChildren<Node>())
        for (const Ref<Node>& old : node->Links)
            node->NodeLinks.push_back({old, 0.0f});
}

void TrafficManager::AwakeDeferred()
{
    if (!SingleInstance<TrafficManager>::Exists())
        RegisterInstance(*this);
    MapRead vehicles = ReadMap(SerializedMapForVehicle, "SerializedMapForVehicle", vehicleMap, listRoadPoints,
                               sectorToRoadPoints);
    if (vehicles == MapRead::Refused)
        return;
    if (vehicles == MapRead::Read)
        if (GPSManager* gps = GPSManager::Instance())
            gps->Init(listRoadPoints);
    if (ReadMap(SerializedMapForPedestrian, "SerializedMapForPedestrian", sidewalkMap, listPointsSidewalk,
                sectorToSidewalkPoints) == MapRead::Refused)
        return;
    awaked = true;
}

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
    map = std::move(*read);
    for (const auto& point : map)
    {
        list.push_back(point.get());
        sectors[SectorManager::Instance().GetSector(point->Point)].push_back(point.get());
    }
    return MapRead::Read;
}

const std::vector<RoadPoint*>* TrafficManager::GetRoadPointsInSector(int sector) const
{
    return sectorToRoadPoints.Find(sector);
}

const std::vector<RoadPoint*>* TrafficManager::GetSidewalkPointsInSector(int sector) const
{
    return sectorToSidewalkPoints.Find(sector);
}

Vector3 TrafficManager::CrossRoadShift(const RoadPoint& atPoint, const Vector3& lineDirection,
                                       float shiftValue)
{
    if (atPoint.RoadLinks.size() <= 2)
        return Vector3::Zero;
    return lineDirection * shiftValue * static_cast<float>(atPoint.LineCount);
}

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
    turnRadius = std::max(1.0f, (a - b).Magnitude());
    return Vector3::Cross(bisector, Vector3::Up);
}

float TrafficManager::CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint)
{
    const RoadLink* there = FirstLinkTo(firsPoint, secondPoint);
    const RoadLink* back = FirstLinkTo(secondPoint, firsPoint);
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
    endLine = to.Point - shiftTo - (normalTo * width * k * radiusTo + normalTo * spacer) + up;
    startLine = from.Point + shiftFrom + (normalFrom * width * k * radiusFrom + normalFrom * spacer) + up;
}

void TrafficManager::CalcTargetPoint(const RoadPoint& from, const RoadPoint& to, int line, Vector3& startLine,
                                     Vector3& endLine) const
{
    Lane(from, to, line, RoadLineSize, 2.0f * RoadLineSize, LinePointUpShift, startLine, endLine);
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                             Vector3& startLine, Vector3& endLine) const
{
    Lane(from, to, line, SideWalkLineSize, SideWalkLineSize, 0.0f, startLine, endLine);
}

void TrafficManager::GetNextRoute(RoadPoint*& from, RoadPoint*& to, int& line) const
{
    const std::vector<RoadLink>& links = to->RoadLinks;
    if (links.empty())
        return; // a point nobody can leave: the mover stays where it is
    const int count = static_cast<int>(links.size());
    const int pick = random->Range(0, count);
    RoadPoint* next = links[static_cast<std::size_t>(pick)].Link;
    if (next == from)
        next = links[static_cast<std::size_t>((pick + 1) % count)].Link;
    from = to;
    to = next;
    if (to->LineCount > from->LineCount || from->RoadLinks.size() != 2)
        line = random->Range(1, to->LineCount + 1);
    else
        line = std::min(line, to->LineCount);
}

RoadPoint* TrafficManager::BestDestinationPoint(const RoadPoint& point) const
{
    if (point.RoadLinks.empty())
        return nullptr;
    if (point.RoadLinks.size() == 1)
        return point.RoadLinks[0].Link;
    return random->Choice(point.RoadLinks)->Link;
}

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
    DrawLines(listRoadPoints, false, view ? &*view : nullptr);
    DrawLines(listPointsSidewalk, true, view ? &*view : nullptr);
}

void TrafficManager::DrawLines(const std::vector<RoadPoint*>& points, bool sidewalk,
                               const Frustum* view) const
{
    const float width = sidewalk ? SideWalkLineSize : RoadLineSize;
    const float radius = width * 0.5f;
    const Vector3 lift(0.0f, sidewalk ? DrawnWalkingLineLift : LinePointUpShift, 0.0f);
    for (const RoadPoint* point : points)
        for (const RoadLink& link : point->RoadLinks)
        {
            if (view)
            {
                // Every lane of the link lies within its widest offset (bent at a corner) of the axis.
                Bounds reach(point->Point, Vector3::Zero);
                reach.Encapsulate(link.Link->Point);
                reach.Expand(2.0f * (width * static_cast<float>(point->LineCount) * 2.0f + radius +
                                     std::fabs(link.SpacerLineWidth) + lift.y));
                if (!view->Intersects(reach))
                    continue;
            }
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
