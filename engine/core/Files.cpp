/*
 * Reads files whole and replaces them through a temporary file in the same folder. Both write
 * methods end in Replace, which writes, syncs and closes the temporary before renaming it over the
 * target, then syncs the folder; that order is what keeps half-written content from showing under
 * the real name. Failures travel up as text and become a log line in WriteText.
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of zero also ends the loop, as retrying a write that makes no progress could
        // spin forever.
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
} // namespace

std::optional<std::string> Files::ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // Tests the file's stream, not the text's: inserting an empty buffer sets the fail bit on the
    // output stream, and an empty file must still come back as empty text.
    if (file.bad())
        return std::nullopt;
    return text.str();
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::filesystem::path& path)
{
    std::optional<std::string> text = ReadText(path);
    if (!text)
        return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

namespace
{
// Every temporary of a file is named this and six letters.
std::string TemporaryPrefix(const std::filesystem::path& path)
{
    return path.filename().string() + ".tmp-";
}
} // namespace

std::string Files::Replace(const std::filesystem::path& path, std::string_view bytes)
{
    // A name of its own for every write: two writers of one file (two processes, or a tool beside
    // the game) would otherwise rename each other's half-written bytes over the file.
    std::string temporary = (path.parent_path() / (TemporaryPrefix(path) + "XXXXXX")).string();
    // Fills in the six letters inside the string itself, so from here on temporary holds the real
    // name that rename and unlink need.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    // mkostemp creates the file readable by its owner only, so the mode is widened before the
    // rename publishes it.
    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno.
    std::string failure = written ? std::string() : std::strerror(errno);
    // Close comes first in the expression so the descriptor is released even after a failed write.
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        if (failure.empty())
            failure = std::strerror(errno);
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename is durable only once the folder's entry is on disk too.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    // Only a warning: the new content is already in place under its name, so the caller is still
    // told the write succeeded.
    if (!SyncFolder(folder))
        Log::Warning("Files: wrote '", path.string(),
                     "' but could not sync its folder: ", std::strerror(errno));
    return {};
}

bool Files::WriteText(const std::filesystem::path& path, std::string_view text)
{
    std::string failure = Replace(path, text);
    if (failure.empty())
        return true;
    Log::Error("Files: cannot write '", path.string(), "': ", failure, "; the old file is unchanged");
    return false;
}

bool Files::WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    return WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Files::RemoveLeftovers(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error))
    {
        std::string name = entry.path().filename().string();
        // For "a.txt" the prefix has 10 characters, so only 16-character names starting with it
        // are removed.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            std::filesystem::remove(entry.path(), error);
    }
}
