// What a save of the key-value store costs beside a write, fsync and rename of the same bytes with
// the folder synced too (the durable floor): saving after every change must stay affordable (goal:
// at most 1.2 times the durable write).
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr int KeyCount = 1000;

// A folder of its own for each case, removed when the case ends.
class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "storebench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~BenchFolder() { fs::remove_all(path); }

    fs::path path;
};

// A store shaped like a real profile: prefixed JSON texts, raw integers and a few floats.
void Fill(KeyValueStore& store)
{
    for (int i = 0; i < KeyCount; ++i)
    {
        std::string key = "v1_3_Item" + std::to_string(i);
        if (i % 10 == 0)
            store.SetFloat(key, 0.1f * static_cast<float>(i));
        else if (i % 3 == 0)
            store.SetInt(key, i * 7);
        else
            store.SetString(key, "{\"$content\":" + std::to_string(i) + ",\"$type\":\"System.Int32\"}");
    }
}

void BM_SetAndSave(benchmark::State& state)
{
    BenchFolder folder;
    KeyValueStore store(folder.path / KeyValueStore::FileName);
    Fill(store);
    int value = 0;
    for (auto _ : state)
    {
        store.SetInt("Current_Level", ++value);
        if (!store.Save())
            state.SkipWithError("save failed");
    }
}

void BM_BatchOf1000(benchmark::State& state)
{
    BenchFolder folder;
    KeyValueStore store(folder.path / KeyValueStore::FileName);
    Fill(store);
    int value = 0;
    for (auto _ : state)
    {
        StoreBatch batch(store);
        for (int i = 0; i < KeyCount; ++i)
        {
            store.SetInt("v1_3_Item" + std::to_string(i), ++value);
            store.Save();
        }
    }
}

// Write, fsync and rename the same bytes the store saves; durable adds the folder's fsync that makes
// the rename itself survive a crash, which the store must do and the plain case skips.
void WriteAndRename(benchmark::State& state, bool durable)
{
    BenchFolder folder;
    KeyValueStore store(folder.path / KeyValueStore::FileName);
    Fill(store);
    const std::string text = store.SerializedText();
    const fs::path target = folder.path / "plain.json";
    const fs::path temporary = folder.path / "plain.json.tmp";
    for (auto _ : state)
    {
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(fd) == 0;
        ok = fd >= 0 && ::close(fd) == 0 && ok;
        if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0)
            state.SkipWithError("plain write failed");
        if (!durable)
            continue;
        int folderFd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0 || ::fsync(folderFd) != 0 || ::close(folderFd) != 0)
            state.SkipWithError("folder sync failed");
    }
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

void BM_PlainWriteRename(benchmark::State& state)
{
    WriteAndRename(state, false);
}

void BM_DurableWriteRename(benchmark::State& state)
{
    WriteAndRename(state, true);
}
} // namespace

BENCHMARK(BM_SetAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchOf1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWriteRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWriteRename)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
