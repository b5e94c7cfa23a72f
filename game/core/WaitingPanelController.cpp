/*
 * Shows a panel, runs a callback behind it and hides the panel again, all timed in frames and not
 * in seconds. StartWaiting starts two independent tracks: a routine that runs the callback, and a
 * frame number that OnLateUpdate waits for. The panel therefore hides on schedule whether or not
 * the callback's work is complete.
 */
#include "game/core/WaitingPanelController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"

static const bool waitingPanelControllerType =
    ComponentTypes::Register<WaitingPanelController>("WaitingPanelController");

WaitingPanelController* WaitingPanelController::Instance()
{
    return FindInstance<WaitingPanelController>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void WaitingPanelController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("PanelWaiting", panelWaiting);
}

void WaitingPanelController::OnCreate()
{
    RegisterInstance(*this);
}

void WaitingPanelController::StartWaiting(std::function<void()> callback)
{
    if (GameObject* panel = panelWaiting.Get())
        panel->SetActive(true);
    // A request in frame 100 hides the panel in the late update of frame 110. A second request in
    // frame 105 moves that to 115, and both callbacks still run.
    timer = Time::FrameCount() + ShownFrames;
    StartRoutine(RunAfterTwoFrames(std::move(callback)));
}

// The callback is taken by value so that the routine owns it across the waits. It must not be
// empty, since calling an empty std::function throws.
Routine WaitingPanelController::RunAfterTwoFrames(std::function<void()> callback)
{
    co_await Wait::EndOfFrame();
    co_await Wait::EndOfFrame();
    callback();
}

void WaitingPanelController::OnLateUpdate()
{
    // Zero has to be tested separately, because as a frame number it would count as already
    // reached.
    if (timer == 0 || timer > Time::FrameCount())
        return;
    if (GameObject* panel = panelWaiting.Get())
        panel->SetActive(false);
    timer = 0;
}
