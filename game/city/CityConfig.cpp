/*
 * Turns a JSON file into the numbers the city is generated from. Load starts from the defaults,
 * lets Reflect overwrite the fields the file names, and passes the result through WithSaneValues,
 * which replaces out-of-range numbers one at a time. Failures are logged and not returned, so a
 * caller cannot tell from the result that defaults were used.
 */
#include "game/city/CityConfig.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/FieldReader.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <algorithm>

// The strings are the keys in the JSON file, so renaming one makes existing files lose that
// setting. A new field needs a line here to be read at all, and one in WithSaneValues if its range
// matters.
void CityConfig::Reflect(FieldVisitor& visitor)
{
    visitor.Field("seed", seed);
    visitor.Field("size", size);
    visitor.Field("blockPitch", blockPitch);
    visitor.Field("ringInset", ringInset);
    visitor.Field("lanesPerDirection", lanesPerDirection);
    visitor.Field("laneWidth", laneWidth);
    visitor.Field("sidewalkWidth", sidewalkWidth);
    visitor.Field("harbourWidth", harbourWidth);
    visitor.Field("oneWayStreets", oneWayStreets);
    visitor.Field("alleyWidth", alleyWidth);
    visitor.Field("minBuildingHeight", minBuildingHeight);
    visitor.Field("maxBuildingHeight", maxBuildingHeight);
    visitor.Field("rescueHeight", rescueHeight);
    visitor.Field("lampSpacing", lampSpacing);
}

CityConfig CityConfig::Load(const std::string& relativePath)
{
    CityConfig config;
    std::optional<std::string> text = AssetFiles::ReadText(relativePath);
    if (!text)
    {
        Log::Error("CityConfig: cannot read '", relativePath, "', building the default city");
        return config;
    }
    JsonReadResult document = JsonReader::Read(*text);
    // Text that parses but has another kind of root, such as [1, 2], is refused too; there is no
    // parse error to print then, so the message says "wrong kind".
    if (!document.IsOk() || !document.value.IsObject())
    {
        Log::Error("CityConfig: '", relativePath, "' is not a JSON object (",
                   document.error ? document.error->ToString() : "wrong kind", "), building the default city");
        return config;
    }
    LoadReport report(relativePath);
    FieldReader reader(document.value, "CityConfig", report, [](const JsonValue&) { return nullptr; });
    config.Reflect(reader);
    // Has to follow Reflect, which names the known fields; a key that matches none of them, such
    // as avenueWidth, is then logged as an error.
    reader.ReportUnknown({});
    return config.WithSaneValues(relativePath);
}

// A city of zero-width streets or negative blocks would never finish generating; such a value is
// refused on its own so the rest of the file still counts.
CityConfig CityConfig::WithSaneValues(const std::string& source) const
{
    const CityConfig defaults;
    CityConfig sane = *this;
    // The caller works out ok before the value can change. Comparisons with NaN are false, so a
    // NaN is replaced as well.
    auto keep = [&](const char* name, auto& value, auto fallback, bool ok) {
        if (ok)
            return;
        Log::Error("CityConfig: ", source, ": '", name, "' is out of range, using ", fallback);
        value = fallback;
    };
    // Size is settled first because later limits build on it. With size -5 and blockPitch 80, size
    // becomes 1000 and 80 passes against a limit of 500; against -2.5 it would have been refused
    // too. The lower bound of 200 also guarantees that the default pitch of 100 fits. For the same
    // reason blockPitch comes before ringInset and harbourWidth.
    keep("size", sane.size, defaults.size, sane.size >= 200.0f && sane.size <= 4000.0f);
    keep("blockPitch", sane.blockPitch, defaults.blockPitch,
         sane.blockPitch >= 40.0f && sane.blockPitch <= sane.size * 0.5f);
    keep("ringInset", sane.ringInset, defaults.ringInset, sane.ringInset >= 0.0f && sane.ringInset < sane.blockPitch);
    keep("lanesPerDirection", sane.lanesPerDirection, defaults.lanesPerDirection,
         sane.lanesPerDirection >= 1 && sane.lanesPerDirection <= 3);
    keep("laneWidth", sane.laneWidth, defaults.laneWidth, sane.laneWidth >= 2.5f && sane.laneWidth <= 5.0f);
    keep("sidewalkWidth", sane.sidewalkWidth, defaults.sidewalkWidth,
         sane.sidewalkWidth >= 1.0f && sane.sidewalkWidth <= 6.0f);
    keep("harbourWidth", sane.harbourWidth, defaults.harbourWidth,
         sane.harbourWidth >= 0.0f && sane.harbourWidth < sane.blockPitch);
    keep("oneWayStreets", sane.oneWayStreets, defaults.oneWayStreets, sane.oneWayStreets >= 0);
    keep("alleyWidth", sane.alleyWidth, defaults.alleyWidth, sane.alleyWidth >= 0.0f && sane.alleyWidth <= 20.0f);
    keep("minBuildingHeight", sane.minBuildingHeight, defaults.minBuildingHeight, sane.minBuildingHeight >= 3.0f);
    // The fallback never drops below the minimum: with a minimum of 150 and a maximum of 100, the
    // maximum becomes 150 and not the default 120.
    keep("maxBuildingHeight", sane.maxBuildingHeight, std::max(defaults.maxBuildingHeight, sane.minBuildingHeight),
         sane.maxBuildingHeight >= sane.minBuildingHeight && sane.maxBuildingHeight <= 500.0f);
    keep("lampSpacing", sane.lampSpacing, defaults.lampSpacing, sane.lampSpacing >= 5.0f);
    return sane;
}
