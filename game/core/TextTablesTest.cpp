/*
 * Checks the shipped "zh" and "en" text tables against each other, the scenes and the GUI font.
 * The raw text is tested for its line form, and the number of lines then serves as the expected
 * number of entries. Keys found in the scenes are looked up in "zh" alone, which is enough because
 * another test requires both tables to have the same keys.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/gui/GuiSystem.h"
#include "game/core/LocalizationManager.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The shipped text tables, "zh" and "en", as the content rules want them.
class TextTablesTest : public testing::Test
{
protected:
    // A table that cannot be loaded gives an empty text, which the caller has to test for.
    static std::string Raw(const char* table) { return Resources::LoadText(table).value_or(""); }

    // Drops the texts and the order of lines, so two tables compare by their keys alone.
    static std::set<std::string> Keys(const LocalizationManager::Table& table)
    {
        std::set<std::string> keys;
        for (const auto& [key, text] : table)
            keys.insert(key);
        return keys;
    }

    // Every "key" of a LocalizationText placed in the game's scenes.
    static std::set<std::string> SceneKeys()
    {
        std::set<std::string> keys;
        // A std::function captured by reference, so that the lambda can call itself for nested
        // values.
        std::function<void(const JsonValue&)> walk = [&](const JsonValue& value) {
            if (value.IsObject())
            {
                const JsonValue* type = value.Find("type");
                const JsonValue* key = value.Find("key");
                if (type && type->GetString() == "LocalizationText" && key && key->IsString())
                    keys.insert(key->GetString());
                // Goes on into the members even after a match, since objects may be nested at any
                // depth.
                for (const JsonMember& member : value.Members())
                    walk(member.value);
            }
            for (const JsonValue& element : value.Items())
                walk(element);
        };
        for (const auto& file : std::filesystem::directory_iterator(AssetFiles::PathOf("scenes")))
        {
            JsonReadResult read = JsonReader::Read(
                AssetFiles::ReadText("scenes/" + file.path().filename().string()).value_or(""));
            // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(read.IsOk()) << file.path();
            walk(read.value);
        }
        return keys;
    }

    // The code points of a UTF-8 text.
    static std::vector<unsigned> CodePoints(const std::string& text)
    {
        std::vector<unsigned> points;
        for (std::size_t i = 0; i < text.size();)
        {
            unsigned char lead = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length, and the mask below keeps its payload bits. For E4 B8
            // AD the length is 3 and the mask 0x0F, leaving 4; adding six bits each from B8 and AD
            // gives 0x138 and then 0x4E2D. The text is expected to be valid UTF-8.
            int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            unsigned point = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
            for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
                point =
                    point << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
            points.push_back(point);
            i += static_cast<std::size_t>(length);
        }
        return points;
    }
};

TEST_F(TextTablesTest, BothTablesHoldTheSameKeysInWellFormedLines)
{
    for (const char* name : {"zh", "en"})
    {
        std::string text = Raw(name);
        // Stops here on an empty text, for which back() below would be undefined.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.find('\r'), std::string::npos) << name << ": line feeds only";
        EXPECT_NE(text.back(), '\n') << name << ": no line feed at the end";
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << name << ": no empty line";
        // The last line has no line feed, so two lines hold one feed and the count needs one more.
        std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '=')), lines)
            << name << ": one \"=\" a line, none in a text";
        EXPECT_EQ(LocalizationManager::ParseTable(text, name).size(), lines) << name << ": no key twice";
    }
    EXPECT_EQ(Keys(LocalizationManager::LoadTable("zh")), Keys(LocalizationManager::LoadTable("en")));
}

TEST_F(TextTablesTest, EveryKeyPlacedInASceneHasItsText)
{
    std::set<std::string> known = Keys(LocalizationManager::LoadTable("zh"));
    std::set<std::string> placed = SceneKeys();
    // Without this the test would pass if the walk found no keys at all.
    EXPECT_FALSE(placed.empty());
    for (const std::string& key : placed)
        EXPECT_TRUE(known.count(key)) << key;
}

// A character the GUI font lacks shows as a box: every one of both tables must be in it.
TEST_F(TextTablesTest, EveryCharacterHasAGlyphInTheGuiFont)
{
    HeadlessRunner runner;
    GuiSystem& gui = GuiSystem::Get();
    // Without these fonts the check would judge the machine and not the tables.
    if (!gui.HasAllFonts())
        GTEST_SKIP() << "the DejaVu and WenQuanYi fonts are not installed";
    // The lookup without fallback returns null for a missing glyph, where the ordinary one would
    // return the substitute and hide the gap.
    for (const char* name : {"zh", "en"})
        for (const auto& [key, text] : LocalizationManager::LoadTable(name))
            for (unsigned point : CodePoints(text))
                EXPECT_NE(gui.GetFont()->FindGlyphNoFallback(static_cast<ImWchar>(point)), nullptr)
                    << name << " " << key << ": U+" << std::hex << point;
}
