#pragma once

#include "game/core/SlowUpdateProc.h"
#include "game/population/SimpleHumanoidController.h"

struct RoadPoint;

// A walker of the sidewalks: it walks one line of a sidewalk segment to its end, then on to the next
// segment, and turns back along the same line when it has stood blocked for too long.
class PedestrianHumanoidController : public SimpleHumanoidController
{
public:
    static constexpr float RouteUpdatePeriod = 0.5f;

    float StayTimeout = 4.0f; // seconds standing before it turns back

    void Reflect(FieldVisitor& visitor) override;

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    void InitPedestrianPath(RoadPoint* fromPoint, RoadPoint* toPoint, int line);
    void RecalcMovePoint();

    RoadPoint* CurrentFromPoint() const { return currentFromPoint; }
    RoadPoint* CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }
    float StayingTime() const { return stayingTime; }

protected:
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void UpdateRoute();

    SlowUpdateProc slowUpdateProc{[this] { UpdateRoute(); }, RouteUpdatePeriod};
    RoadPoint* currentFromPoint = nullptr; // owned by the traffic manager's sidewalk map
    RoadPoint* currentToPoint = nullptr;
    int currentLine = 1;
    float stayingTime = 0.0f;
};
