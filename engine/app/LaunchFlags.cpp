#include "engine/app/LaunchFlags.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace
{
constexpr std::string_view ValuedFlags[] = {"--frames", "--screenshot", "--data-dir", "--scene",
                                            "--seed",   "--width",      "--height"};

template <typename Number> std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Stores a flag's value; false when the value does not fit the flag.
bool ReadValue(std::string_view flag, std::string_view value, RunOptions& options)
{
    auto positive = [&](int& into) {
        std::optional<int> number = ParseNumber<int>(value);
        if (!number || *number <= 0)
            return false;
        into = *number;
        return true;
    };
    if (flag == "--frames")
        return positive(options.frames);
    if (flag == "--width")
        return positive(options.width);
    if (flag == "--height")
        return positive(options.height);
    if (flag == "--seed")
    {
        options.seed = ParseNumber<std::uint32_t>(value);
        return options.seed.has_value();
    }
    if (flag == "--screenshot")
        options.screenshot = value;
    else if (flag == "--data-dir")
        options.dataDir = value;
    else if (flag == "--scene")
        options.scene = value;
    return true;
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
        std::string_view value = arguments[++i];
        if (!ReadValue(flag, value, flags.options))
        {
            Log::Error("herocity: ", flag, " takes a positive whole number, not '", value, "'");
            return std::nullopt;
        }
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
           "  --help             this list\n";
}
