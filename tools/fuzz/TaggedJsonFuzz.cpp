#include "game/core/BaseProfile.h"
#include "game/core/TesselSerializier.h"
#include "game/economy/Loadout.h"
#include "game/quests/Achievement.h"
#include "game/quests/SuicideAchievment.h"
#include "game/vehicles/VehicleList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The deep nestings are megabytes long; the general read takes them, while the typed reads would
// each parse the whole text again only to repeat that work.
constexpr std::size_t TypedReadLimit = 64 * 1024;

[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "TaggedJsonFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}

// A read may refuse the text with TesselSerializier::Error; anything else escaping is a fault.
template <typename T> void ReadAs(const std::string& text)
{
    try
    {
        if (auto value = TesselSerializier::JSONDeserialize<T>(text))
            TesselSerializier::JSONSerialize(*value);
    }
    catch (const TesselSerializier::Error&)
    {
    }
}

void ReadAsEveryStoredKind(const std::string& text)
{
    ReadAs<std::int32_t>(text);
    ReadAs<std::int64_t>(text);
    ReadAs<bool>(text);
    ReadAs<float>(text);
    ReadAs<double>(text);
    ReadAs<std::string>(text);
    ReadAs<VehicleList>(text);
    ReadAs<std::vector<SuicideAchievment::DethType>>(text);
    ReadAs<Achievement::SaveLoadAchievmentStruct>(text);
    ReadAs<Loadout>(text);
    ReadAs<OrderedMap<std::int32_t, std::int32_t>>(text);
    ReadAs<OrderedMap<std::string, bool>>(text);
}

// The profile converts whatever plain value it reads to the kind asked for.
void ConvertToEveryPlainKind(const SerialValue& value)
{
    BaseProfile::To<std::int32_t>(value);
    BaseProfile::To<std::int64_t>(value);
    BaseProfile::To<bool>(value);
    BaseProfile::To<float>(value);
    BaseProfile::To<double>(value);
    BaseProfile::To<std::string>(value);
    BaseProfile::To<VehicleList>(value);
}
} // namespace

// Every read path of the tagged layer gets the bytes; whatever the general read accepts must write,
// read back and write again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    if (size <= TypedReadLimit)
        ReadAsEveryStoredKind(input);

    std::string written;
    try
    {
        SerialValue value = TesselSerializier::JSONDeserialize(input);
        ConvertToEveryPlainKind(value);
        written = TesselSerializier::JSONSerialize(value);
    }
    catch (const TesselSerializier::Error&)
    {
        return 0;
    }
    try
    {
        std::string again = TesselSerializier::JSONSerialize(TesselSerializier::JSONDeserialize(written));
        if (again != written)
            Fault("the second round trip changed the text", written);
    }
    catch (const TesselSerializier::Error& error)
    {
        Fault(error.what(), written);
    }
    return 0;
}
