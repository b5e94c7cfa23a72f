/*
 * Checks that an OrderedSet refuses duplicates and keeps its order and lookups right across
 * erasing and re-adding.
 */
#include "engine/core/OrderedSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(OrderedSetTest, KeepsInsertionOrderThroughEraseAndReadd)
{
    OrderedSet<std::string> set;
    EXPECT_TRUE(set.Add("c"));
    EXPECT_TRUE(set.Add("a"));
    EXPECT_TRUE(set.Add("b"));
    EXPECT_FALSE(set.Add("c"));
    // "b" slides from position 2 to 1 here, which the erase of "b" below depends on.
    EXPECT_TRUE(set.Erase("a"));
    EXPECT_TRUE(set.Contains("b"));
    EXPECT_TRUE(set.Erase("b")) << "the shifted item is still found by its new index";
    EXPECT_TRUE(set.Add("a"));
    EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()), (std::vector<std::string>{"c", "a"}));
}
