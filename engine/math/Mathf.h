#pragma once

#include <cstdint>
#include <limits>

// Scalar helpers of the game's maths: angles in degrees, results in float where the game computes in float.
// The rounding helpers spell out which way each one goes, since the game relies on every one of them.
class Mathf
{
public:
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = 0.0174532924f; // PI / 180 in float
    static constexpr float Rad2Deg = 57.2957802f;   // 180 / PI in float
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float MaxValue = std::numeric_limits<float>::max();
    // The smallest positive float (a denormal): "greater than Epsilon" means "greater than zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float value);
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; } // Sign(0) is +1
    static bool IsNaN(float value) { return value != value; }

    // Float trigonometry; the inverse functions clamp their argument so a rounding slip past ±1 is no NaN.
    static float Sqrt(float value);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float value);
    static float Acos(float value);
    static float Atan(float value);
    static float Atan2(float y, float x);
    static float Pow(float base, float exponent);
    static float Exp(float power);
    static float Log(float value);

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value); // 0 when a == b
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);

    // Angles in degrees.
    static float Repeat(float t, float length);           // into [0, length)
    static float PingPong(float t, float length);         // 0 → length → 0 …
    static float WrapAngle(float degrees);                // into (−180, 180]
    static float DeltaAngle(float current, float target); // target − current wrapped into (−180, 180]
    static float LerpAngle(float a, float b, float t);    // the shortest way round, t clamped
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Critically damped smoothing toward target; velocity carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = 1.0f / 60.0f);
    // The same for an angle in degrees: goes the short way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = 1.0f / 60.0f);

    // Rounding. Float-to-int conversions saturate at the int range and map NaN to 0.
    static int TruncToInt(float value); // toward zero
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    static float Round(float value);    // to nearest, halves to even: 0.5 → 0, 1.5 → 2, −2.5 → −2
    static int RoundToInt(float value); // halves to even
    // Halves to even at a number of decimals, in double: RoundHalfEven(0.25, 1) = 0.2. A float
    // quotient is widened first, so 35 / 100f (just below 0.35) gives 0.3.
    static double RoundHalfEven(double value, int decimals = 0);

    // Integer division. The language's / and % truncate toward zero (so −1 / 10 = 0, −1 % 10 = −1);
    // these round the quotient the other ways. A zero divisor gives 0.
    static int FloorDiv(int dividend, int divisor); // −1 / 10 → −1: cell −1 holds [−10, −1]
    static int CeilDiv(int dividend, int divisor);  // 7 / 2 → 4
    static int FloorMod(int dividend, int divisor); // remainder with the divisor's sign: −1 mod 10 → 9
    static int Remainder(int dividend, int divisor); // remainder with the dividend's sign: −1 rem 10 → −1

    // Sums that stick at the type's limits instead of overflowing (counters, money, tick arithmetic).
    static int AddSaturating(int a, int b);
    static std::int64_t AddSaturating(std::int64_t a, std::int64_t b);
};
