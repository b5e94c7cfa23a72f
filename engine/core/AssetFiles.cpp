/*
 * Settles the asset root once, on first use, and builds the other paths from it. FindRoot does the
 * choosing from its arguments alone, so it can be run without touching the stored root, while Root
 * keeps the result that SetRoot may replace.
 */
#include "engine/core/AssetFiles.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace
{
// Where an installed program's content lies, from the program's own folder (bin/).
constexpr const char* InstalledAssets = "../share/herocity/assets";

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    // The link names the running executable, so the answer does not depend on the working
    // directory. On failure the path is empty, and FindRoot then skips the installed place.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string& Root()
{
    // Evaluated on the first call only; a later change of the environment variable is not seen.
    static std::string root =
        AssetFiles::FindRoot(std::getenv(AssetFiles::EnvironmentVariable), ProgramFolder(),
                             std::filesystem::path(HEROCITY_SOURCE_DIR));
    return root;
}
} // namespace

std::string AssetFiles::FindRoot(const char* environment, const std::filesystem::path& programFolder,
                                 const std::filesystem::path& sourceTree)
{
    if (environment && *environment)
    {
        if (IsFolder(environment))
            return environment;
        Log::Error("AssetFiles: ", EnvironmentVariable, " names ", environment,
                   ", which is not a folder; looking beside the program");
    }
    // Normalising removes the "..": /opt/x/bin gives /opt/x/share/herocity/assets.
    if (!programFolder.empty())
        if (const std::filesystem::path installed = (programFolder / InstalledAssets).lexically_normal();
            IsFolder(installed))
            return installed.string();
    // The last place is returned without a check that it exists.
    return (sourceTree / "assets").string();
}

const std::string& AssetFiles::GetRoot()
{
    return Root();
}

void AssetFiles::SetRoot(std::string root)
{
    Root() = std::move(root);
}

std::string AssetFiles::PathOf(std::string_view relativePath)
{
    return Root() + "/" + std::string(relativePath);
}

std::optional<std::string> AssetFiles::ReadText(std::string_view relativePath)
{
    return Files::ReadText(PathOf(relativePath));
}
