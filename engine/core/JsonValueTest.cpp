/*
 * Checks member order, fallback reads, assignment from inside the same tree, independence of
 * copies, equality and very deep trees. The values are built with Set and Append, whose returned
 * references are used to fill nested containers.
 */
#include "engine/core/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(JsonValueTest, SetReplacesInPlaceAndAddsLast)
{
    JsonValue object;
    object.Set("a", 1);
    object.Set("b", 2);
    object.Set("a", "x");

    ASSERT_EQ(object.Size(), 2u);
    EXPECT_EQ(object.Members()[0].key, "a");
    EXPECT_EQ(object.Members()[0].value.GetString(), "x");
    EXPECT_EQ(object.Members()[1].key, "b");
    EXPECT_EQ(object.Find("c"), nullptr);
}

TEST(JsonValueTest, WrongKindReadsGiveTheFallback)
{
    JsonValue text("5");
    EXPECT_EQ(text.GetNumber(7.0), 7.0);
    EXPECT_TRUE(text.GetBool(true));
    EXPECT_EQ(JsonValue(5).GetString(), "");
    EXPECT_EQ(text.Size(), 0u);
}

TEST(JsonValueTest, TakingOwnChildKeepsTheChild)
{
    JsonValue root;
    // child points into root's items, so it is filled before the next Append to root, which may
    // reallocate them.
    JsonValue& child = root.Append(JsonValue::MakeArray());
    child.Append("deep");
    root.Append(2);

    // The source lives in the very list the assignment replaces; it must be taken before that list
    // is freed.
    root = std::move(root.Items()[0]);

    ASSERT_TRUE(root.IsArray());
    ASSERT_EQ(root.Size(), 1u);
    EXPECT_EQ(root.Items()[0].GetString(), "deep");

    root = root.Items()[0]; // the copy form too
    EXPECT_EQ(root.GetString(), "deep");
}

TEST(JsonValueTest, CopiesAreIndependent)
{
    JsonValue original;
    original.Set("list", JsonValue::MakeArray()).Append(1);
    JsonValue copy = original;

    copy.Find("list")->Append(2);

    EXPECT_EQ(original.Find("list")->Size(), 1u);
    EXPECT_FALSE(copy == original);
}

TEST(JsonValueTest, EqualityComparesStructure)
{
    double nan = std::numeric_limits<double>::quiet_NaN();
    JsonValue a;
    a.Set("x", nan);
    a.Set("y", JsonValue::MakeArray()).Append(true);
    JsonValue b = a;
    EXPECT_EQ(a, b);

    JsonValue reordered;
    // Same members as a but y first, which is enough to make the two unequal.
    reordered.Set("y", *a.Find("y"));
    reordered.Set("x", nan);
    EXPECT_FALSE(a == reordered);
    EXPECT_FALSE(JsonValue(1) == JsonValue("1"));
    EXPECT_FALSE(JsonValue::MakeArray() == JsonValue::MakeObject());
    EXPECT_EQ(JsonValue::MakeNumber(1.0, "1.0"), JsonValue(1));
}

TEST(JsonValueTest, DeepValueBuiltInCodeCopiesComparesAndFrees)
{
    JsonValue root;
    JsonValue* tip = &root;
    // Each step descends into the object just added. Nothing is added to a parent afterwards, so
    // tip stays valid; a recursive copy or compare would need some 200,000 nested calls here.
    for (int i = 0; i < 200000; ++i)
        tip = &tip->Set("next", JsonValue::MakeObject());
    JsonValue copy = root;
    EXPECT_EQ(copy, root);
    copy = JsonValue(); // frees the old deep tree through move assignment
    EXPECT_TRUE(copy.IsNull());
}
