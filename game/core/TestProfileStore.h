#pragma once

#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

// For tests: makes the game's shared store a fresh one in a folder of its own, removed afterwards,
// so no test reads another's values or the developer's own save. A HeadlessRunner closes the
// shared store as it starts and ends: open this after the runner, or Restart it then.
class TestProfileStore
{
public:
    explicit TestProfileStore(std::string_view name)
        : folder(std::filesystem::temp_directory_path() /
                 ("herocity-" + std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder);
        KeyValueStore::OpenShared(folder);
    }
    ~TestProfileStore()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TestProfileStore(const TestProfileStore&) = delete;
    TestProfileStore& operator=(const TestProfileStore&) = delete;

    KeyValueStore& Live() { return KeyValueStore::Shared(); }
    // What a restarted game would read: the file as the last save left it.
    std::unique_ptr<KeyValueStore> OnDisk() const
    {
        return std::make_unique<KeyValueStore>(folder / KeyValueStore::FileName);
    }
    // Opens the file again as the shared store, as the next run of the game would.
    void Restart() { KeyValueStore::OpenShared(folder); }

private:
    std::filesystem::path folder;
};
