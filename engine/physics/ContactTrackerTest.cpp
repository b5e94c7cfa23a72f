/*
 * Drives the tracker with steps written as short words and compares its events, written back as
 * one line of text, with the expected line. StepTracker translates both ways around a single
 * Update. The parameterized test plays a whole sequence on one tracker, so each step builds on the
 * pairs held from the step before.
 */
#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A step is written as words: "AB" a solid pair touching, "AB*" a trigger pair, "AB~" a solid pair
// resting (both asleep), "!A" collider A leaves the world before the step. Events read "+AB" enter, "=AB"
// stay, "-AB" exit ("*" for triggers).
struct TrackCase
{
    const char* name;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> events; // one line per step
};

// 'A' becomes 1, so no collider here has serial 0, the value gone keeps in events that no
// departure caused.
std::uint32_t Serial(char letter)
{
    return std::uint32_t(letter - 'A' + 1);
}

char Letter(std::uint32_t serial)
{
    return char('A' + serial - 1);
}

// Departures take effect while the words are read, pairs only once all are collected. So "!B" with
// "AB*" first queues the exit of the held pair, then Update sends it and reports the same pair as
// entering.
std::string StepTracker(ContactTracker& tracker, const std::vector<std::string>& words)
{
    std::vector<ContactTracker::Touch> touching;
    for (const std::string& word : words)
    {
        if (word[0] == '!')
            tracker.Forget(Serial(word[1]));
        else
            touching.push_back({ContactPairKey::Of(Serial(word[0]), Serial(word[1])), word.ends_with('*'),
                                word.ends_with('~')});
    }
    // Cases may name pairs in any order, such as "CD" before "AB", but Update's merge needs
    // ascending keys.
    std::sort(touching.begin(), touching.end(), [](auto& a, auto& b) { return a.key < b.key; });
    std::vector<ContactTracker::Event> events;
    tracker.Update(touching, events);

    std::string line;
    for (const ContactTracker::Event& event : events)
    {
        if (!line.empty())
            line += ' ';
        line += event.phase == ContactPhase::Enter ? '+' : event.phase == ContactPhase::Stay ? '=' : '-';
        line += Letter(event.key.first);
        line += Letter(event.key.second);
        if (event.trigger)
            line += '*';
        // An exit must carry a negative index and the other phases a real one. A mismatch adds
        // text that no expected line contains, so the comparison fails.
        if ((event.phase == ContactPhase::Exit) != (event.touch < 0))
            line += "(bad touch index)";
    }
    return line;
}

// In LeavingEndsEveryPairOnce, "!A" queues the exits of AB and AC, which come out ahead of BC's
// stay. The third step shows just "=BC", because the queue was emptied by the second.
const TrackCase TrackCases[] = {
    {"EnterStayExit", {{"AB"}, {"AB"}, {}}, {"+AB", "=AB", "-AB"}},
    {"PairsInKeyOrder",
     {{"CD", "AB"}, {"CD", "AB", "AC"}, {"AC"}},
     {"+AB +CD", "=AB +AC =CD", "-AB =AC -CD"}},
    {"LeavingEndsEveryPairOnce",
     {{"AB", "AC", "BC"}, {"!A", "BC"}, {"BC"}},
     {"+AB +AC +BC", "-AB -AC =BC", "=BC"}},
    {"ReturningInsideEntersAfterItsExit", {{"AB*"}, {"!B", "AB*"}}, {"+AB*", "-AB* +AB*"}},
    {"LeavingWhileApartSendsNothing", {{"AB"}, {}, {"!A"}}, {"+AB", "-AB", ""}},
    {"RestingPairIsHeldQuietlyUntilItWakes",
     {{"AB", "AC"}, {"AB~", "AC"}, {"AB~"}, {"AB"}, {}},
     {"+AB +AC", "=AC", "-AC", "=AB", "-AB"}},
    {"RestingPairEndsWhenAColliderLeaves", {{"AB"}, {"AB~"}, {"!A"}}, {"+AB", "", "-AB"}},
    {"TriggerSwitchIsANewContact", {{"AB"}, {"AB*"}, {"AB*"}}, {"+AB", "-AB +AB*", "=AB*"}},
};

class ContactTrackerSequence : public testing::TestWithParam<TrackCase>
{
};

TEST_P(ContactTrackerSequence, ReportsEachPairsPhases)
{
    ContactTracker tracker;
    const TrackCase& c = GetParam();
    // Stops a case with uneven lists before the loop could index past the end of events.
    ASSERT_EQ(c.steps.size(), c.events.size());
    for (std::size_t step = 0; step < c.steps.size(); ++step)
        EXPECT_EQ(StepTracker(tracker, c.steps[step]), c.events[step]) << "step " << step;
}

INSTANTIATE_TEST_SUITE_P(Steps, ContactTrackerSequence, testing::ValuesIn(TrackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two colliders leave, each ending a different pair. Taking the exits of A must leave the exit of
// CD in the queue for the next update.
TEST(ContactTrackerTest, PendingExitsOfAColliderAboutToBeFreedCanBeTakenAtOnce)
{
    ContactTracker tracker;
    StepTracker(tracker, {"AB", "CD"});
    tracker.Forget(Serial('A'));
    tracker.Forget(Serial('D'));

    std::vector<ContactTracker::Event> taken;
    tracker.TakePendingExits(Serial('A'), taken);

    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].key, ContactPairKey::Of(Serial('A'), Serial('B')));
    EXPECT_EQ(taken[0].gone, Serial('A'));      // the one that left hears nothing of it
    EXPECT_EQ(StepTracker(tracker, {}), "-CD"); // the exit already taken is not sent twice
}

} // namespace
