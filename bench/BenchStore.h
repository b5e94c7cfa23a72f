#pragma once

#include "engine/storage/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// The game's shared store, in a folder of its own for each benchmark case, removed when the case ends.
class BenchStore
{
public:
    explicit BenchStore(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
        KeyValueStore::OpenShared(path);
    }
    ~BenchStore() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};
