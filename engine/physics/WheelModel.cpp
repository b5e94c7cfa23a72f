#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <cmath>

namespace
{

// Caps a force that would cancel a velocity: never more than stops the carried mass this step.
float StoppingForce(float velocity, float massShare, float deltaTime, float limit)
{
    return std::clamp(-velocity * massShare / deltaTime, -limit, limit);
}

} // namespace

WheelStepResult StepWheel(const WheelSettings& settings, const WheelStepInput& input,
                          float previousAngularVelocity)
{
    WheelStepResult result;
    const float radius = std::max(settings.radius, 0.001f);
    const float wheelInertia = 0.5f * std::max(settings.mass, 0.001f) * radius * radius;
    if (!input.grounded || !(input.deltaTime > 0.0f))
    {
        // In the air the engine and the brake act on the wheel alone.
        float spin = previousAngularVelocity + input.motorTorque / wheelInertia * input.deltaTime;
        const float brakeSpin = input.brakeTorque / wheelInertia * input.deltaTime;
        spin = std::abs(spin) <= brakeSpin ? 0.0f : spin - std::copysign(brakeSpin, spin);
        result.angularVelocity = spin;
        return result;
    }

    const float travel = std::max(settings.suspensionDistance, 0.0f);
    result.compression = std::clamp(travel + radius - input.hitDistance, 0.0f, travel);
    // The ground is taken as still: the wheel closes on it as fast as the body moves down there.
    const float compressionSpeed = -Vector3::Dot(input.pointVelocity, input.up);
    result.suspensionForce =
        std::max(0.0f, settings.spring * result.compression + settings.damper * compressionSpeed);
    // Only the part of the spring's push that presses into the ground is carried by it; the rest is
    // the tyre's to hold. Pushing the whole of it along the body's up axis would drive a car that
    // sits a hair nose down (its centre of mass ahead of the axles' middle) forward with no throttle.
    result.load = result.suspensionForce * std::max(Vector3::Dot(input.up, input.groundNormal), 0.0f);
    const float load = result.load;

    Vector3 forward = Vector3::ProjectOnPlane(input.heading, input.groundNormal).Normalized();
    Vector3 sideways = Vector3::Cross(input.groundNormal, forward).Normalized();
    const float forwardSpeed = Vector3::Dot(input.pointVelocity, forward);
    const float sidewaysSpeed = Vector3::Dot(input.pointVelocity, sideways);
    // Brake and side grip stop the speed the step would end with: cancelling only the speed it starts
    // with leaves the slope's pull of one step each time, and a held car creeps down at that speed.
    const Vector3 pull = input.gravity * input.deltaTime;
    const float forwardStop = forwardSpeed + Vector3::Dot(pull, forward);
    const float sidewaysStop = sidewaysSpeed + Vector3::Dot(pull, sideways);

    const float forwardLimit = std::max(settings.forwardGrip, 0.0f) * load;
    const float sidewaysLimit = std::max(settings.sidewaysGrip, 0.0f) * load;
    const float drive = input.motorTorque / radius;
    const float brake =
        StoppingForce(forwardStop, input.massShare, input.deltaTime, input.brakeTorque / radius);
    const float wantedForward = drive + brake;
    const float forwardForce = std::clamp(wantedForward, -forwardLimit, forwardLimit);
    const float sidewaysForce = StoppingForce(sidewaysStop, input.massShare, input.deltaTime, sidewaysLimit);

    result.force = input.groundNormal * load + forward * forwardForce + sideways * sidewaysForce;
    result.angularVelocity = forwardSpeed / radius;
    return result;
}
