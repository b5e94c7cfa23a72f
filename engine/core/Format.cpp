/*
 * Writes numbers by first turning them into a string of decimal digits with an exponent, rounding
 * those digits, and only then laying them out. Floats enter through FromFloat, which cuts them to
 * seven digits, while doubles and ints go straight to Decimal::Exact; General then lays out the
 * plain or exponent form and ApplyPicture the fixed and patterned ones. NaN and infinities must be
 * turned away before a Decimal is made, which the public functions do. Dates take a separate path
 * that walks the pattern run by run.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// The significant digits a float carries: every float formats through this many first.
constexpr int FloatDigits = 7;
// Significant digits of the quick look at a float before rounding it to FloatDigits.
constexpr int QuickFloatDigits = 17;
// Enough digits after the first to spell out any float exactly (the longest needs 112).
constexpr int ExactFloatDigits = 120;
// Enough for any double (the longest exact expansion has 767 significant digits).
constexpr int ExactDoubleDigits = 770;

namespace
{
// A finite decimal number: digits d1 d2 d3 … meaning d1.d2d3… × 10^exponent. No digits means zero.
struct Decimal
{
    // Stays set for -0.0 and for a negative number rounded to nothing, so the layout code has to
    // check IsZero before it writes a minus.
    bool negative = false;
    // Holds no trailing zeros once trimmed: 1500 is "15" with exponent 3.
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }

    // The precision counts the digits after the first, so 16 gives 17 significant digits. The
    // value must be finite, because the parsing below relies on finding an 'e'.
    static Decimal Exact(double value, int precision)
    {
        Decimal result;
        result.negative = std::signbit(value);
        if (value == 0.0)
            return result;
        // The spare 16 characters hold the first digit, the point and an exponent as long as
        // "e-308".
        std::string buffer(static_cast<std::size_t>(precision) + 16, '\0');
        auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                     std::chars_format::scientific, precision);
        std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
        std::size_t e = text.find('e');
        for (char c : text.substr(0, e))
            if (c != '.')
                result.digits.push_back(c);
        // from_chars reads a minus but refuses a plus, so only the plus is stepped over: "e+03" is
        // read from "03", "e-06" from "-06".
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                        result.exponent);
        result.TrimZeros();
        return result;
    }

    // Keeps the first count digits, rounding half away from zero on the dropped ones (exact: the digits are
    // the whole expansion, so a '5' first means at least half).
    void KeepDigits(int count)
    {
        // A negative count means the number is below a tenth of the last kept place. 0.04 without
        // decimals has exponent -2, so the count is -1 and the result is zero.
        if (count < 0 || IsZero())
        {
            digits.clear();
            return;
        }
        if (static_cast<int>(digits.size()) <= count)
            return;
        bool roundUp = digits[static_cast<std::size_t>(count)] >= '5';
        digits.resize(static_cast<std::size_t>(count));
        if (roundUp)
        {
            // Carries through the nines. 99.5 to no decimals keeps "99", which turns to "00" and
            // gains a leading 1, so the exponent goes from 1 to 2 and the result is 100. With a
            // count of 0 the loop is skipped and the inserted 1 is the whole number, as for 0.5.
            int i = count - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0)
                ++digits[static_cast<std::size_t>(i)];
            else
            {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
        TrimZeros();
    }

    void RoundToSignificant(int count) { KeepDigits(count); }
    // The digits up to the units number exponent + 1: 12.3456 to three decimals keeps 1 + 1 + 3 =
    // 5 digits, giving 12.346.
    void RoundToDecimals(int decimals) { KeepDigits(exponent + 1 + decimals); }

    void TrimZeros()
    {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }

    // The digit at a power of ten: position 0 is the units, -1 the tenths, 2 the hundreds.
    char DigitAt(int position) const
    {
        int index = exponent - position;
        // Places outside the stored digits are zeros, both before the first digit and after the
        // trimmed end.
        if (index < 0 || index >= static_cast<int>(digits.size()))
            return '0';
        return digits[static_cast<std::size_t>(index)];
    }

    std::string IntegerPart(int minimumDigits) const
    {
        std::string text;
        // Starts at the higher of the number's first digit and the requested width, so 7 with two
        // digits gives "07" while 123 stays whole.
        for (int position = std::max(exponent, minimumDigits - 1); position >= 0; --position)
            text.push_back(DigitAt(position));
        return text;
    }
};

Decimal FromFloat(float value)
{
    // Seventeen correctly rounded digits decide the rounding at the seventh unless the dropped digits sit
    // right at a half ("5000000000" or "4999999999"); only then is the long exact expansion needed.
    Decimal decimal = Decimal::Exact(value, QuickFloatDigits - 1);
    std::string_view dropped =
        std::string_view(decimal.digits).substr(std::min<std::size_t>(decimal.digits.size(), FloatDigits));
    std::string padded(dropped);
    // Trimming has removed trailing zeros, so 1234566.5 leaves just "5" here; without the padding
    // it would not match the half.
    padded.resize(QuickFloatDigits - FloatDigits, '0');
    if (padded == "5000000000" || padded == "4999999999")
        decimal = Decimal::Exact(value, ExactFloatDigits);
    decimal.RoundToSignificant(FloatDigits);
    return decimal;
}

const char* NonFinite(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string General(Decimal decimal, int significantDigits)
{
    // Rounding comes before the choice of form because a carry can raise the exponent: 9999999.6
    // to seven digits becomes 10000000 and must be written "1E+07".
    decimal.RoundToSignificant(significantDigits);
    if (decimal.IsZero())
        return "0";
    std::string text = decimal.negative ? "-" : "";
    if (decimal.exponent < -4 || decimal.exponent >= significantDigits)
    {
        text.push_back(decimal.digits[0]);
        if (decimal.digits.size() > 1)
            text += "." + decimal.digits.substr(1);
        int magnitude = std::abs(decimal.exponent);
        text += decimal.exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits: "1E-05", but "1E+20".
        if (magnitude < 10)
            text.push_back('0');
        return text + std::to_string(magnitude);
    }
    text += decimal.IntegerPart(1);
    // True when digits remain after the units. For 0.00015, "15" with exponent -4, the loop runs
    // from position -1 to -5 and writes "00015".
    if (decimal.exponent + 1 < static_cast<int>(decimal.digits.size()))
    {
        text.push_back('.');
        for (int position = -1; position > decimal.exponent - static_cast<int>(decimal.digits.size());
             --position)
            text.push_back(decimal.DigitAt(position));
    }
    return text;
}

// The digit counts of a pattern: "0.0##" gives 1, 1 and 2. Leading '#'s before the point are not
// counted, since integer digits that matter are written anyway.
struct Picture
{
    int integerZeros = 0;  // '0's before the point: digits always written
    int decimalZeros = 0;  // '0's after the point
    int decimalHashes = 0; // '#'s after the point, after the zeros
};

// Fills the picture while it reads, so after false it may be partly filled and must not be used.
// An empty pattern and a lone "." are refused, and so is a '0' after a '#' in the fraction.
bool ParsePicture(std::string_view pattern, Picture& picture)
{
    std::size_t point = pattern.find('.');
    std::string_view integer = pattern.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    if (integer.empty() && fraction.empty())
        return false;
    bool seenZero = false;
    for (char c : integer)
    {
        if (c == '0')
            seenZero = true, ++picture.integerZeros;
        else if (c != '#' || seenZero) // '#' may only lead: "#0" but not "0#"
            return false;
    }
    for (char c : fraction)
    {
        if (c == '0' && picture.decimalHashes == 0)
            ++picture.decimalZeros;
        else if (c == '#')
            ++picture.decimalHashes;
        else
            return false;
    }
    return true;
}

std::string ApplyPicture(Decimal decimal, const Picture& picture)
{
    // Must run first, as the sign and the integer part below depend on the rounded number.
    decimal.RoundToDecimals(picture.decimalZeros + picture.decimalHashes);
    // Below one, only the pattern's own zeros stand before the point: 0.5 is ".5" with "#.##" and
    // "0.5" with "0.#".
    std::string integer = decimal.IsZero() || decimal.exponent < 0
                              ? std::string(picture.integerZeros, '0')
                              : decimal.IntegerPart(picture.integerZeros);
    std::string fraction;
    for (int i = 1; i <= picture.decimalZeros + picture.decimalHashes; ++i)
        fraction.push_back(decimal.DigitAt(-i));
    // Only places marked '#' may be dropped: 2.5 with "#.##" shortens "50" to "5", while 3 with
    // two fixed decimals keeps "00".
    while (static_cast<int>(fraction.size()) > picture.decimalZeros && fraction.back() == '0')
        fraction.pop_back();
    std::string text = decimal.negative && !decimal.IsZero() ? "-" : "";
    text += integer;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}
} // namespace

std::string FloatToText(float value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    return General(FromFloat(value), FloatDigits);
}

std::string FormatGeneral(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    significantDigits = std::clamp(significantDigits, 1, std::numeric_limits<double>::max_digits10);
    // Uses the whole expansion so that General rounds once; rounding an already rounded number
    // could turn a value just under a half into a tie.
    return General(Decimal::Exact(value, ExactDoubleDigits), significantDigits);
}

std::string FormatFixed(float value, int decimals)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // One integer zero keeps the "0" in front of the point, and negative decimals count as none.
    return ApplyPicture(FromFloat(value), Picture{1, std::max(0, decimals), 0});
}

std::string FormatNumber(float value, std::string_view pattern)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    Picture picture;
    if (!ParsePicture(pattern, picture))
    {
        Log::Error("FormatNumber: unsupported pattern '", pattern, "', writing ", FloatToText(value),
                   " plainly");
        return FloatToText(value);
    }
    return ApplyPicture(FromFloat(value), picture);
}

std::string FormatNumber(int value, std::string_view pattern)
{
    Picture picture;
    if (!ParsePicture(pattern, picture))
    {
        Log::Error("FormatNumber: unsupported pattern '", pattern, "', writing ", value, " plainly");
        return std::to_string(value);
    }
    return ApplyPicture(Decimal::Exact(value, QuickFloatDigits - 1), picture); // exact for any int
}

const char* BoolToText(bool value)
{
    return value ? "True" : "False";
}

namespace
{
// The width is a minimum, so longer numbers are not cut.
void AppendPadded(std::string& text, int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        text.append(static_cast<std::size_t>(width) - digits.size(), '0');
    text += digits;
}
} // namespace

std::string FormatDateTime(const DateTime& time, std::string_view pattern)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size();)
    {
        char letter = pattern[i];
        // A run of one letter is handled as a unit and its length becomes the width, which is how
        // "M" and "MM" differ.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter)
            ++run;
        int width = static_cast<int>(run);
        switch (letter)
        {
        case 'y':
            // One or two letters take the year within its century, 2026 as "26"; longer runs write
            // it in full.
            if (run <= 2)
                AppendPadded(text, time.year % 100, width);
            else
                AppendPadded(text, time.year, width);
            break;
        case 'M':
            AppendPadded(text, time.month, width);
            break;
        case 'd':
            AppendPadded(text, time.day, width);
            break;
        case 'H':
            AppendPadded(text, time.hour, width);
            break;
        case 'h':
            // Hours 0 and 12 both read as 12, and 14 as 2.
            AppendPadded(text, time.hour % 12 == 0 ? 12 : time.hour % 12, width);
            break;
        case 'm':
            AppendPadded(text, time.minute, width);
            break;
        case 's':
            AppendPadded(text, time.second, width);
            break;
        case 'f': {
            // Fraction digits of the second: "f" tenths, "ff" hundredths, "fff" milliseconds.
            int shown = std::min(width, 3);
            // The division drops the finer digits without rounding: 45 milliseconds give "0", "04"
            // or "045". Longer runs still write three digits.
            int divisor = shown == 1 ? 100 : (shown == 2 ? 10 : 1);
            AppendPadded(text, time.millisecond / divisor, shown);
            break;
        }
        default:
            text.append(run, letter);
        }
        i += run;
    }
    return text;
}
