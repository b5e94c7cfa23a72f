// g++ 12 under the sanitizers reports a maybe-uninitialised std::function inside <regex>'s own state
// machine: a false positive in library code that this file instantiates. Named here, before the
// library is included, it stays off for this file alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "engine/app/Regex.h"

#include "engine/core/Log.h"

Regex::Regex(std::string_view pattern)
{
    try
    {
        compiled.emplace(pattern.begin(), pattern.end(), std::regex::ECMAScript);
    }
    catch (const std::regex_error& error)
    {
        Log::Error("Regex: pattern '", pattern, "' does not compile (", error.what(),
                   "); it matches nothing");
    }
}

bool Regex::IsMatch(std::string_view text) const
{
    return compiled && std::regex_search(text.begin(), text.end(), *compiled);
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const
{
    if (!compiled)
        return std::string(text);
    std::string result;
    std::regex_replace(std::back_inserter(result), text.begin(), text.end(), *compiled,
                       std::string(replacement));
    return result;
}
