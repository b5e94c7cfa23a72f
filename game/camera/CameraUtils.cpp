/*
 * Implements the stateless angle, range, easing and text file helpers of the camera code. The
 * easing methods share one pattern: a weight is computed from t, then a and b are mixed by it, so
 * a curve's shape lives in its weight function.
 */
#include "game/camera/CameraUtils.h"

#include "engine/core/Files.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <filesystem>

namespace CameraUtils
{

// The length of dir drops out: (0, 1, 1) and (0, 2, 2) both give azimuth 0 and elevation pi/4. A
// caller that needs the distance must keep it separately.
void Math::ToSpherical(const Vector3& dir, float& rotX, float& rotZ)
{
    rotX = std::atan2(dir.x, dir.z);
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, Vector3& dir)
{
    const float flat = std::cos(rotZ);
    // The result has length 1, so an orbiting view multiplies it by its distance.
    dir = Vector3(flat * std::sin(rotX), std::sin(rotZ), flat * std::cos(rotX));
}

Vector3 Math::VectorXZ(const Vector3& v)
{
    // The height is dropped before normalising, so (3, 5, 4) gives (0.6, 0, 0.8).
    return Vector3(v.x, 0.0f, v.z).Normalized();
}

void Math::CorrectRotationUp(Quaternion& rotation)
{
    rotation = Quaternion::LookRotation(rotation * Vector3::Forward, Vector3::Up);
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                       float deltaTime)
{
    return Mathf::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Math::ConvergeToValue(float target, float value, float timeRel, float speedPerSec)
{
    // Steps at a fixed rate without passing the target: from 2 towards 5 at speed 4 for 0.5 s
    // gives 4.
    return Mathf::MoveTowards(value, target, timeRel * speedPerSec);
}

float Math::NormalizeValueInRange(float a, float min, float max)
{
    // Also keeps the division below from meeting a zero range.
    if (max <= min)
        return 1.0f;
    return (Mathf::Clamp(a, min, max) - min) / (max - min);
}

float Math::DeNormalizeValueInRange(float a, float min, float max)
{
    // The inverse of NormalizeValueInRange inside the range: 15 in 10..20 gives 0.5, and 0.5 gives
    // 15 back.
    return min + Mathf::Clamp01(a) * (max - min);
}

// Adds or removes a single turn, so the input must lie within -3 pi..3 pi; 4 becomes about -2.28.
void Math::ToPIRange(float& angle)
{
    if (angle < -Mathf::PI)
        angle += 2.0f * Mathf::PI;
    if (angle > Mathf::PI)
        angle -= 2.0f * Mathf::PI;
}

float Math::ExpN(float x, float n)
{
    // x to the power n through the logarithm, so x must be positive.
    return std::exp(n * std::log(x));
}

std::array<Vector3, 4> Math::GetNearPlanePoints(const Camera& camera)
{
    return camera.GetNearPlaneCorners();
}

float Interpolation::LerpS(float a, float b, float t)
{
    // Slow at both ends: t = 0.25 gives weight 0.156.
    return Lerp(a, b, WeightS(t));
}

Vector2 Interpolation::LerpS(const Vector2& a, const Vector2& b, float t)
{
    const float w = WeightS(t);
    return a * (1.0f - w) + b * w;
}

Vector3 Interpolation::LerpS(const Vector3& a, const Vector3& b, float t)
{
    const float w = WeightS(t);
    return a * (1.0f - w) + b * w;
}

float Interpolation::LerpS2(float a, float b, float t)
{
    // Starts at linear pace and slows into b: t = 0.5 gives weight 0.625.
    return Lerp(a, b, WeightS2(t));
}

Vector2 Interpolation::LerpS2(const Vector2& a, const Vector2& b, float t)
{
    const float w = WeightS2(t);
    return a * (1.0f - w) + b * w;
}

Vector3 Interpolation::LerpS2(const Vector3& a, const Vector3& b, float t)
{
    const float w = WeightS2(t);
    return a * (1.0f - w) + b * w;
}

float Interpolation::LerpS3(float a, float b, float t)
{
    // This weight is 1 - WeightS2(t), so the result equals LerpS2 with a and b swapped.
    return Lerp(a, b, WeightS3(t));
}

Vector2 Interpolation::LerpS3(const Vector2& a, const Vector2& b, float t)
{
    const float w = WeightS3(t);
    return a * (1.0f - w) + b * w;
}

Vector3 Interpolation::LerpS3(const Vector3& a, const Vector3& b, float t)
{
    const float w = WeightS3(t);
    return a * (1.0f - w) + b * w;
}

float Interpolation::LerpExpN(float a, float b, float t, float n)
{
    // An n above 1 holds the blend near a for longer: t = 0.5 with n = 2 gives 0.25.
    return Lerp(a, b, std::pow(t, n));
}

std::optional<std::string> IO::ReadTextFile(const std::string& path)
{
    // With an error code, a failed lookup yields false instead of throwing, so it ends as no text,
    // as a directory does.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return Files::ReadText(path);
}

bool IO::WriteTextFile(const std::string& path, const std::string& text)
{
    return Files::WriteText(path, text);
}

} // namespace CameraUtils
