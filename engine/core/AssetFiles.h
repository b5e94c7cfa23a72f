#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the game's content lives: the one place that decides where assets/ is. A run starts from the
// folder $HEROCITY_ASSETS names, else the installed assets beside the program
// (<program's folder>/../share/herocity/assets), else the source tree's, so an installed program
// runs from anywhere and a build runs from its tree. Every loader of content asks here, so a test or
// a tool that points the root elsewhere moves scenes, templates, configurations and resources
// together (and sets it back after: a runner's static reset leaves the root alone, so a test may
// point it before making its runner).
class AssetFiles
{
public:
    static const std::string& GetRoot();
    static void SetRoot(std::string root);
    // The full path of a file or folder below the root ("config/Layers.json").
    static std::string PathOf(std::string_view relativePath);
    // The text of a file below the root ("scenes/Menu.json"); none when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relativePath);

    static constexpr const char* EnvironmentVariable = "HEROCITY_ASSETS";
    // The start root from its three places, in order; a named folder that is not there is logged and
    // passed over. environment may be null (the variable is not set).
    static std::string FindRoot(const char* environment, const std::filesystem::path& programFolder,
                                const std::filesystem::path& sourceTree);
};
