/*
 * Runs FindRoot against real folders in a temporary tree, one table row per test. SetUp builds the
 * places that the row asks for, the test passes them in as arguments, and the chosen path and the
 * number of logged errors are compared with the row. The process's own environment and stored root
 * are left alone.
 */
#include "engine/core/AssetFiles.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

enum class Place
{
    Environment,
    Installed,
    SourceTree
};

struct RootCase
{
    const char* name;
    const char* environment; // relative to the test's folder; null: the variable is not set
    bool installed;          // the installed assets are there beside the program
    Place expected;
    bool logsError;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const RootCase& rootCase, std::ostream* out)
{
    *out << rootCase.name;
}

// Each row lets one place win over those after it. SetUp never creates "missing", which makes the
// second row fall through to the installed assets with one error, whereas the empty variable of
// the third falls through without any.
const RootCase RootCases[] = {
    {"TheVariableComesFirst", "chosen", true, Place::Environment, false},
    {"AVariableNamingNoFolderIsPassedOver", "missing", true, Place::Installed, true},
    {"AnEmptyVariableIsNotSet", "", true, Place::Installed, false},
    {"TheInstalledAssetsComeBeforeTheSourceTree", nullptr, true, Place::Installed, false},
    {"TheSourceTreeIsLast", nullptr, false, Place::SourceTree, false},
};
} // namespace

// A folder of its own per process: the program's bin/, its share/herocity/assets, a source tree and a
// folder the variable may name.
class AssetFilesRoot : public testing::TestWithParam<RootCase>
{
protected:
    void SetUp() override
    {
        fs::create_directories(folder / "prefix" / "bin");
        fs::create_directories(folder / "source" / "assets");
        fs::create_directories(folder / "chosen");
        // The installed folder is the only one that varies by row; without it the search has to
        // reach the source tree.
        if (GetParam().installed)
            fs::create_directories(folder / "prefix" / "share" / "herocity" / "assets");
    }
    void TearDown() override { fs::remove_all(folder); }

    // The process id keeps test processes that run at once apart. Cases within one process share
    // the path, so TearDown must remove it or an installed folder would leak into the next case.
    const fs::path folder = fs::temp_directory_path() / ("AssetFilesTest-" + std::to_string(getpid()));
};

TEST_P(AssetFilesRoot, ComesFromTheFirstPlaceThatHasIt)
{
    const RootCase& test = GetParam();
    const std::string environment = test.environment ? (folder / test.environment).string() : std::string();
    // Keeps null, empty and set apart, since FindRoot treats them differently. The pointer leads
    // into environment, which therefore has to live until the call is over.
    const char* variable = test.environment ? (*test.environment ? environment.c_str() : "") : nullptr;
    // Created before the call, so that it catches what FindRoot logs.
    LogCapture log;

    const fs::path root = AssetFiles::FindRoot(variable, folder / "prefix" / "bin", folder / "source");

    const fs::path expected = test.expected == Place::Environment ? folder / "chosen"
                              : test.expected == Place::Installed
                                  ? folder / "prefix" / "share" / "herocity" / "assets"
                                  : folder / "source" / "assets";
    EXPECT_EQ(root, expected);
    EXPECT_EQ(log.Count(LogLevel::Error), test.logsError ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Places, AssetFilesRoot, testing::ValuesIn(RootCases),
                         [](const auto& info) { return std::string(info.param.name); });
