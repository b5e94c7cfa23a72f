/*
 * Opens the folder's lock file, creating it if missing, and tries to lock it without waiting.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    std::filesystem::path file = folder / FileName;
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB makes a taken lock fail at once.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        fd = -1;
    }
}

DataFolderLock::~DataFolderLock()
{
    if (fd >= 0)
        ::close(fd); // closing the last descriptor releases the lock
}
