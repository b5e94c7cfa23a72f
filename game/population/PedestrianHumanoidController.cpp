/*
 * Walks a pedestrian along sidewalk segments described by three values: a from point, a to point
 * and a line number. MovePoint is derived from those three, so code that changes them follows with
 * RecalcMovePoint. Fixed updates feed slowUpdateProc, which runs UpdateRoute at its own slower
 * pace; that is where segments advance or reverse. A null point means there is no route, and route
 * updates then do nothing.
 */
#include "game/population/PedestrianHumanoidController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Debug.h"
#include "game/population/BaseNPC.h"
#include "game/population/DummyNPCSensor.h"
#include "game/population/TrafficManager.h"

#include <utility>

static const bool pedestrianHumanoidControllerType =
    ComponentTypes::Register<PedestrianHumanoidController>("PedestrianHumanoidController");

void PedestrianHumanoidController::Reflect(FieldVisitor& visitor)
{
    SimpleHumanoidController::Reflect(visitor);
    visitor.Field("StayTimeout", StayTimeout);
}

void PedestrianHumanoidController::Init(BaseNPC& controlledNPC)
{
    SimpleHumanoidController::Init(controlledNPC);
    // A route given through InitPedestrianPath before Init is kept; without this check the nearest
    // sidewalk would replace it.
    if (currentFromPoint)
        return;
    // Outside the city (a demo street, a test) there are no sidewalks to follow: it stands.
    TrafficManager* found = FindInstance<TrafficManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!found)
        return;
    TrafficManager& traffic = *found;
    currentFromPoint = traffic.FindClosestPedestrianPoint(controlledNPC.GetTransform().GetPosition());
    if (!currentFromPoint)
        return; // no sidewalk near: it stands where it is
    currentToPoint = traffic.BestDestinationPoint(*currentFromPoint);
    if (!currentToPoint)
    {
        // Clears the from point too, so that a failed search leaves no half route and a later Init
        // searches again.
        currentFromPoint = nullptr;
        return;
    }
    currentLine = traffic.GetRandom().Range(1, currentFromPoint->LineCount + 1);
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit()
{
    currentFromPoint = nullptr;
    currentToPoint = nullptr;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(RoadPoint* fromPoint, RoadPoint* toPoint, int line)
{
    currentFromPoint = fromPoint;
    currentToPoint = toPoint;
    currentLine = line;
    RecalcMovePoint();
}

void PedestrianHumanoidController::RecalcMovePoint()
{
    if (!currentFromPoint || !currentToPoint)
        return;
    Vector3 start;
    // Only the end of the segment is wanted here; start is a required output that goes unused.
    TrafficManager::Instance().CalcTargetSidewalkPoint(*currentFromPoint, *currentToPoint, currentLine, start,
                                                       MovePoint);
    // A new target gets the full timeout. In UpdateRoute this also keeps an advance and a turn
    // back from happening in the same run.
    stayingTime = 0.0f;
}

void PedestrianHumanoidController::OnFixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::OnUpdate()
{
    SimpleHumanoidController::OnUpdate();
    if (!IsInited())
        return;
    const TrafficManager* traffic =
        FindInstance<TrafficManager>({InstanceKind::Registered, MissingInstance::Null});
    if (traffic && traffic->DebugShowLines)
        Debug::DrawSphere(MovePoint, 0.5f, Color::Red);
}

// The two branches part on why the walker stands. Standing with a free sensor counts as arrival
// and moves to the next segment; standing with a blocked sensor lets stayingTime grow. With runs
// 0.5 s apart and a timeout of 4, eight standing runs reach 4.0, which is not yet above it, the
// ninth makes 4.5, and the tenth swaps the points.
void PedestrianHumanoidController::UpdateRoute()
{
    if (!currentFromPoint || !currentToPoint)
        return;
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    const bool sensorFree = !sensor || sensor->CanMove();
    if (!IsMoving() && sensorFree)
    {
        TrafficManager::Instance().GetNextRoute(currentFromPoint, currentToPoint, currentLine);
        RecalcMovePoint();
    }
    if (stayingTime > StayTimeout)
    {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    if (IsMoving())
        stayingTime = 0.0f;
    else
        stayingTime += slowUpdateProc.DeltaTime();
}
