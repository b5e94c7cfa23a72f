/*
 * Checks the layer table against three sources: the project's real file, small broken JSON
 * documents and the built-ins of a fresh table. Each test works on a local LayerTable, so the
 * shared Project() table keeps its matrix. Where logged errors matter, a LogCapture is created
 * before the calls under test, and the assertions then look at both the log and the table.
 */
#include "engine/physics/LayerTable.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

LayerTable Read(const std::string& text)
{
    LayerTable table;
    table.Load(JsonReader::Read(text).value, "test");
    return table;
}

TEST(LayerTableTest, ProjectFileHasTheLayersTheGameLooksUpByNumber)
{
    LayerTable table;
    LogCapture log;
    ASSERT_TRUE(table.LoadFile(LayerTable::ProjectFile()));
    // A bad entry is only logged and skipped, so it takes the empty error log to show that the
    // whole file was accepted.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_EQ(table.NameToLayer("Default"), 0);
    EXPECT_EQ(table.NameToLayer("Ignore Raycast"), LayerTable::IgnoreRaycast);
    EXPECT_EQ(table.NameToLayer("MiniMap"), 21);
    // Game code names these by number: rescue ground, ragdoll parts, characters.
    EXPECT_EQ(table.LayerToName(8), "Terrain");
    EXPECT_EQ(table.LayerToName(12), "SmallDynamic");
    EXPECT_EQ(table.LayerToName(13), "Character");
    for (const char* tag : {"Player", "Robot", "Untweakable", "CameraTransparent", "Untagged"})
        EXPECT_TRUE(table.IsTag(tag)) << tag;
    EXPECT_FALSE(table.IsTag("player"));
    for (const char* name :
         {"Water", "Character", "BigDynamic", "SmallDynamic", "SimpleStaticObject", "ComplexStaticObject",
          "Terrain", "TrafficPseudoObstacles", "CollisionSensor", "AmbiantSound"})
        EXPECT_GE(table.NameToLayer(name), 0) << name;

    const int miniMap = table.NameToLayer("MiniMap");
    EXPECT_FALSE(table.Collides(miniMap, 0));
    EXPECT_TRUE(table.Collides(table.NameToLayer("Character"), table.NameToLayer("Terrain")));
    // Allowed after the wildcard took everything else away.
    const int pseudo = table.NameToLayer("TrafficPseudoObstacles");
    EXPECT_TRUE(table.Collides(pseudo, table.NameToLayer("CollisionSensor")));
    EXPECT_FALSE(table.Collides(pseudo, table.NameToLayer("Character")));
    EXPECT_NE(table.NamedMask("Ground") & (1u << table.NameToLayer("Terrain")), 0u);
}

struct BadTableCase
{
    const char* name;
    const char* document;
    const char* logged;
    int defaultLayer;   // NameToLayer("Default") afterwards
    // Also false when the document leaves no Water layer at all, as in the second to fourth rows.
    bool waterCollides; // Collides(Water, Water) afterwards
};

// A layers list replaces the built-ins even when its entries are bad: the fractional number leaves
// Default at -1. Without a list the built-ins stay, so Default is 0 and Water still collides. 32
// is one past the last layer, a repeated name keeps its first number, and neither the pair with
// Lava nor the one-name pair stops Water from colliding with itself.
const BadTableCase BadTableCases[] = {
    {"NoLayerList", R"({"masks": {}})", "no \"layers\" list", 0, true},
    {"NumberOutOfRange", R"({"layers": [{"number": 32, "name": "Far"}, {"number": 0, "name": "Default"}]})",
     "number in 0..31", 0, false},
    {"FractionalNumber", R"({"layers": [{"number": 1.5, "name": "Half"}]})", "number in 0..31", -1, false},
    {"NameTwice", R"({"layers": [{"number": 0, "name": "Default"}, {"number": 3, "name": "Default"}]})",
     "used twice", 0, false},
    {"UnknownLayerInPair",
     R"({"layers": [{"number": 0, "name": "Default"}, {"number": 4, "name": "Water"}],
         "ignoredCollisions": [["Water", "Lava"], ["Water"]]})",
     "unknown layer 'Lava'", 0, true},
};

class LayerTableBadDocument : public testing::TestWithParam<BadTableCase>
{
};

TEST_P(LayerTableBadDocument, LogsAndKeepsWhatIsSound)
{
    LogCapture log;
    const LayerTable table = Read(GetParam().document);

    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged));
    EXPECT_EQ(table.NameToLayer("Default"), GetParam().defaultLayer);
    const int water = table.NameToLayer("Water");
    // A missing Water gives -1, and the && stops before that reaches Collides as a layer number.
    EXPECT_EQ(water >= 0 && table.Collides(water, water), GetParam().waterCollides);
}

INSTANTIATE_TEST_SUITE_P(Documents, LayerTableBadDocument, testing::ValuesIn(BadTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerTableTest, MatrixIsSymmetricAndCountsItsChanges)
{
    LayerTable table;
    const std::uint32_t before = table.Version();

    // The built-in matrix has to let 4 and 9 collide, or this would be no change and Version()
    // would not grow.
    table.SetCollides(4, 9, false);

    EXPECT_FALSE(table.Collides(9, 4));
    EXPECT_EQ(table.CollisionMask(9) & (1u << 4), 0u);
    EXPECT_GT(table.Version(), before);
    const std::uint32_t afterChange = table.Version();
    table.SetCollides(4, 9, false); // no change, no new version: the world would re-filter for nothing
    EXPECT_EQ(table.Version(), afterChange);
}

TEST(LayerTableTest, UnknownNamesGiveMinusOneAndEmptyMasks)
{
    LayerTable table;
    LogCapture log;
    EXPECT_EQ(table.NameToLayer("Nowhere"), -1);
    EXPECT_EQ(table.NameToLayer(""), -1);
    EXPECT_EQ(table.LayerToName(40), "");
    EXPECT_EQ(table.GetMask({"Water", "Nowhere"}), 1u << 4);
    EXPECT_EQ(table.NamedMask("Nowhere"), 0u);
    // One error comes from GetMask and one from NamedMask; the failed lookups by name and number
    // log nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

} // namespace
