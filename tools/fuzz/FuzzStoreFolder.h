#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

// A per-process folder for a fuzz target's store, in memory-backed storage where there is some: every
// load writes its defaults back, and a disk would make the save the whole cost of an input.
inline std::filesystem::path FuzzStoreFolder(const std::string& target)
{
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    return base / ("herocity-" + target + "-" + std::to_string(::getpid()));
}
