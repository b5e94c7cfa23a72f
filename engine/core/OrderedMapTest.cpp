/*
 * Drives one OrderedMap through inserting, assigning, erasing, re-adding and clearing, checking
 * order and lookups after the steps that could disturb them.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
template <typename Map> std::vector<std::string> Keys(const Map& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}
} // namespace

TEST(OrderedMapTest, KeepsInsertionOrderThroughAssignEraseAndReinsert)
{
    OrderedMap<std::string, int> map;
    EXPECT_TRUE(map.Set("zeta", 1));
    EXPECT_TRUE(map.Set("alpha", 2));
    map["mid"] = 3;
    EXPECT_FALSE(map.Set("zeta", 10)) << "assigning keeps the key's place";
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid"}));

    // Erasing position 0 shifts "alpha" from 1 to 0 and "mid" from 2 to 1, so the stored positions
    // must be rewritten for the lookups below to hit the right entries.
    EXPECT_TRUE(map.Erase("zeta"));
    EXPECT_FALSE(map.Erase("zeta"));
    // Lookups after an erase must still find the shifted entries.
    ASSERT_NE(map.Find("mid"), nullptr);
    EXPECT_EQ(*map.Find("mid"), 3);
    EXPECT_EQ(*map.Find("alpha"), 2);
    EXPECT_EQ(map.Find("zeta"), nullptr);

    // The key is gone, so operator[] appends a fresh 0 and the addition makes it 5; a leftover
    // value of 10 would give 15.
    map["zeta"] += 5;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_EQ(map.At(2).second, 5) << "re-added with a default value, at the end";
    EXPECT_EQ(map.Size(), 3u);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_FALSE(map.Contains("alpha"));
}
