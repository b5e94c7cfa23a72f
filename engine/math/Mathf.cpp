/*
 * Implements the scalar maths behind the Mathf class: thin wrappers over the standard library,
 * interpolation, angle wrapping, smoothing, and integer conversion and division with a stated
 * rounding. The angle functions build on each other: Repeat feeds WrapAngle, which feeds
 * DeltaAngle, which the angle versions of lerp, move and damp use to pick the short way round. The
 * float-to-int helpers all end in SaturatingToInt. Apart from the velocity reference that damping
 * updates, nothing is kept between calls.
 */
#include "engine/math/Mathf.h"

#include <cmath>

float Mathf::Abs(float value)
{
    return std::fabs(value);
}

float Mathf::Clamp(float value, float min, float max)
{
    // NaN fails both comparisons and comes back unchanged, so callers such as Clamp01 pass it on.
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Sqrt(float value)
{
    return std::sqrt(value);
}

float Mathf::Sin(float radians)
{
    return std::sin(radians);
}

float Mathf::Cos(float radians)
{
    return std::cos(radians);
}

float Mathf::Tan(float radians)
{
    return std::tan(radians);
}

float Mathf::Asin(float value)
{
    return std::asin(Clamp(value, -1.0f, 1.0f));
}

float Mathf::Acos(float value)
{
    return std::acos(Clamp(value, -1.0f, 1.0f));
}

float Mathf::Atan(float value)
{
    return std::atan(value);
}

float Mathf::Atan2(float y, float x)
{
    return std::atan2(y, x);
}

float Mathf::Pow(float base, float exponent)
{
    return std::pow(base, exponent);
}

float Mathf::Exp(float power)
{
    return std::exp(power);
}

float Mathf::Log(float value)
{
    return std::log(value);
}

float Mathf::InverseLerp(float a, float b, float value)
{
    if (a == b)
        return 0.0f;
    // Also works with a above b: from 4 to 2, the value 3 gives -1 / -2 = 0.5.
    return Clamp01((value - a) / (b - a));
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Returning target itself prevents overshoot and leaves no rounding residue.
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length)
{
    // floor rather than truncation brings negatives up: -10 with length 360 gives -10 + 360 = 350.
    // The clamp absorbs rounding slips just outside the range. length must be positive.
    float result = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    // t just below a multiple of length rounds up to length itself; that is the start of the next turn.
    return result >= length ? 0.0f : result;
}

float Mathf::PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    // Folds the second half back: for t = 3 and length 2, 2 - |3 - 2| = 1.
    return length - Abs(t - length);
}

float Mathf::WrapAngle(float degrees)
{
    float wrapped = Repeat(degrees, 360.0f);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

float Mathf::DeltaAngle(float current, float target)
{
    return WrapAngle(target - current);
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // The result stays on a's side and is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // Aims at the target's equivalent nearest to current, so 350 toward 10 heads for 370 and a
    // step of 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // The floor keeps omega finite and stops an infinite maxSpeed from being multiplied by zero.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x): for x = 0.1333 it gives about 0.8753.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed: with maxSpeed 5 and smoothTime 0.3, at most 1.5
    // units of the gap count in this step.
    float change = Clamp(current - target, -maxChange, maxChange);
    float clampedTarget = current - change;
    // Must read the old velocity, which the next line overwrites.
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = clampedTarget + (change + temp) * k;
    // Landing past the real target would swing back next frame: stop on it instead.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime)
{
    // The target is moved next to current, so the result can run past 360 instead of jumping.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

namespace
{
// Float to int the way the game needs it: out-of-range values stick at the limits, NaN reads 0.
int SaturatingToInt(double value)
{
    // NaN has to go first: it fails both limit checks and would reach the cast, which is undefined
    // for it.
    if (value != value)
        return 0;
    // double holds both int limits exactly, which float does not.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

int Mathf::TruncToInt(float value)
{
    return SaturatingToInt(std::trunc(value));
}

int Mathf::FloorToInt(float value)
{
    return SaturatingToInt(std::floor(value));
}

int Mathf::CeilToInt(float value)
{
    return SaturatingToInt(std::ceil(value));
}

float Mathf::Round(float value)
{
    // The default rounding mode is to nearest with ties to even; nearbyint honours it.
    return std::nearbyint(value);
}

int Mathf::RoundToInt(float value)
{
    return SaturatingToInt(Round(value));
}

double Mathf::RoundHalfEven(double value, int decimals)
{
    // Scale, round, scale back: a tie is decided on the scaled double, as the platform's own rounding does.
    double scale = std::pow(10.0, decimals);
    // For 0.75 at one decimal: 7.5 rounds to the even 8, giving 0.8.
    return std::nearbyint(value * scale) / scale;
}

int Mathf::FloorDiv(int dividend, int divisor)
{
    if (divisor == 0)
        return 0;
    int quotient = dividend / divisor;
    // Truncation already floors when the signs agree. Otherwise a remainder means one step down:
    // -11 / 10 truncates to -1 and becomes -2.
    if ((dividend % divisor != 0) && ((dividend < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

int Mathf::CeilDiv(int dividend, int divisor)
{
    if (divisor == 0)
        return 0;
    int quotient = dividend / divisor;
    // The mirror case: truncation is too low only for a positive inexact quotient, so 9 / 10
    // becomes 1 while -11 / 10 stays -1.
    if ((dividend % divisor != 0) && ((dividend < 0) == (divisor < 0)))
        ++quotient;
    return quotient;
}

int Mathf::FloorMod(int dividend, int divisor)
{
    if (divisor == 0)
        return 0;
    int remainder = dividend % divisor;
    // Pairs with FloorDiv: 7 by -2 leaves 1, which becomes -1, and -4 * -2 - 1 is 7 again.
    if (remainder != 0 && ((remainder < 0) != (divisor < 0)))
        remainder += divisor;
    return remainder;
}

int Mathf::Remainder(int dividend, int divisor)
{
    if (divisor == 0)
        return 0;
    return dividend % divisor;
}

int Mathf::AddSaturating(int a, int b)
{
    int result;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return result;
}

std::int64_t Mathf::AddSaturating(std::int64_t a, std::int64_t b)
{
    std::int64_t result;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}
