/*
 * Checks the defence table's lookups, clamping and arithmetic on small tables built in place.
 * Several cases depend on order: which duplicate is read or written, and whether limits change
 * before values.
 */
#include "game/character/Defence.h"

#include <gtest/gtest.h>

namespace
{
// Fills the entries directly, past SetValue, so a test can hold duplicates, which SetValue would
// merge, or values outside the limits.
Defence Table(std::initializer_list<DefencePrimitive> entries, float minLimit = 0.0f, float maxLimit = 1.0f)
{
    Defence defence;
    defence.defencePrimitives = entries;
    defence.MinLimit = minLimit;
    defence.MaxLimit = maxLimit;
    return defence;
}

TEST(DefenceTest, ReadsTheLastEntryAndWritesTheFirst)
{
    Defence defence =
        Table({{DamageType::Bullet, 0.2f}, {DamageType::Energy, 0.1f}, {DamageType::Bullet, 0.7f}});
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 0.7f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Water), 0.0f);
    EXPECT_FLOAT_EQ(Defence().GetValue(DamageType::Instant), 0.0f);

    // The write lands in the first Bullet entry while reads take the third, so the value read
    // stays 0.7.
    defence.SetValue(DamageType::Bullet, 0.4f);
    EXPECT_FLOAT_EQ(defence.defencePrimitives[0].DefenceMultiplier, 0.4f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 0.7f) << "the later duplicate still wins the read";

    // No Explosion entry exists yet, so one is appended as the fourth.
    defence.SetValue(DamageType::Explosion, 0.3f);
    ASSERT_EQ(defence.defencePrimitives.size(), 4u);
    EXPECT_EQ(defence.defencePrimitives.back().DamageType, DamageType::Explosion);
}

TEST(DefenceTest, SetValueClampsToTheLimits)
{
    Defence defence = Table({}, 0.1f, 0.8f);
    defence.SetValue(DamageType::Bullet, 1.5f);
    defence.SetValue(DamageType::Energy, -2.0f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 0.8f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Energy), 0.1f);
}

TEST(DefenceTest, SetCopiesLimitsAndKeepsKindsTheOtherLacks)
{
    Defence defence = Table({{DamageType::Water, 0.5f}});
    // The new upper limit of 0.6 is in force before the entry is written, so 0.9 arrives as 0.6.
    defence.Set(Table({{DamageType::Bullet, 0.9f}}, 0.0f, 0.6f));
    EXPECT_FLOAT_EQ(defence.MaxLimit, 0.6f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 0.6f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Water), 0.5f) << "an entry already held is not re-clamped";
}

TEST(DefenceTest, AddRaisesTheLimitsBeforeTheValues)
{
    Defence defence = Table({{DamageType::Bullet, 0.8f}});
    // Against the old limit of 1 the sum would stop there; the added limit lets it reach 1.3.
    defence.Add(Table({{DamageType::Bullet, 0.5f}, {DamageType::Energy, 0.2f}}, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(defence.MaxLimit, 1.5f);
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Bullet), 1.3f);
    // Energy had no entry, so it counts from 0: 0 + 0.2.
    EXPECT_FLOAT_EQ(defence.GetValue(DamageType::Energy), 0.2f);
}

TEST(DefenceTest, OperatorsBuildNewTablesAndLeaveTheOperands)
{
    const Defence base = Table({{DamageType::Bullet, 0.3f}, {DamageType::Explosion, 0.5f}});
    const Defence burst = Table({{DamageType::Bullet, 0.1f}});

    // The product is built first, 0.1 * 3 = 0.3, and then added to 0.3. Explosion is not in the
    // burst and passes through unchanged.
    Defence boosted = base + burst * 3.0f;
    EXPECT_FLOAT_EQ(boosted.GetValue(DamageType::Bullet), 0.6f);
    EXPECT_FLOAT_EQ(boosted.GetValue(DamageType::Explosion), 0.5f);
    EXPECT_FLOAT_EQ(base.GetValue(DamageType::Bullet), 0.3f);

    // 0.3 - 0.5 would be -0.2, below the lower limit of 0.
    Defence weakened = base - Table({{DamageType::Bullet, 0.5f}});
    EXPECT_FLOAT_EQ(weakened.GetValue(DamageType::Bullet), 0.0f) << "clamped at the lower limit";
    EXPECT_FLOAT_EQ(weakened.MaxLimit, 1.0f) << "subtracting leaves the limits";

    // Bullet gives 0.3 * 3 = 0.9, within the limits; Explosion would give 1.5 and stops at 1.
    Defence tripled = base * 3.0f;
    EXPECT_FLOAT_EQ(tripled.GetValue(DamageType::Bullet), 0.9f);
    EXPECT_FLOAT_EQ(tripled.GetValue(DamageType::Explosion), 1.0f) << "clamped to the operand's limits";
}
} // namespace
