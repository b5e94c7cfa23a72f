#pragma once

#include <filesystem>
#include <string_view>

// One running game per data folder, so two windows never fight over one profile: an advisory lock
// (flock) on the folder's lock file, held while this object lives. The kernel lets go of it when
// the process ends, however it ends, so a crash never leaves the folder locked.
class DataFolderLock
{
public:
    static constexpr std::string_view FileName = "herocity.lock";

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder, or its lock file cannot be opened.
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};
