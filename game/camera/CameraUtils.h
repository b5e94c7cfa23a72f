#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <optional>
#include <string>

class Camera;

// The camera rig's small stateless helpers: spherical angles of orbiting views, the smoothing and
// easing curves every camera blend shares, and the text files of the configuration documents.
namespace CameraUtils
{

class Math
{
public:
    // Radians: rotX is the azimuth about the vertical (0 along +z), rotZ the elevation.
    static void ToSpherical(const Vector3& dir, float& rotX, float& rotZ);
    static void ToCartesian(float rotX, float rotZ, Vector3& dir);
    static Vector3 VectorXZ(const Vector3& v); // flattened and normalised; zero stays zero
    // The look rotation along the rotation's forward with world up: the roll taken out.
    static void CorrectRotationUp(Quaternion& rotation);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float ConvergeToValue(float target, float value, float timeRel, float speedPerSec);
    static float NormalizeValueInRange(float a, float min, float max); // 1 when max <= min
    static float DeNormalizeValueInRange(float a, float min, float max);
    static bool IsInRange(float a, float min, float max) { return min <= a && a <= max; }
    static void ToPIRange(float& angle);
    static float Sqr(float x) { return x * x; }
    static float ExpN(float x, float n);
    // Bottom left, top left, top right, bottom right.
    static std::array<Vector3, 4> GetNearPlanePoints(const Camera& camera);
};

// Blends of a to b by a weight of t; t is not clamped.
class Interpolation
{
public:
    static float Lerp(float a, float b, float t) { return (1.0f - t) * a + t * b; }
    static float LerpS(float a, float b, float t);
    static Vector2 LerpS(const Vector2& a, const Vector2& b, float t);
    static Vector3 LerpS(const Vector3& a, const Vector3& b, float t);
    static float LerpS2(float a, float b, float t);
    static Vector2 LerpS2(const Vector2& a, const Vector2& b, float t);
    static Vector3 LerpS2(const Vector3& a, const Vector3& b, float t);
    static float LerpS3(float a, float b, float t); // runs from b back to a
    static Vector2 LerpS3(const Vector2& a, const Vector2& b, float t);
    static Vector3 LerpS3(const Vector3& a, const Vector3& b, float t);
    static float LerpExpN(float a, float b, float t, float n);

    static float WeightS(float t) { return 3.0f * t * t - 2.0f * t * t * t; }
    static float WeightS2(float t) { return t + t * t - t * t * t; }
    static float WeightS3(float t) { return 1.0f - t - t * t + t * t * t; }
};

class IO
{
public:
    // The whole text, or none when the file does not exist (an empty file gives an empty text).
    static std::optional<std::string> ReadTextFile(const std::string& path);
    static bool WriteTextFile(const std::string& path, const std::string& text);
};

} // namespace CameraUtils
