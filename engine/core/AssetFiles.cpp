#include "engine/core/AssetFiles.h"

#include "engine/core/Files.h"

namespace
{
std::string& Root()
{
    static std::string root = std::string(HEROCITY_SOURCE_DIR) + "/assets";
    return root;
}
} // namespace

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
