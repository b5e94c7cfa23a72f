#pragma once

#include "engine/core/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a resource path may name; each kind has the file endings it is looked up with, in order.
enum class ResourceKind
{
    Text,    // .txt, .json: the text tables ("zh", "en"), configurations ("Config/<Type>"), layouts
    Picture, // .png: "My/Textrues/" + age
    Audio,   // .wav, .ogg
};

// The game's resources by path, as the game names them ("zh", "Config/CameraConfig"): files below
// assets/resources, the path written without its file ending. A missing resource gives none and a
// log line naming the path; a path that would leave the folder ("../", absolute) is refused the same.
class Resources
{
public:
    static constexpr std::string_view Folder = "resources";

    // The file a path names, or none; nothing is logged (for callers that try several names).
    static std::optional<std::string> Locate(std::string_view path, ResourceKind kind);

    static std::optional<std::string> LoadText(std::string_view path);
    // A JSON data asset; a document that is not JSON is logged with its position and gives none.
    static std::optional<JsonValue> LoadJson(std::string_view path);
    // The file's bytes as stored (a PNG, a WAV), for the picture and audio decoders.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path, ResourceKind kind);
};
