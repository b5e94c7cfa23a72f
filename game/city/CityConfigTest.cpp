/*
 * Feeds CityConfig::Load good, broken and missing files and checks both the values that come back
 * and the errors that are logged. The fixture points the global asset root at a temporary folder
 * and puts the old root back afterwards, so tests can write their own City.json without touching
 * the shipped one.
 */
#include "game/city/CityConfig.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class CityConfigTest : public testing::Test
{
protected:
    // The process id in the folder name keeps test programs that run at the same time from
    // overwriting each other's City.json.
    CityConfigTest() : root(std::filesystem::temp_directory_path() / ("city-config-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(root);
        previousRoot = AssetFiles::GetRoot();
        AssetFiles::SetRoot(root.string());
    }
    ~CityConfigTest() override
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    CityConfig LoadText(const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it. Opening it also truncates the text of the previous case.
        std::ofstream(root / "City.json") << text;
        return CityConfig::Load("City.json");
    }

    std::filesystem::path root;
    std::string previousRoot;
    LogCapture log;
};

TEST_F(CityConfigTest, ShippedFileMakesTheDefaultCity)
{
    // The constructor has moved the root to the temporary folder, so the real assets must be
    // selected again before the shipped file can be found.
    AssetFiles::SetRoot(previousRoot);
    CityConfig shipped = CityConfig::Load("config/City.json");
    CityConfig defaults;
    EXPECT_EQ(shipped.seed, defaults.seed);
    EXPECT_EQ(shipped.size, defaults.size);
    EXPECT_EQ(shipped.blockPitch, defaults.blockPitch);
    EXPECT_EQ(shipped.harbourWidth, defaults.harbourWidth);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CityConfigTest, BadFilesAndValuesFallBackToDefaultsWithAnError)
{
    struct Case
    {
        const char* text;
        const char* logged;
        int seed;
        float size;
        float blockPitch;
    } cases[] = {
        {"{\"seed\": 7, \"size\": 1200}", nullptr, 7, 1200.0f, 100.0f},
        {"{\"seed\": 7, \"size\": ", "not a JSON object", 1, 1000.0f, 100.0f},
        {"[1, 2]", "not a JSON object", 1, 1000.0f, 100.0f},
        {"{\"seed\": 7, \"blockPitch\": 0}", "'blockPitch' is out of range", 7, 1000.0f, 100.0f},
        {"{\"size\": -5, \"blockPitch\": 80}", "'size' is out of range", 1, 1000.0f, 80.0f},
        {"{\"seed\": \"seven\"}", "seed", 1, 1000.0f, 100.0f},
        {"{\"avenueWidth\": 9}", "avenueWidth", 1, 1000.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        // Errors left from an earlier case could satisfy Contains or spoil the zero count, so each
        // case starts with an empty log. A null logged means that no error is expected at all.
        log.Clear();
        CityConfig config = LoadText(c.text);
        EXPECT_EQ(config.seed, c.seed) << c.text;
        EXPECT_EQ(config.size, c.size) << c.text;
        EXPECT_EQ(config.blockPitch, c.blockPitch) << c.text;
        if (c.logged)
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.text;
        else
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.text;
    }
}

TEST_F(CityConfigTest, MissingFileLogsAndBuildsTheDefaultCity)
{
    CityConfig config = CityConfig::Load("NoSuchCity.json");
    EXPECT_EQ(config.seed, CityConfig().seed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchCity.json"));
}
