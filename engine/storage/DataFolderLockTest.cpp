/*
 * Plays two games on one temporary data folder, the test itself and a forked child, and checks who
 * may save, when the lock is freed and which leftover files are removed. The child reports through
 * its exit status, where 0 means that its checks passed. TearDown closes the shared store before
 * it deletes the folder.
 */
#include "engine/storage/DataFolderLock.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

class DataFolderLockTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "datalock-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself, so pattern then holds the real name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        StaticReset::RunAll(); // closes the shared store, and with it the lock
        fs::remove_all(folder);
    }

    // Runs a check in a second process, as a second game would be: its exit status is the answer.
    static int InAnotherProcess(const std::function<int()>& check)
    {
        pid_t child = fork();
        if (child == 0)
            _exit(check());
        int status = 0;
        // An exit status is 0 to 255, so -1 cannot be mistaken for an answer when the child failed
        // to start or crashed.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    fs::path folder;
};

TEST_F(DataFolderLockTest, ASecondGameReadsTheFolderButSavesNothing)
{
    KeyValueStore::OpenSharedForGame(folder);
    KeyValueStore::Shared().SetInt("coins", 5);
    ASSERT_TRUE(KeyValueStore::Shared().Save());

    // Each failed expectation of the second game sets one bit of its exit status.
    int second = InAnotherProcess([this] {
        LogCapture log;
        // The child inherits a copy of the first game's lock descriptor; this call closes the
        // copy, yet the parent's own keeps the lock, so the new attempt is refused.
        KeyValueStore::OpenSharedForGame(folder);
        KeyValueStore& store = KeyValueStore::Shared();
        store.SetInt("coins", 99);
        int failures = 0;
        failures |= DataFolderLock(folder).IsHeld() ? 1 : 0;
        failures |= store.Save() ? 2 : 0;
        // One error only: the refused save adds none of its own.
        failures |= log.Count(LogLevel::Error) == 1 ? 0 : 4;
        failures |= log.Contains(LogLevel::Error, "another game is running on the data folder") ? 0 : 8;
        return failures;
    });

    EXPECT_EQ(second, 0);
    EXPECT_EQ(KeyValueStore(folder / KeyValueStore::FileName).GetInt("coins"), 5) << "the first game's save";
}

TEST_F(DataFolderLockTest, TheLockGoesWithTheGameThatHeldIt)
{
    KeyValueStore::OpenSharedForGame(folder);
    ASSERT_EQ(InAnotherProcess([this] { return DataFolderLock(folder).IsHeld() ? 1 : 0; }), 0);

    StaticReset::RunAll();

    // The answer is turned round here: 0 now means that the lock was obtained.
    EXPECT_EQ(InAnotherProcess([this] { return DataFolderLock(folder).IsHeld() ? 0 : 1; }), 0);
}

TEST_F(DataFolderLockTest, TheGameClearsTheTemporariesOfSavesCutShort)
{
    ASSERT_TRUE(Files::WriteText(folder / "store.json.tmp-a1B2c3", "half a save"));
    ASSERT_TRUE(Files::WriteText(folder / "notes.txt.tmp-a1B2c3", "another file's"));

    KeyValueStore::OpenSharedForGame(folder);

    EXPECT_FALSE(fs::exists(folder / "store.json.tmp-a1B2c3"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt.tmp-a1B2c3"));
}
