/*
 * Describes to the serializer how a TestAxis record is laid out, pairing each stored field name
 * with its member. The progress values are part of the record too, not just the settings.
 */
#include "game/quests/TestAxis.h"

const SerialRecordBinding<TestAxis>& TestAxis::SerialBinding()
{
    static SerialRecordBinding<TestAxis> binding("Game.GlobalComponent.Qwest.TestAxis", false);
    // Runs once, on the first call. The comma expression discards Register's result and yields
    // true, which gives the static something to hold.
    static const bool registered = (binding.Field("AxisName", &TestAxis::AxisName)
                                        .Field("HoldTime", &TestAxis::HoldTime)
                                        .Field("CanBeNegative", &TestAxis::CanBeNegative)
                                        .Field("IsButton", &TestAxis::IsButton)
                                        .Field("CurrentHoldTime", &TestAxis::CurrentHoldTime)
                                        .Field("TestComplete", &TestAxis::TestComplete)
                                        .Register(),
                                    true);
    (void)registered;
    return binding;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<TestAxis>::Type(), true);
} // namespace
