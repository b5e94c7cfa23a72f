#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the game's content lives: assets/ in the source tree unless set otherwise.
class AssetFiles
{
public:
    static const std::string& GetRoot();
    static void SetRoot(std::string root);
    // The text of a file below the root ("scenes/Menu.json"); none when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relativePath);
};
