#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the game's content lives: the one place that decides where assets/ is (the source tree's
// unless set otherwise). Every loader of content asks here, so a test or a tool that points the root
// elsewhere moves scenes, templates, configurations and resources together (and sets it back after:
// a runner's static reset leaves the root alone, so a test may point it before making its runner).
class AssetFiles
{
public:
    static const std::string& GetRoot();
    static void SetRoot(std::string root);
    // The full path of a file or folder below the root ("config/Layers.json").
    static std::string PathOf(std::string_view relativePath);
    // The text of a file below the root ("scenes/Menu.json"); none when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relativePath);
};
