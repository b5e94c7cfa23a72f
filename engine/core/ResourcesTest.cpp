/*
 * Runs the resource loaders against real files in a temporary asset root. The fixture builds the
 * folder and points AssetFiles at it before each test, then puts the old root back and deletes the
 * folder. A table of lookups goes through LoadBytes, since it accepts every kind, and a separate
 * test covers JSON parsing. Both capture the log, because a failed load has to give no value and
 * also say why.
 */
#include "engine/core/Resources.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The files of the test's resource folder, by their path below it.
const std::pair<const char*, const char*> Stored[] = {
    {"zh.txt", "key=text"},           {"Config/CameraConfig.json", "{\"fov\": 60}"},
    {"Config/Both.txt", "from txt"},  {"Config/Both.json", "from json"},
    {"My/Textrues/8.png", "\x89PNG"}, {"Sounds/hit.ogg", "OggS"},
};

struct LookupCase
{
    const char* name;
    const char* path;
    ResourceKind kind;
    const char* content; // null: none, with a logged error
};

// "Config/Both" exists with both text endings, so its content shows which one was tried first. The
// picture asked for as text fails because only the endings of the requested kind are tried.
const LookupCase LookupCases[] = {
    {"TextWithoutItsEnding", "zh", ResourceKind::Text, "key=text"},
    {"JsonInAFolder", "Config/CameraConfig", ResourceKind::Text, "{\"fov\": 60}"},
    {"TxtBeforeJson", "Config/Both", ResourceKind::Text, "from txt"},
    {"Picture", "My/Textrues/8", ResourceKind::Picture, "\x89PNG"},
    {"AudioSecondEnding", "Sounds/hit", ResourceKind::Audio, "OggS"},
    {"PictureIsNoText", "My/Textrues/8", ResourceKind::Text, nullptr},
    {"WithItsEnding", "zh.txt", ResourceKind::Text, nullptr},
    {"Missing", "en", ResourceKind::Text, nullptr},
    {"OutOfTheFolder", "../outside", ResourceKind::Text, nullptr},
    {"DotPart", "Config/./CameraConfig", ResourceKind::Text, nullptr},
    {"Absolute", "/etc/hostname", ResourceKind::Text, nullptr},
    {"Empty", "", ResourceKind::Text, nullptr},
};
} // namespace

class ResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "resources-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        AssetFiles::SetRoot(root.string());
        for (const auto& [path, content] : Stored)
        {
            fs::path file = root / Resources::Folder / path;
            fs::create_directories(file.parent_path());
            ASSERT_TRUE(Files::WriteText(file, content));
        }
        // Lies beside the resource folder, exactly where "../outside" plus ".txt" would lead. The
        // OutOfTheFolder case therefore fails because the path is refused, not because the file is
        // absent.
        ASSERT_TRUE(Files::WriteText(root / "outside.txt", "not a resource"));
    }
    void TearDown() override
    {
        // The root outlives the fixture, so without this later tests would look in the deleted
        // folder.
        AssetFiles::SetRoot(previousRoot);
        fs::remove_all(root);
    }

    fs::path root;
    // Initialised while the fixture is constructed, which is before SetUp replaces the root;
    // reading it any later would save the temporary one.
    std::string previousRoot = AssetFiles::GetRoot();
};

class ResourceLookup : public ResourcesTest, public testing::WithParamInterface<LookupCase>
{
};

TEST_P(ResourceLookup, FindsByPathAndKindOrLogsNone)
{
    const LookupCase& lookup = GetParam();
    // Has to exist before the load, or the messages it is asked about would not be captured.
    LogCapture log;

    std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(lookup.path, lookup.kind);

    if (lookup.content)
    {
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), lookup.content);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    else
    {
        EXPECT_FALSE(bytes.has_value());
        // The message quotes the path as the caller gave it, without folder or ending, and this
        // holds for refused paths as well as missing files.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "resource '" + std::string(lookup.path) + "'"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourceLookup, testing::ValuesIn(LookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, JsonAssetsParseAndABadOneGivesNoneWithItsPosition)
{
    // The value after the colon is missing, so the file is found and read but fails in the parser,
    // past the lookup errors tested above.
    ASSERT_TRUE(Files::WriteText(root / Resources::Folder / "Config" / "Broken.json", "{\"fov\": }"));
    LogCapture log;

    std::optional<JsonValue> config = Resources::LoadJson("Config/CameraConfig");
    std::optional<JsonValue> broken = Resources::LoadJson("Config/Broken");

    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->Find("fov")->GetNumber(), 60.0);
    EXPECT_FALSE(broken.has_value());
    // The match stops before the column number, leaving the exact column the reader reports open.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Config/Broken' is not valid JSON: line 1, column"));
}
