/*
 * Exercises the store on real files, each test in its own temporary folder, and judges the disk by
 * opening a second KeyValueStore on the same path: the first object shows what is in memory, the
 * second what a save wrote. Where a LogCapture is built decides which messages a test counts.
 * Small helpers read and write raw bytes without going through the store, to plant damaged files
 * and compare the copies set aside. The last test forks a child and kills it while it saves, so
 * the suite needs POSIX calls.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps the bytes exact for comparison. A missing file gives the same empty string as
// an empty one, so callers must first establish that the file exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement, before a store opens the path. A failed write is not reported.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The directory iterator gives no fixed order, so callers may not assume that the first copy is
// the oldest.
std::vector<fs::path> SetAsideCopies(const fs::path& folder)
{
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            copies.push_back(entry.path());
    return copies;
}
} // namespace

class KeyValueStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Only the path is formed here; each test starts with no store file.
        file = folder / KeyValueStore::FileName;
    }

    void TearDown() override
    {
        StaticReset::RunAll(); // closes the shared store and forgets the data folder
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path file;
};

TEST_F(KeyValueStoreTest, ValuesOfEveryKindSurviveAReopen)
{
    // The length is given because a plain literal would end at the embedded NUL. The 22 bytes are
    // 21 written characters and the literal's own closing NUL, so a NUL in last place must survive
    // too.
    const std::string awkward("zh \xE4\xB8\xAD \"q\" \\ \a\b\0\x1f end", 22);
    {
        KeyValueStore store(file);
        store.SetString("lang", awkward);
        store.SetInt("Current_Level", std::numeric_limits<std::int32_t>::min());
        store.SetInt("budan3", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("volume", 0.7f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("huge", -std::numeric_limits<float>::max());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("", "empty key");
        ASSERT_TRUE(store.Save());
    }
    // Built after the first store has saved and closed, so the zero entries expected below speak
    // for the reopening alone.
    LogCapture log;
    KeyValueStore store(file);

    EXPECT_EQ(store.GetString("lang"), awkward);
    EXPECT_EQ(store.GetInt("Current_Level"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("budan3"), std::numeric_limits<std::int32_t>::max());
    // Floats are compared exactly, so the file's text must carry enough digits to give back the
    // same value, down to the smallest denormal.
    EXPECT_EQ(store.GetFloat("volume"), 0.7f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("huge"), -std::numeric_limits<float>::max());
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(log.Entries().size(), 0u);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), KeyValueStore::FileName) << "a save leaves no temporary";
}

TEST_F(KeyValueStoreTest, KindsAreKeptApart)
{
    KeyValueStore store(file);
    store.SetString("a", "12");
    store.SetInt("b", 3);

    EXPECT_EQ(store.GetInt("a", -1), -1); // text that looks like a number is still text
    // The stored 3 is not converted to 3.0. A fallback differing from both 3 and 0 shows which
    // value came back.
    EXPECT_EQ(store.GetFloat("b", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("b", "none"), "none");

    store.SetFloat("a", 2.5f); // a set of another kind replaces the value
    EXPECT_EQ(store.GetString("a", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("a"), 2.5f);
}

TEST_F(KeyValueStoreTest, DeletesReachTheFileOnlyAtSave)
{
    {
        KeyValueStore store(file);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.Save();
        store.DeleteKey("drop");
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
        // The temporary store reads the file as the first save left it, so the key deleted in
        // memory is still there.
        EXPECT_TRUE(KeyValueStore(file).HasKey("drop"));
        store.Save();
    }
    KeyValueStore store(file);
    EXPECT_TRUE(store.HasKey("keep"));
    EXPECT_FALSE(store.HasKey("drop"));

    store.DeleteAll();
    store.Save();
    EXPECT_FALSE(KeyValueStore(file).HasKey("keep"));
}

TEST_F(KeyValueStoreTest, BatchWritesOnceWhenTheOutermostScopeEnds)
{
    KeyValueStore store(file);
    {
        StoreBatch outer(store);
        store.SetInt("coins", 5);
        // Inside a batch true means only that the request was accepted; the file does not exist
        // until the outer scope closes.
        EXPECT_TRUE(store.Save());
        {
            StoreBatch inner(store);
            store.SetInt("gems", 2);
            store.Save();
        }
        EXPECT_FALSE(fs::exists(file)) << "an inner scope or a save inside a batch wrote the file";
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 5);
    EXPECT_EQ(reopened.GetInt("gems"), 2);

    // With the file gone, its absence after the next batch proves that values set without a Save
    // cause no write.
    fs::remove(file);
    {
        StoreBatch idle(store); // no save asked for: nothing written
        store.SetInt("coins", 6);
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(KeyValueStoreTest, DeferredSavesStayOwedUntilAWriteMakesThemGood)
{
    KeyValueStore store(file);
    EXPECT_TRUE(store.SaveOwed()) << "nothing owed: nothing to write";
    EXPECT_FALSE(fs::exists(file));
    {
        StoreDeferral deferral(store);
        store.SetInt("coins", 5);
        EXPECT_TRUE(store.Save());
        {
            // Destroyed before the deferral around it, so the batch's closing save arrives while
            // saves are still held back and becomes owed.
            StoreBatch batch(store); // its end asks for the save the deferral holds back
            store.SetInt("gems", 2);
            store.Save();
        }
    }
    EXPECT_FALSE(fs::exists(file)) << "a save inside a deferral wrote the file";
    EXPECT_TRUE(store.HasOwedSave());

    EXPECT_TRUE(store.SaveOwed());
    EXPECT_FALSE(store.HasOwedSave());
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 5);
    EXPECT_EQ(reopened.GetInt("gems"), 2);

    {
        StoreDeferral deferral(store);
        store.SetInt("coins", 6);
        store.Save();
    }
    // This is a plain Save outside any scope, not SaveOwed, yet it must clear the debt as well,
    // since it writes every value.
    store.Save(); // any write carries the held-back values
    EXPECT_FALSE(store.HasOwedSave());
    EXPECT_EQ(KeyValueStore(file).GetInt("coins"), 6);

    {
        // Locals are destroyed in reverse order: the deferral ends first and the batch then writes
        // with nothing holding it back. Swapping these two lines would give the earlier case,
        // where the save stays owed.
        StoreBatch outer(store); // a deferral inside a batch keeps the batch's own save
        StoreDeferral deferral(store);
        store.SetInt("coins", 7);
        store.Save();
    }
    EXPECT_FALSE(store.HasOwedSave());
    EXPECT_EQ(KeyValueStore(file).GetInt("coins"), 7);
}

TEST_F(KeyValueStoreTest, AFailedWriteKeepsTheSaveOwed)
{
    // The folder is never created, so every write to this path fails without any need to change
    // permissions.
    KeyValueStore store(folder / "missing-folder" / "store.json");
    {
        StoreDeferral deferral(store);
        store.SetInt("coins", 9);
        store.Save();
    }
    LogCapture log;

    // The debt may be cleared only after a successful write; clearing it before the attempt would
    // lose the retry checked below.
    EXPECT_FALSE(store.SaveOwed());

    EXPECT_TRUE(store.HasOwedSave()) << "the next frame's end must try again";
    EXPECT_EQ(store.GetInt("coins"), 9);
}

TEST_F(KeyValueStoreTest, FailedSaveIsLoggedAndKeepsValues)
{
    KeyValueStore store(folder / "missing-folder" / "store.json");
    store.SetInt("coins", 9);
    LogCapture log;

    EXPECT_FALSE(store.Save());

    EXPECT_TRUE(log.Contains(LogLevel::Error, "KeyValueStore: cannot save"));
    EXPECT_EQ(store.GetInt("coins"), 9);
}

struct UnreadableCase
{
    const char* name;
    // The table fills this from plain literals, so a case containing a NUL byte would be cut short
    // there unless its length were given.
    std::string text;
    const char* reason; // a fragment of the logged error
};

// The cases go from the outside in: text that does not parse, then a missing or wrongly typed
// "entries", then single bad entries. The range cases sit just past the limits: 2147483648 is one
// more than the largest 32-bit integer, and 1e39 exceeds the largest float, about 3.4e38.
const UnreadableCase UnreadableCases[] = {
    {"Empty", "", "not JSON"},
    {"Truncated", "{\"entries\":{\"lang\":{\"string\":\"z", "not JSON"},
    {"NotJson", "PK\x03\x04 zip bytes", "not JSON"},
    {"NoEntries", "{\"values\":{}}", "no \"entries\""},
    {"EntriesNotObject", "{\"entries\":[]}", "no \"entries\""},
    {"UnknownKind", "{\"entries\":{\"a\":{\"long\":1}}}", "bad long value"},
    {"TwoKinds", "{\"entries\":{\"a\":{\"int\":1,\"float\":1}}}", "not one kind"},
    {"IntWithFraction", "{\"entries\":{\"a\":{\"int\":1.5}}}", "bad int value"},
    {"IntOutOfRange", "{\"entries\":{\"a\":{\"int\":2147483648}}}", "bad int value"},
    {"FloatOutOfRange", "{\"entries\":{\"a\":{\"float\":1e39}}}", "bad float value"},
    {"StringAsNumber", "{\"entries\":{\"a\":{\"string\":5}}}", "bad string value"},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeyValueStoreUnreadable : public KeyValueStoreTest, public testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(KeyValueStoreUnreadable, IsSetAsideAndNeverOverwritten)
{
    WriteFile(file, GetParam().text);
    LogCapture log;

    KeyValueStore store(file);

    EXPECT_FALSE(store.HasKey("ok"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is unreadable: ")) << log.Entries().size();
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason));
    std::vector<fs::path> copies = SetAsideCopies(folder);
    // Must stop the test on failure, because copies[0] is read below.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(log.Contains(copies[0].string()));

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    // Checked after a successful save, so it shows that the new file did not replace or alter the
    // damaged bytes.
    EXPECT_EQ(ReadFile(copies[0]), GetParam().text);
    EXPECT_EQ(KeyValueStore(file).GetInt("fresh"), 1);
}

// Each name becomes part of a test's name, so it must be unique in the table and use only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreUnreadable, testing::ValuesIn(UnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, TwoBadFilesInOneSecondKeepBothCopies)
{
    LogCapture log;
    WriteFile(file, "first");
    KeyValueStore first(file);
    // The first store has moved the bad file away, so this creates a new one under the same name.
    // The second copy must then find a free name even if the timestamp is the same.
    WriteFile(file, "second");
    KeyValueStore second(file);

    std::vector<fs::path> copies = SetAsideCopies(folder);
    ASSERT_EQ(copies.size(), 2u);
    // Contents are compared with each other, not with "first" and "second", because the listing
    // order is unspecified.
    EXPECT_NE(ReadFile(copies[0]), ReadFile(copies[1]));
}

TEST_F(KeyValueStoreTest, SharedStoreLivesInTheGivenFolder)
{
    KeyValueStore::OpenShared(folder / "data");
    KeyValueStore::Shared().SetString("lang", "en");
    {
        StoreBatch batch;
        KeyValueStore::Shared().Save();
    }
    EXPECT_EQ(KeyValueStore(folder / "data" / "store.json").GetString("lang"), "en");
}

TEST_F(KeyValueStoreTest, SharedStoreFollowsTheDataFolderAndReopensAfterAReset)
{
    // Must come before the first call to Shared(), which settles the folder when it opens the
    // store.
    Application::SetPersistentDataPath((folder / "player").string());
    KeyValueStore::Shared().SetInt("Current_Level", 3);
    ASSERT_TRUE(KeyValueStore::Shared().Save());
    ASSERT_TRUE(fs::exists(folder / "player" / KeyValueStore::FileName)) << "the folder --data-dir names";

    StaticReset::RunAll();
    Application::SetPersistentDataPath((folder / "other").string());

    EXPECT_FALSE(KeyValueStore::Shared().HasKey("Current_Level")) << "a reset store reopens where told";
    EXPECT_EQ(KeyValueStore(folder / "player" / KeyValueStore::FileName).GetInt("Current_Level"), 3);
}

// A child process sets and saves in a loop and reports each save that returned; it is killed at
// random moments. Every time, the file must read back whole, holding a counter at least as new as
// the last save reported.
TEST_F(KeyValueStoreTest, KilledWhileSavingLeavesTheLastReturnedSave)
{
    constexpr int Kills = 12;
    const std::string padding(20000, 'x'); // big enough that a torn write would show
    // The fixed seed repeats the same sequence of delays on every run, though where each kill
    // lands still depends on timing.
    std::mt19937 random(11);
    std::int32_t lastSeen = 0;
    for (int kill = 0; kill < Kills; ++kill)
    {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(report[0]);
            // Opened on the file the previous round left, so the counter carries on from there
            // instead of restarting.
            KeyValueStore store(file);
            std::int32_t counter = store.GetInt("counter");
            while (true)
            {
                ++counter;
                store.SetInt("counter", counter);
                store.SetString("padding", padding + std::to_string(counter));
                // The counter is reported only after Save returns true, so a number in the pipe
                // stands for a finished save. _exit ends the child without running the test
                // program's exit handlers.
                if (store.Save() && write(report[1], &counter, sizeof counter) != sizeof counter)
                    _exit(1);
            }
        }
        // The parent must drop its own write end, or the draining loop below would never see the
        // end of the pipe.
        close(report[1]);
        // The kill lands at a random moment after the child's first finished save, however slow
        // the disk or busy the machine.
        std::int32_t returned = lastSeen;
        std::int32_t value = 0;
        if (read(report[0], &value, sizeof value) == sizeof value)
            returned = value;
        // Waits up to about 25 ms. The kill is qualified with :: because the loop counter hides
        // the function's name.
        usleep(random() % 25000);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Drains reports sent before the kill but not yet read; the last one is the newest save
        // known to have returned.
        while (read(report[0], &value, sizeof value) == sizeof value)
            returned = value;
        close(report[0]);

        LogCapture log;
        KeyValueStore store(file);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "kill " << kill;
        std::int32_t counter = store.GetInt("counter"); // 0 while no save has finished
        // The file may be one ahead: if the child dies after saving 41 but before reporting it,
        // returned is 40 and counter is 41.
        EXPECT_GE(counter, returned) << "kill " << kill;
        if (counter > 0)
        {
            EXPECT_TRUE(store.GetString("padding") == padding + std::to_string(counter))
                << "a torn value, kill " << kill;
        }
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0) << "the child never saved";
}
