/*
 * Runs the tooltip built from the ItemDescriptor template in a headless runner, in steps of 0.25
 * s, to check that a second description restarts the countdown and that disabling the component
 * hides the box.
 */
#include "game/ui/UIDescriptor.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

class UIDescriptorTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    UIDescriptor& descriptor = *Instantiate(Templates::Find("ItemDescriptor"))->GetComponent<UIDescriptor>();
};

TEST_F(UIDescriptorTest, ALaterDescriptionRestartsTheCountdown)
{
    descriptor.ShowInfo(nullptr, "first", 3.0f);
    runner.Step(8, 0.25f);
    descriptor.ShowInfo(nullptr, "second", 3.0f);

    runner.Step(11, 0.25f); // 4.75 s after the first, 2.75 s after the second
    EXPECT_TRUE(descriptor.IsShown());
    EXPECT_EQ(descriptor.DescriptionText.Get()->GetText(), "second");
    // Two more steps bring the second description to 3.25 s, past its 3 s.
    runner.Step(2, 0.25f);
    EXPECT_FALSE(descriptor.IsShown());
}

TEST_F(UIDescriptorTest, SwitchedOffItHides)
{
    descriptor.ShowInfo(nullptr, "first", 3.0f);

    descriptor.SetEnabled(false);

    EXPECT_FALSE(descriptor.IsShown());
}
