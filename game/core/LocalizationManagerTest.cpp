/*
 * Checks three layers: the parsing of table text, what a menu title and a flag picture show for a
 * stored language, and the button that switches it. The parser rows need no scene; the fixture
 * builds a headless one with a test profile store and lets frames pass with runner.Step(). A
 * language is stored before the manager is first used, since that first use applies what is
 * stored; later switches go through setLang or the button.
 */
#include "game/core/LocalizationManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ButtonClick.h"
#include "game/core/LocalizationImage.h"
#include "game/core/LocalizationText.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct TableCase
{
    const char* name;
    const char* text;
    std::vector<std::pair<std::string, std::string>> entries;
    int errors; // logged lines
};

// The shipped tables hold none of the bad lines; the rows pin what loading makes of them anyway.
const TableCase TableCases[] = {
    {"TwoLines", "a=one\nb=two", {{"a", "one"}, {"b", "two"}}, 0},
    {"SecondEqualsEndsTheText", "a=one=two", {{"a", "one"}}, 0},
    {"CarriageReturnStaysInTheText", "a=one\r\nb=two", {{"a", "one\r"}, {"b", "two"}}, 0},
    {"EmptyText", "a=", {{"a", ""}}, 0},
    {"LineWithoutEqualsIsSkipped", "a=one\nstray\nb=two", {{"a", "one"}, {"b", "two"}}, 1},
    {"EmptyKeyIsSkipped", "=one\nb=two", {{"b", "two"}}, 1},
    {"RepeatedKeyKeepsTheLaterText", "a=one\na=two", {{"a", "two"}}, 1},
    {"TrailingLineFeedIsAnEmptyLine", "a=one\n", {{"a", "one"}}, 1},
};

class LocalizationTable : public testing::TestWithParam<TableCase>
{
};

TEST_P(LocalizationTable, ReadsKeyAndTextUpToTheNextEquals)
{
    LogCapture log;
    LocalizationManager::Table table = LocalizationManager::ParseTable(GetParam().text, "test");

    // The table is an unordered map, so the rows may list their entries in reading order and the
    // comparison ignores it.
    LocalizationManager::Table expected(GetParam().entries.begin(), GetParam().entries.end());
    EXPECT_EQ(table, expected);
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().errors);
    if (GetParam().errors > 0)
    {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "table 'test' line ")) << "the log names table and line";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LocalizationTable, testing::ValuesIn(TableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalizationTableFile, AMissingTableIsEmptyWithOneLoggedLine)
{
    LogCapture log;
    EXPECT_TRUE(LocalizationManager::LoadTable("fr").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("fr"));
}

// A menu title and a flag picture, with the game's own tables; two sprites of the loader's atlas
// stand in for the two flags.
class LocalizationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // LocalizationText looks for the Text on its own object once, in OnStart, so the Text has
        // to be there by the first step.
        title.AddComponent<Text>();
        title.AddComponent<LocalizationText>().SetKey("Menu.Play");
        flag.AddComponent<UIImage>().SetSprite(unchanged);
        flag.AddComponent<LocalizationImage>().SetPictures(ChineseFlag, EnglishFlag);
    }

    void StoreLanguage(const char* language)
    {
        profile.Live().SetString(LocalizationManager::LanguageKey, language);
    }
    std::string StoredLanguage()
    {
        return profile.OnDisk()->GetString(LocalizationManager::LanguageKey, "none");
    }
    const std::string& TitleText() { return title.GetComponent<Text>()->GetText(); }
    const Sprite* FlagSprite() { return flag.GetComponent<UIImage>()->GetSprite(); }

    static constexpr const char* ChineseFlag = "UI/Loader/Back";
    static constexpr const char* EnglishFlag = "UI/Loader/Bar";
    // Members are built in this order: title and flag call runner.GetScene() in their
    // initialisers, so the runner has to come before them.
    HeadlessRunner runner;
    TestProfileStore profile{"localization"};
    // A third sprite, different from both flags, so a picture that was left alone can be told from
    // one that was set.
    const Sprite* unchanged = SpriteAtlases::Find("UI/Loader/Spinner");
    GameObject& title = runner.GetScene().CreateGameObject("Title");
    GameObject& flag = runner.GetScene().CreateGameObject("Flag");
};

TEST_F(LocalizationTest, WithNoLanguageStoredTheGameStartsInChineseAndStoresIt)
{
    runner.Step();
    EXPECT_EQ(StoredLanguage(), "zh");
    EXPECT_EQ(TitleText(), "新游戏");
    EXPECT_EQ(FlagSprite(), SpriteAtlases::Find(ChineseFlag));
}

TEST_F(LocalizationTest, AnUnknownLanguageReadsEnglishAndKeepsThePictures)
{
    // GetValue takes the Chinese table only for exactly "zh", so "fr" reads the English one; the
    // picture has no flag for "fr" and stays on the spinner.
    StoreLanguage("fr");
    runner.Step();
    EXPECT_EQ(StoredLanguage(), "fr");
    EXPECT_EQ(TitleText(), "New game");
    EXPECT_EQ(FlagSprite(), unchanged);
}

TEST_F(LocalizationTest, ASwitchShowsOnTheNextFrame)
{
    StoreLanguage("zh");
    runner.Step();
    // The title pulls its text from the manager in OnUpdate, so the switch isn't seen until a step
    // runs.
    LocalizationManager::GetInstance().setLang("en");
    EXPECT_EQ(TitleText(), "新游戏") << "nothing changes before the next frame";

    runner.Step();
    EXPECT_EQ(TitleText(), "New game");
    EXPECT_EQ(FlagSprite(), SpriteAtlases::Find(EnglishFlag));
    EXPECT_EQ(StoredLanguage(), "en");
}

TEST_F(LocalizationTest, AKeyTheTableLacksLeavesTheTextEmpty)
{
    // The placeholder shows that a missing key clears the element: the lookup gives no value,
    // Refresh turns that into an empty view, and this differs from the text on show.
    title.GetComponent<Text>()->SetText("placeholder");
    title.GetComponent<LocalizationText>()->SetKey("Menu.NoSuchKey");
    runner.Step();
    EXPECT_EQ(TitleText(), "");
    EXPECT_FALSE(LocalizationManager::GetInstance().GetValue("Menu.NoSuchKey").has_value());
}

struct ToggleCase
{
    const char* name;
    const char* stored; // null: nothing stored
    const char* after;
};

// A missing setting counts as not Chinese and so goes to "zh"; with a default of "zh" the first
// row would end in "en".
const ToggleCase ToggleCases[] = {
    {"Missing", nullptr, "zh"},
    {"Unknown", "fr", "zh"},
    {"Chinese", "zh", "en"},
    {"English", "en", "zh"},
};

class LanguageToggle : public LocalizationTest, public testing::WithParamInterface<ToggleCase>
{
};

TEST_P(LanguageToggle, GoesToEnglishFromChineseAndToChineseFromAnythingElse)
{
    if (GetParam().stored)
        StoreLanguage(GetParam().stored);
    ButtonClick& button = runner.GetScene().CreateGameObject("Language").AddComponent<ButtonClick>();
    // No frame is stepped after the click, so both the store and the manager must have changed
    // within the call itself.
    button.onChangeLangClick();

    EXPECT_EQ(StoredLanguage(), GetParam().after);
    EXPECT_EQ(LocalizationManager::GetInstance().GetLanguage(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Stored, LanguageToggle, testing::ValuesIn(ToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });
