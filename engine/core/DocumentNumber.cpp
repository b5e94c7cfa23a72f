#include "engine/core/DocumentNumber.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

std::optional<int> DocumentNumber::ToInt(double number)
{
    double whole = std::trunc(number);
    // Written this way round so that NaN fails too; both limits are exact as doubles.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

int DocumentNumber::ToInt(double number, std::string_view field, int fallback)
{
    if (std::optional<int> whole = ToInt(number))
        return *whole;
    Log::Error(field, " is ", number, ", beyond the range of a whole number; using ", fallback);
    return fallback;
}
