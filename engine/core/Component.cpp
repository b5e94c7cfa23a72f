/*
 * Forwards a component's requests to the services of the run it belongs to: enabling and
 * destruction to Lifecycle, coroutines to RoutineScheduler, calls by name to TimedCalls. The
 * services are reached through the owning object, its scene and that scene's runtime, so these
 * calls need an attached component. The default per-frame, contact and animator hooks do no work
 * but report that they were reached, which is how the callers learn that a class does not override
 * them.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookSchedule.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/TimedCalls.h"
#include "engine/core/TypeName.h"

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return gameObject->GetTransform();
}

const std::string& Component::GetName() const
{
    return gameObject->GetName();
}

std::string Component::GetTypeName() const
{
    // On a polymorphic object typeid gives the most derived class, so a subclass gets its own name
    // without overriding this.
    return TypeName(typeid(*this));
}

Runtime& Component::GetRuntime() const
{
    // gameObject is null until the component is attached, so this cannot be used from a
    // constructor.
    return gameObject->GetScene().GetRuntime();
}

void Component::SetEnabled(bool value)
{
    RuntimeInternal::GetLifecycle(GetRuntime()).SetEnabled(*this, value);
}

void Component::Reflect(FieldVisitor&) {}

void Component::ListMethods(MethodList&) {}

// Reaching one of these tells the running pass that the class does not use the hook.
void Component::OnFixedUpdate()
{
    HookSchedule::ReportNotOverridden();
}

void Component::OnUpdate()
{
    HookSchedule::ReportNotOverridden();
}

void Component::OnLateUpdate()
{
    HookSchedule::ReportNotOverridden();
}

void Component::OnGUI()
{
    HookSchedule::ReportNotOverridden();
}

void Component::OnCollisionEnter(const Collision&)
{
    // Sets a flag that ComponentHooks::ForEachReceiver reads right after the call.
    ComponentHooks::ReportNotOverridden();
}

void Component::OnCollisionStay(const Collision&)
{
    ComponentHooks::ReportNotOverridden();
}

void Component::OnCollisionExit(const Collision&)
{
    ComponentHooks::ReportNotOverridden();
}

void Component::OnTriggerEnter(Collider&)
{
    ComponentHooks::ReportNotOverridden();
}

void Component::OnTriggerStay(Collider&)
{
    ComponentHooks::ReportNotOverridden();
}

void Component::OnTriggerExit(Collider&)
{
    ComponentHooks::ReportNotOverridden();
}

void Component::OnAnimatorMove()
{
    ComponentHooks::ReportNotOverridden();
}

void Component::OnAnimatorIK(int)
{
    ComponentHooks::ReportNotOverridden();
}

void Component::MarkDestroyed()
{
    RuntimeInternal::GetLifecycle(GetRuntime()).MarkDestroyed(*this);
}

void Component::DestroyNow()
{
    RuntimeInternal::GetLifecycle(GetRuntime()).DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // From here on this function owns the coroutine frame: it must either hand it to the scheduler
    // or destroy it.
    Routine::Handle body = routine.Release();
    if (!body)
        return {};
    // A component that is only disabled passes this check.
    if (IsDestroyed() || !gameObject->IsActiveInHierarchy())
    {
        Log::Error("StartRoutine: ", GetTypeName(), " on '", GetName(), "' is ",
                   IsDestroyed() ? "destroyed" : "inactive", "; the routine is not started");
        // Without this the frame, with its parameters and locals, would leak.
        body.destroy();
        return {};
    }
    return RuntimeInternal::GetRoutines(GetRuntime()).Start(*this, body);
}

void Component::StopRoutine(const RoutineHandle& routine)
{
    // Handles of finished routines or of another component's routines are ignored; the shared
    // pointer keeps the state alive during Stop.
    if (std::shared_ptr<RoutineState> state = routine.Lock(); state && state->owner == this)
        RuntimeInternal::GetRoutines(GetRuntime()).Stop(*state);
}

void Component::StopAllRoutines()
{
    if (!routines.empty())
        RuntimeInternal::GetRoutines(GetRuntime()).StopAll(*this);
}

void Component::Invoke(std::string_view method, float delay)
{
    // Period 0 stands for a single call; InvokeRepeating refuses it, so the two cannot be
    // confused.
    RuntimeInternal::GetTimedCalls(GetRuntime()).Add(*this, method, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float period)
{
    // Written as a negation so that NaN is refused along with 0 and negative periods.
    if (!(period > 0.0f))
    {
        Log::Error("InvokeRepeating: ", GetTypeName(), " on '", GetName(), "': period ", period, " s for '",
                   method, "' must be positive; the call is not scheduled");
        return;
    }
    RuntimeInternal::GetTimedCalls(GetRuntime()).Add(*this, method, firstDelay, period);
}

void Component::CancelInvoke()
{
    // With nothing pending the runtime is not looked up at all.
    if (timedCallCount > 0)
        RuntimeInternal::GetTimedCalls(GetRuntime()).CancelAll(*this);
}

void Component::CancelInvoke(std::string_view method)
{
    if (timedCallCount > 0)
        RuntimeInternal::GetTimedCalls(GetRuntime()).Cancel(*this, method);
}

bool Component::IsInvoking(std::string_view method) const
{
    return timedCallCount > 0 && RuntimeInternal::GetTimedCalls(GetRuntime()).IsPending(*this, method);
}

bool Component::IsInvoking() const
{
    return timedCallCount > 0;
}
