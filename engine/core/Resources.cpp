/*
 * Turns a resource path and a kind into a file below the resource folder, then reads it as text,
 * JSON or bytes. The loaders go through LocateOrLog, which adds the error line to the silent
 * Locate; LoadJson builds on LoadText. Each stage that fails logs its own error and gives nullopt,
 * so a caller gets one message for a failed load and needs no logging of its own.
 */
#include "engine/core/Resources.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <span>

namespace
{
std::span<const std::string_view> EndingsOf(ResourceKind kind)
{
    // The arrays are static because the returned span only points at them and is used after this
    // function has returned.
    static constexpr std::string_view Text[] = {".txt", ".json"};
    static constexpr std::string_view Picture[] = {".png"};
    static constexpr std::string_view Audio[] = {".wav", ".ogg"};
    switch (kind)
    {
    case ResourceKind::Text:
        return Text;
    case ResourceKind::Picture:
        return Picture;
    case ResourceKind::Audio:
        return Audio;
    }
    // Reached only by a value outside the enumerators; with no endings to try, Locate finds
    // nothing.
    return {};
}

// A resource path stays inside the resource folder: no empty, "." or ".." part, no leading slash.
bool StaysInside(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts
    // at 2, the size, and sees an empty part. For "a" the next start is 2, past the size of 1, and
    // the loop ends.
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

const char* KindName(ResourceKind kind)
{
    switch (kind)
    {
    case ResourceKind::Text:
        return "text";
    case ResourceKind::Picture:
        return "picture";
    case ResourceKind::Audio:
        return "audio";
    }
    return "resource";
}

std::optional<std::string> LocateOrLog(std::string_view path, ResourceKind kind)
{
    std::optional<std::string> file = Resources::Locate(path, kind);
    if (!file)
        Log::Error("Resources: no ", KindName(kind), " resource '", path, "' in ",
                   AssetFiles::PathOf(Resources::Folder));
    return file;
}
} // namespace

std::optional<std::string> Resources::Locate(std::string_view path, ResourceKind kind)
{
    if (!StaysInside(path))
        return std::nullopt;
    std::string base = AssetFiles::PathOf(std::string(Folder) + "/" + std::string(path));
    for (std::string_view ending : EndingsOf(kind))
    {
        // The ending is always appended, so "zh.txt" is tried as "zh.txt.txt" and "zh.txt.json".
        // The first regular file wins, which makes the order in EndingsOf a priority.
        std::string file = base + std::string(ending);
        std::error_code error;
        // With the error_code overload a failed file query counts as no match instead of throwing;
        // a directory of that name is passed over too.
        if (std::filesystem::is_regular_file(file, error))
            return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    std::optional<std::string> file = LocateOrLog(path, ResourceKind::Text);
    if (!file)
        return std::nullopt;
    std::optional<std::string> text = Files::ReadText(*file);
    if (!text)
        Log::Error("Resources: cannot read '", *file, "'");
    return text;
}

std::optional<JsonValue> Resources::LoadJson(std::string_view path)
{
    std::optional<std::string> text = LoadText(path);
    if (!text)
        return std::nullopt;
    JsonReadResult read = JsonReader::Read(*text);
    if (!read.IsOk())
    {
        Log::Error("Resources: '", path, "' is not valid JSON: ", read.error->ToString());
        return std::nullopt;
    }
    // The move is spelled out because a member of a local is not moved from implicitly on return.
    return std::move(read.value);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path, ResourceKind kind)
{
    std::optional<std::string> file = LocateOrLog(path, kind);
    if (!file)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(*file);
    if (!bytes)
        Log::Error("Resources: cannot read '", *file, "'");
    return bytes;
}
