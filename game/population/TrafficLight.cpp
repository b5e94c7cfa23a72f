/*
 * Turns the game clock into a lit colour and switches that colour's objects to match. OnCreate
 * halves the end entries and sums one pass; OnEnable then finds the place in the cycle from the
 * clock, and from there OnFixedUpdate waits out the current signal and NextSignal steps to the
 * neighbouring colour, up or down as redPhase says. These steps share currentTrafficLight,
 * currentSignalLength and lastSignalChangeTime. The stepping uses a colour's number as its index
 * in LightAndObjects, so the entries must stand in colour order.
 */
#include "game/population/TrafficLight.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/Debug.h"

#include <cmath>

static const bool trafficLightType = ComponentTypes::Register<TrafficLight>("TrafficLight");

void TrafficLight::LightObjects::Reflect(FieldVisitor& visitor)
{
    visitor.Field("TrafficLight", TrafficLight);
    visitor.Field("ActiveTime", ActiveTime);
    visitor.Field("Objects", Objects);
}

void TrafficLight::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RedFirst", RedFirst);
    visitor.Field("LightAndObjects", LightAndObjects);
}

void TrafficLight::OnCreate()
{
    // The run goes forward and back, so each end shows twice in a row: half its time each way.
    if (!LightAndObjects.empty())
    {
        // With a single entry, front and back are the same one, so its time is quartered: 8 s
        // becomes 2 s.
        LightAndObjects.front().ActiveTime *= 0.5f;
        LightAndObjects.back().ActiveTime *= 0.5f;
    }
    cycleTime = 0.0f;
    for (LightObjects& entry : LightAndObjects)
    {
        cycleTime += entry.ActiveTime;
        for (const Ref<GameObject>& object : entry.Objects)
            if (GameObject* shown = object.Get())
                shown->SetActive(false);
    }
    // Written this way round so that NaN fails too.
    dark = !(cycleTime > 0.0f);
    if (dark)
        Log::Error("TrafficLight on '", GetName(), "': its ", LightAndObjects.size(), " entries last ",
                   cycleTime, " s in all, so the light stays dark");
}

void TrafficLight::OnEnable()
{
    // A dark light has no positive cycleTime, and the phase below divides by it.
    if (dark)
        return;
    const float now = Time::CurrentTime();
    // With entries of 10, 4 and 10 s a pass takes 24 s. At now = 30 the phase is 6 and floor(30 /
    // 24) = 1 is odd, so a RedFirst light is running backward, 6 s into green with 4 s left.
    const float phase = Mathf::Repeat(now, cycleTime);
    const bool evenCycle = static_cast<long long>(std::floor(now / cycleTime)) % 2 == 0;
    float remaining = 0.0f;
    const TrafficLightColor color = CalculateCurrentColor(phase, evenCycle, remaining, redPhase);
    ActivateLight(color);
    // ActivateLight has just stored the entry's full time in this field. A light that joins in
    // mid-signal must wait only for the rest, so this line has to come after that call.
    currentSignalLength = remaining;
}

TrafficLight::TrafficLightColor TrafficLight::CalculateCurrentColor(float phaseTime, bool evenCycle,
                                                                    float& signalLength,
                                                                    bool& localRedPhase) const
{
    localRedPhase = RedFirst == evenCycle;
    signalLength = 0.0f;
    if (LightAndObjects.empty())
        return TrafficLightColor::None;
    const int count = static_cast<int>(LightAndObjects.size());
    const int start = localRedPhase ? 0 : count - 1;
    const int step = localRedPhase ? 1 : -1;
    float accumulated = 0.0f;
    for (int walked = 0; walked < count; ++walked)
    {
        const LightObjects& entry = LightAndObjects[static_cast<std::size_t>(start + walked * step)];
        // The sum of the times may round below a phase taken modulo their float total: the walk's
        // last entry then holds the rest of the pass.
        if (phaseTime < accumulated + entry.ActiveTime || walked == count - 1)
        {
            // A phase past the end of the last entry would give a negative rest, so it is cut off
            // at 0.
            signalLength = std::max(0.0f, entry.ActiveTime - (phaseTime - accumulated));
            return entry.TrafficLight;
        }
        accumulated += entry.ActiveTime;
    }
    return TrafficLightColor::None;
}

void TrafficLight::ActivateLight(TrafficLightColor color)
{
    // The old colour goes off before the new one comes on, because two entries may share an
    // object. In the other order, going from red to yellow would hide a stop box that both of them
    // list.
    if (currentTrafficLight != TrafficLightColor::None)
        SetLightObjectsStatus(currentTrafficLight, false);
    SetLightObjectsStatus(color, true, currentSignalLength);
    currentTrafficLight = color;
    lastSignalChangeTime = Time::CurrentTime();
}

void TrafficLight::SetLightObjectsStatus(TrafficLightColor color, bool activate)
{
    float ignored = 0.0f;
    SetLightObjectsStatus(color, activate, ignored);
}

void TrafficLight::SetLightObjectsStatus(TrafficLightColor color, bool activate, float& signalLength)
{
    signalLength = 0.0f;
    for (LightObjects& entry : LightAndObjects)
    {
        if (entry.TrafficLight != color)
            continue;
        signalLength = entry.ActiveTime;
        for (const Ref<GameObject>& object : entry.Objects)
            if (GameObject* shown = object.Get())
                shown->SetActive(activate);
        return;
    }
}

void TrafficLight::OnFixedUpdate()
{
    if (!dark && Time::CurrentTime() >= lastSignalChangeTime + currentSignalLength)
        NextSignal();
}

int TrafficLight::CalculateNextLightIndex() const
{
    // Stepping back from Red gives -1 and stepping on from Green gives 3. Both fall outside three
    // entries, which is how NextSignal recognises the end of a run.
    return static_cast<int>(currentTrafficLight) + (redPhase ? 1 : -1);
}

void TrafficLight::NextSignal()
{
    const int next = CalculateNextLightIndex();
    if (next >= 0 && next < static_cast<int>(LightAndObjects.size()))
    {
        ActivateLight(static_cast<TrafficLightColor>(next));
        return;
    }
    // The end of the run: the end colour is held once more as the light turns back.
    redPhase = !redPhase;
    lastSignalChangeTime = Time::CurrentTime();
}

void TrafficLight::OnUpdate()
{
    if (IsDebug)
        DrawBoxes();
}

void TrafficLight::DrawBoxes() const
{
    const int layer = LayerTable::Project().NameToLayer(TrafficObstaclesLayerName);
    Color colour = Color::Red;
    if (currentTrafficLight == TrafficLightColor::Yellow)
        colour = Color::Yellow;
    else if (currentTrafficLight == TrafficLightColor::Green)
        colour = Color::Green;
    for (BoxCollider* box : GetGameObject().GetComponentsInChildren<BoxCollider>(true))
        if (box->GetGameObject().GetLayer() == layer)
            Debug::DrawBox(box->GetTransform().GetLocalToWorldMatrix(), box->GetCenter(), box->GetSize(),
                           colour);
}
