#include "engine/core/Log.h"
#include "game/core/LocalizationManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Any bytes as a text table: the read never fails, and what it keeps is keys and texts that a table
// line can hold (a key of its own, neither holding "=" nor a line feed).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Log::SetConsoleEnabled(false), true); // bad lines are logged by design
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : LocalizationManager::ParseTable(text, "fuzz"))
    {
        bool badKey = key.empty() || key.find_first_of("=\n") != std::string::npos;
        bool badText = value.find_first_of("=\n") != std::string::npos;
        if (badKey || badText)
        {
            std::fprintf(stderr, "LocalizationTableFuzz: kept %s '%s'='%s'\n", badKey ? "key" : "text",
                         key.c_str(), value.c_str());
            std::abort();
        }
    }
    return 0;
}
