/*
 * Turns the command line into the options of one run, or refuses it whole with a logged error at
 * the first thing wrong. Parse walks the arguments from left to right: switches set a field on the
 * spot, while flags with a value take the next argument and pass it to ReadValue, which checks and
 * stores it. The limit on the screen's area is checked once the walk is over.
 */
#include "engine/app/LaunchFlags.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace
{
// Parse looks a flag up here before it calls ReadValue, so a new valued flag needs an entry here
// and a branch there: without the entry it is refused as unknown, without the branch its value is
// silently dropped.
constexpr std::string_view ValuedFlags[] = {"--frames", "--screenshot", "--data-dir", "--scene",
                                            "--seed",   "--width",      "--height"};

template <typename Number> std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "480px" stops at the p and is refused, as are empty text
    // and a value too large for Number.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Stores a flag's value; when the value does not fit the flag, says what the flag takes instead.
std::optional<std::string> ReadValue(std::string_view flag, std::string_view value, RunOptions& options)
{
    // Returns nothing on success, like ReadValue itself; otherwise the text that Parse puts after
    // "takes", so --width 0 logs "takes a whole number from 1 to 16384, not '0'".
    auto whole = [&](int& into, int most) -> std::optional<std::string> {
        std::optional<int> number = ParseNumber<int>(value);
        if (!number || *number <= 0 || *number > most)
            return "a whole number from 1 to " + std::to_string(most);
        into = *number;
        return std::nullopt;
    };
    if (flag == "--frames")
        return whole(options.frames, std::numeric_limits<int>::max());
    if (flag == "--width")
        return whole(options.width, RunOptions::MaxSide);
    if (flag == "--height")
        return whole(options.height, RunOptions::MaxSide);
    if (flag == "--seed")
    {
        // std::from_chars takes no minus sign for an unsigned type, so -1 is refused, not wrapped
        // round; 0 fills the optional and counts as a given seed.
        options.seed = ParseNumber<std::uint32_t>(value);
        if (!options.seed)
            return "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max());
    }
    else if (flag == "--scene")
    {
        if (!SceneManager::IsSceneName(value))
            return "a scene's name (letters, digits, _ and -, folders joined by /)";
        options.scene = value;
    }
    else if (flag == "--screenshot")
        options.screenshot = value;
    else if (flag == "--data-dir")
        options.dataDir = value;
    return std::nullopt;
}
} // namespace

std::optional<LaunchFlags> LaunchFlags::Parse(std::span<const char* const> arguments)
{
    LaunchFlags flags;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        std::string_view flag = arguments[i];
        if (flag == "--headless")
        {
            flags.options.headless = true;
            continue;
        }
        if (flag == "--unpaced")
        {
            flags.options.paced = false;
            continue;
        }
        if (flag == "--help")
        {
            flags.help = true;
            continue;
        }
        if (std::find(std::begin(ValuedFlags), std::end(ValuedFlags), flag) == std::end(ValuedFlags))
        {
            Log::Error("herocity: unknown flag ", flag);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size())
        {
            Log::Error("herocity: ", flag, " needs a value");
            return std::nullopt;
        }
        // Taken whatever it looks like, so "--frames --help" fails on the value --help instead of
        // asking for the help.
        std::string_view value = arguments[++i];
        if (std::optional<std::string> takes = ReadValue(flag, value, flags.options))
        {
            Log::Error("herocity: ", flag, " takes ", *takes, ", not '", value, "'");
            return std::nullopt;
        }
    }
    // Both sides are settled only here, as their flags come in either order. 16384 by 4096 is
    // exactly MaxPixels and passes; 16384 by 8192 is refused.
    if (std::int64_t{flags.options.width} * flags.options.height > RunOptions::MaxPixels)
    {
        Log::Error("herocity: a screen of ", flags.options.width, " by ", flags.options.height,
                   " is more than the ", RunOptions::MaxPixels, " pixels a screenshot holds");
        return std::nullopt;
    }
    return flags;
}

const char* LaunchFlags::Usage()
{
    return "usage: herocity [flags]\n"
           "  --headless         no window, no sound device, a fixed frame delta\n"
           "  --frames N         run N frames, then quit\n"
           "  --screenshot FILE  write a PNG of the last frame and quit\n"
           "  --data-dir DIR     where the saved progress lives\n"
           "  --scene NAME       the first scene to load, instead of firstScene in "
           "assets/config/Project.json\n"
           "  --seed N           the seed of the game's random numbers\n"
           "  --width W          the window's (or the virtual screen's) width\n"
           "  --height H         the window's (or the virtual screen's) height\n"
           "  --unpaced          frames as fast as they come, without waiting for the display\n"
           "  --help             this list\n";
}
