#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

class FilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(FilesTest, MissingFileIsNoneWhileAnEmptyOneIsEmptyText)
{
    EXPECT_FALSE(Files::ReadText(folder / "absent.txt").has_value());

    ASSERT_TRUE(Files::WriteText(folder / "empty.txt", ""));
    std::optional<std::string> empty = Files::ReadText(folder / "empty.txt");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
}

TEST_F(FilesTest, WriteCreatesThenReplacesWholeAndLeavesNoTemporary)
{
    const std::string bytes("line\r\n\0\xFF\xEF\xBC\x9A", 10); // a NUL, a stray byte and U+FF1A
    ASSERT_TRUE(Files::WriteText(folder / "a.txt", "a much longer first content than the second"));
    ASSERT_TRUE(Files::WriteText(folder / "a.txt", bytes));

    EXPECT_EQ(Files::ReadText(folder / "a.txt").value_or("none"), bytes);
    EXPECT_FALSE(fs::exists(folder / "a.txt.tmp"));
    std::optional<std::vector<std::uint8_t>> read = Files::ReadBytes(folder / "a.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), bytes.size());
}

TEST_F(FilesTest, FailedWriteIsLoggedAndKeepsTheOldFile)
{
    ASSERT_TRUE(Files::WriteText(folder / "keep.txt", "old"));
    fs::create_directory(folder / "keep.txt.tmp"); // the temporary cannot be opened as a file
    LogCapture log;

    EXPECT_FALSE(Files::WriteText(folder / "keep.txt", "new"));
    EXPECT_FALSE(Files::WriteText(folder / "no-such-folder" / "x.txt", "new"));

    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keep.txt"));
    EXPECT_EQ(Files::ReadText(folder / "keep.txt").value_or("none"), "old");
}
