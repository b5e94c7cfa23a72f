#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole files in the data folders: read at once, written at once. A write never leaves half a file:
// the bytes go to a temporary file of their own beside it ("<file>.tmp-" and six letters), are synced
// and renamed over the old file, then the folder is synced, so a crash leaves the old content or the
// new, never a mix, and two writers of one file never rename each other's half-written bytes.
class Files
{
public:
    // The whole file; none when it is missing or cannot be read, which callers decide how to report.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    // Creates or replaces the file. False, and a logged error naming the path, when it cannot be
    // written; the old file is then unchanged. The folder must exist.
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

    // The write itself, for callers with their own message: why it failed, empty when it did not.
    static std::string Replace(const std::filesystem::path& path, std::string_view bytes);
    // Removes the temporaries that writes of this file cut short by a crash left beside it. Only for
    // a caller that knows no other process is writing the file now.
    static void RemoveLeftovers(const std::filesystem::path& path);
};
