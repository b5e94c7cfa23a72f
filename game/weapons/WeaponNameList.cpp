#include "game/weapons/WeaponNameList.h"

#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

const SerialType& SerialTraits<WeaponNameList>::Type()
{
    static const SerialType& type = []() -> const SerialType& {
        std::vector<std::pair<std::string, std::int64_t>> members;
        for (const EnumName<WeaponNameList>& entry : WeaponNameListNames)
            members.emplace_back(entry.name, static_cast<std::int64_t>(entry.value));
        return SerialTypeRegistry::Instance().RegisterEnum(
            "Game.Weapons.WeaponNameList", SerialTypeRegistry::GameLibrary, std::move(members));
    }();
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<WeaponNameList>::Type(), true);

// A profile reset clears the stored value of every name in the list.
const bool progressReset = ProgressResets::Game().Register(
    ProgressPart::WeaponNames, "WeaponNameList", [] { BaseProfile::ClearNames(WeaponNameListNames); });
} // namespace
