#include "engine/core/AssetFiles.h"

#include <fstream>
#include <sstream>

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

std::optional<std::string> AssetFiles::ReadText(std::string_view relativePath)
{
    std::ifstream file(Root() + "/" + std::string(relativePath), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return text.str();
}
