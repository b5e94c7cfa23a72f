#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

    // The folder's entries other than the given files: a temporary left behind shows here.
    std::vector<std::string> Others(const std::vector<std::string>& expected) const
    {
        std::vector<std::string> others;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (std::find(expected.begin(), expected.end(), entry.path().filename()) == expected.end())
                others.push_back(entry.path().filename());
        return others;
    }

    fs::path folder;
};

// Child processes that replace one file with their own content until the test ends, each
// telling the test once it has written, so the reads start while both are at work.
class Writers
{
public:
    Writers(const fs::path& file, const std::vector<std::string>& contents)
    {
        int started[2];
        if (pipe(started) != 0)
            return;
        for (const std::string& content : contents)
        {
            pid_t pid = fork();
            if (pid == 0)
            {
                prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a test that stopped early
                for (bool told = false;;)
                    if (Files::Replace(file, content).empty() && !told)
                        told = write(started[1], "!", 1) == 1;
            }
            if (pid > 0)
                children.push_back(pid);
        }
        char byte;
        for (std::size_t i = 0; i < children.size(); ++i)
            running += read(started[0], &byte, 1) == 1;
        close(started[0]);
        close(started[1]);
    }
    ~Writers()
    {
        for (pid_t pid : children)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    std::size_t Running() const { return running; }

private:
    std::vector<pid_t> children;
    std::size_t running = 0;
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
    EXPECT_EQ(Others({"a.txt"}), std::vector<std::string>());
    std::optional<std::vector<std::uint8_t>> read = Files::ReadBytes(folder / "a.txt");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), bytes.size());
}

TEST_F(FilesTest, FailedWriteIsLoggedAndKeepsTheOldFile)
{
    ASSERT_TRUE(Files::WriteText(folder / "keep.txt", "old"));
    LogCapture log;
    {
        // A disk that takes one byte and no more: the write itself fails halfway.
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit oneByte = previous;
        oneByte.rlim_cur = 1;
        sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &oneByte), 0);
        EXPECT_FALSE(Files::WriteText(folder / "keep.txt", "new"));
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, handler);
    }
    EXPECT_FALSE(Files::WriteText(folder / "no-such-folder" / "x.txt", "new"));

    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keep.txt"));
    EXPECT_EQ(Files::ReadText(folder / "keep.txt").value_or("none"), "old");
    EXPECT_EQ(Others({"keep.txt"}), std::vector<std::string>()) << "the failed temporary is removed";
}

// Two games saving one profile: each read sees one whole save or the other, never an empty or a
// torn file, however the two processes' writes interleave.
TEST_F(FilesTest, TwoWritersInALoopNeverLeaveAnEmptyOrTornFile)
{
    const fs::path file = folder / "store.json";
    const std::vector<std::string> contents = {std::string(6000, 'a'), std::string(5000, 'b')};
    ASSERT_TRUE(Files::WriteText(file, contents[0]));
    Writers writers(file, contents);
    ASSERT_EQ(writers.Running(), contents.size());

    int bad = 0;
    for (int i = 0; i < 5000; ++i)
    {
        std::string read = Files::ReadText(file).value_or("missing");
        bad += read != contents[0] && read != contents[1];
    }

    EXPECT_EQ(bad, 0) << "of 5000 reads";
}
