#pragma once

#include "engine/app/RunOptions.h"

#include <optional>
#include <span>
#include <string_view>

// The game's command line, read into the options of one run:
//   herocity --scene Start --frames 120 --screenshot shot.png
// A malformed flag is logged and makes Parse return nothing; the caller prints the usage and exits.
struct LaunchFlags
{
    RunOptions options;
    bool help = false;

    // Without the program's name (argv + 1).
    static std::optional<LaunchFlags> Parse(std::span<const char* const> arguments);
    // One line per flag, as the README lists them.
    static const char* Usage();
};
