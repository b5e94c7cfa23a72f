/*
 * Builds small node maps in memory, converts them and checks the point graph, the written text or
 * both. A test adds nodes, joins them with OneWay or TwoWay, converts them, and in most cases
 * looks the points up by position. Nodes are converted in the order they were added, so that order
 * decides which point is written first and is part of what some tests check. Two parameterised
 * suites cover the splitting of long links, two-way and one-way. The last two tests convert
 * nothing and check how the links of nodes are repaired.
 */
#include "game/population/RoadMapPreprocessor.h"

#include "engine/core/Log.h"
#include "game/population/RoadGraphTestKit.h"
#include "game/population/TrafficManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The cast to int makes 10 print as "10.0", where std::to_string on the float would give
// "10.000000". So it fits only whole z values of points with x and y at 0.
std::string Position(float z)
{
    return "{\"x\":0.0,\"y\":0.0,\"z\":" + std::to_string(static_cast<int>(z)) + ".0}";
}

// The target is JSON text already, either a whole point or a reference, and goes in without
// quotes.
std::string Link(const std::string& target)
{
    return "{\"Link\":" + target + ",\"SpacerLineWidth\":0.0}";
}

// Takes the place of a point whose full text stands elsewhere in the document.
std::string Reference(const char* id)
{
    return std::string("{\"$ref\":\"") + id + "\"}";
}

// The links come in as ready text joined by commas, and a null id leaves the "$id" member out.
// Line count and speed limit are fixed, so the result matches only nodes added with one line and
// no limit of their own.
std::string Whole(float z, const std::string& links, const char* id)
{
    std::string text = "{\"Point\":" + Position(z) + ",\"RoadLinks\":[" + links +
                       "],\"LineCount\":1,\"SpeedLimit\":3.40282346638529E+38,\"DijkstraDistQwest\":0.0,"
                       "\"DijkstraDistUser\":0.0,\"NextPointToQwest\":null,\"NextPointToUserpoint\":null";
    if (id)
        text += std::string(",\"$id\":\"") + id + "\"";
    return text + "}";
}

// Looks at the outgoing links of the first point only, so swapping the arguments asks about the
// opposite direction.
bool LinksTo(const RoadPoint& from, const RoadPoint* to)
{
    return std::any_of(from.RoadLinks.begin(), from.RoadLinks.end(),
                       [to](const RoadLink& link) { return link.Link == to; });
}
} // namespace

using RoadMapPreprocessorTest = RoadNodesFixture;

// A straight road of three nodes, converted in the order A, B, C: A's walk writes the whole road,
// the later entries are references, and C's identifier appears only once the third entry needs it.
TEST_F(RoadMapPreprocessorTest, StraightRoadOfThreeNodesMatchesTheWorkedExample)
{
    Node& a = AddNode("A", {0, 0, 0});
    Node& b = AddNode("B", {0, 0, 10});
    Node& c = AddNode("C", {0, 0, 20});
    TwoWay(a, b);
    TwoWay(b, c);

    // The text is built from the inside out, because each point is written inside the link that
    // first reaches it: C sits in B's second link and B in A's only link. B's link back to A can
    // only be a reference, as A is still being written around it.
    const std::string c5 = Whole(20, Link(Reference("2")), "5");
    const std::string b2 = Whole(10, Link(Reference("0")) + "," + Link(c5), "2");
    const std::string a0 = Whole(0, Link(b2), "0");
    // By the time the array reaches its second and third entries, B and C have been written inside
    // A, so only their references follow.
    EXPECT_EQ(preprocessor.PrebuildRoadPoints(nodes), "{\"$content\":[" + a0 + "," + Reference("2") + "," +
                                                          Reference("5") +
                                                          "],\"$type\":\"Game.Traffic.RoadPoint[]\"}");
}

TEST_F(RoadMapPreprocessorTest, NodeWithoutLinksGivesNoPointAndAPointNobodyLinksToHasNoId)
{
    AddNode("Alone", {5, 0, 5});
    Node& source = AddNode("Source", {0, 0, 0});
    Node& target = AddNode("Target", {0, 0, 10});
    OneWay(source, target);
    // The target needs a link of its own to get a point. Without this line the one-way link from
    // Source would lead nowhere and be refused.
    TwoWay(target, AddNode("Beyond", {0, 0, 20}));

    RoadPointArray map = Convert();

    ASSERT_EQ(map.size(), 3u) << "the linkless node has no point";
    EXPECT_EQ(At(map, {5, 0, 5}), nullptr);
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // text starts with Source and not with the linkless node added before it.
    EXPECT_EQ(text.rfind("{\"$content\":[{\"Point\":{\"x\":0.0,\"y\":0.0,\"z\":0.0}", 0), 0u);
    EXPECT_EQ(text.find("\"$id\":\"0\""), std::string::npos) << "nothing links to Source";
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct SplitCase
{
    const char* name;
    float length;
    std::vector<float> inserted; // z of the points added between the ends, in chain order
};

// A link over 50 gets as many extra points as 50 fits into its length: 60 gets one and two pieces
// of 30, 100 gets two and three pieces of 33.33, 160 gets three and four pieces of 40. A link of
// exactly 50 is not over the limit and keeps its single piece.
const SplitCase SplitCases[] = {
    {"ExactlyTheLimitStaysWhole", 50.0f, {}},
    {"JustOverTheLimitGetsAMiddlePoint", 50.001f, {25.0005f}},
    {"SixtyGetsOne", 60.0f, {30.0f}},
    {"HundredGetsTwo", 100.0f, {33.333332f, 66.666664f}},
    {"HundredSixtyGetsThreeFortyApart", 160.0f, {40.0f, 80.0f, 120.0f}},
};

// Joins the node fixture with a parameter, which TEST_P needs to call GetParam.
class RoadMapSplitting : public RoadNodesFixture, public testing::WithParamInterface<SplitCase>
{
};

TEST_P(RoadMapSplitting, SplitsIntoEvenPiecesLinkedBothWays)
{
    Node& a = AddNode("A", {0, 0, 0});
    Node& b = AddNode("B", {0, 0, GetParam().length});
    TwoWay(a, b);

    RoadPointArray map = Convert();

    ASSERT_EQ(map.size(), 2 + GetParam().inserted.size());
    // The chain is put together by position, from A through the inserted points to B, so the links
    // can be checked against neighbours without relying on the order of the map.
    std::vector<RoadPoint*> chain{At(map, {0, 0, 0})};
    for (float z : GetParam().inserted)
        chain.push_back(At(map, {0, 0, z}));
    chain.push_back(At(map, {0, 0, GetParam().length}));
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        // Has to stop the test on a null point, since the next line reads through it.
        ASSERT_NE(chain[i], nullptr) << "chain point " << i;
        EXPECT_EQ(chain[i]->RoadLinks.size(), i == 0 || i + 1 == chain.size() ? 1u : 2u);
    }
    // Visits the inserted points only. A road left whole has a chain of two, and the loop does not
    // run.
    for (std::size_t i = 1; i + 1 < chain.size(); ++i)
    {
        EXPECT_EQ(chain[i]->RoadLinks[0].Link, chain[i - 1]) << "an inserted point links back first";
        EXPECT_EQ(chain[i]->RoadLinks[1].Link, chain[i + 1]);
        EXPECT_EQ(chain[i]->SpeedLimit, RoadPoint::NoSpeedLimit);
    }
    // These two checks hold for a whole road too: with a chain of two, chain[1] is B and
    // chain[size - 2] is A, so they test the direct links.
    EXPECT_EQ(chain.front()->RoadLinks[0].Link, chain[1]);
    EXPECT_EQ(chain.back()->RoadLinks[0].Link, chain[chain.size() - 2]);
}

// The lambda names each case after its table entry; without it the cases would carry bare numbers.
INSTANTIATE_TEST_SUITE_P(Lengths, RoadMapSplitting, testing::ValuesIn(SplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends keep their own link objects, re-pointed in place: the link before keeps its index.
TEST_F(RoadMapPreprocessorTest, SplitLinkCarriesTheMeanSpacerBothWaysAndTheEndsKeepTheirLinks)
{
    Node& a = AddNode("A", {0, 0, 0}, 2);
    Node& side = AddNode("Side", {-10, 0, 0});
    Node& b = AddNode("B", {0, 0, 100}, 3);
    // Set on A alone, so the checks at the end can show that an inserted point does not take over
    // the limit of the end it starts from.
    a.SpeedLimit = 50.0f;
    // Linked first, so the link that gets split sits at index 1 of A and a shift of the indices
    // would show.
    TwoWay(a, side);
    // Two one-way calls give a two-way road with a different spacer each way. Every piece should
    // then carry (2 + 4) / 2 = 3.
    OneWay(a, b, 2.0f);
    OneWay(b, a, 4.0f);

    RoadPointArray map = Convert();

    RoadPoint* start = At(map, {0, 0, 0});
    RoadPoint* end = At(map, {0, 0, 100});
    ASSERT_TRUE(start && end);
    ASSERT_EQ(start->RoadLinks.size(), 2u);
    EXPECT_EQ(start->RoadLinks[0].Link, At(map, {-10, 0, 0}));
    RoadPoint* first = start->RoadLinks[1].Link;
    ASSERT_EQ(first, At(map, {0, 0, 33.333332f}));
    RoadPoint* second = first->RoadLinks[1].Link;
    ASSERT_EQ(second, At(map, {0, 0, 66.666664f}));
    ASSERT_EQ(end->RoadLinks.size(), 1u);
    EXPECT_EQ(end->RoadLinks[0].Link, second);
    // The three pieces of the road, each with its link forward and its link back, which makes six
    // links to check.
    const std::vector<const RoadLink*> pieces{&start->RoadLinks[1],  &first->RoadLinks[0],
                                              &first->RoadLinks[1],  &second->RoadLinks[0],
                                              &second->RoadLinks[1], &end->RoadLinks[0]};
    for (const RoadLink* piece : pieces)
        EXPECT_EQ(piece->SpacerLineWidth, 3.0f);
    EXPECT_EQ(first->LineCount, 2) << "inserted points take the count of the end they start from";
    EXPECT_EQ(start->SpeedLimit, 50.0f);
    EXPECT_EQ(first->SpeedLimit, RoadPoint::NoSpeedLimit);
}

// One-way links keep their direction through the split, whichever end was converted first.
struct OneWayCase
{
    const char* name;
    bool targetFirst;
};

class RoadMapOneWay : public RoadNodesFixture, public testing::WithParamInterface<OneWayCase>
{
};

TEST_P(RoadMapOneWay, LongOneWayLinkBecomesAForwardChain)
{
    Node* from = nullptr;
    Node* to = nullptr;
    Node* beyond = nullptr;
    // Only the order of adding differs between the branches; positions and links are the same, so
    // both cases must give the same graph.
    if (GetParam().targetFirst)
    {
        to = &AddNode("To", {0, 0, 100});
        beyond = &AddNode("Beyond", {0, 0, 110});
        from = &AddNode("From", {0, 0, 0});
    }
    else
    {
        from = &AddNode("From", {0, 0, 0});
        to = &AddNode("To", {0, 0, 100});
        beyond = &AddNode("Beyond", {0, 0, 110});
    }
    OneWay(*from, *to, 1.5f);
    // Gives To a link of its own and with it a point for the one-way link to end at.
    TwoWay(*to, *beyond);

    RoadPointArray map = Convert();

    // Three nodes, and two inserted points because 100 is over the limit of 50. The piece of 10 to
    // Beyond stays whole.
    ASSERT_EQ(map.size(), 5u);
    RoadPoint* start = At(map, {0, 0, 0});
    RoadPoint* first = At(map, {0, 0, 33.333332f});
    RoadPoint* second = At(map, {0, 0, 66.666664f});
    RoadPoint* end = At(map, {0, 0, 100});
    ASSERT_TRUE(start && first && second && end);
    EXPECT_EQ(start->RoadLinks[0].Link, first);
    // One link and no more: in a one-way chain the forward link is at index 0, where a two-way
    // split would have the link back.
    ASSERT_EQ(first->RoadLinks.size(), 1u);
    EXPECT_EQ(first->RoadLinks[0].Link, second);
    ASSERT_EQ(second->RoadLinks.size(), 1u);
    EXPECT_EQ(second->RoadLinks[0].Link, end);
    for (const RoadPoint* point : {start, first, second})
        EXPECT_EQ(point->RoadLinks[0].SpacerLineWidth, 1.5f) << "the source's own spacer";
    // Covers the whole map, so a link left without a target shows up wherever it is.
    for (const auto& point : map)
        for (const RoadLink& link : point->RoadLinks)
            EXPECT_NE(link.Link, nullptr);
    EXPECT_FALSE(LinksTo(*end, second)) << "no way back against the one-way street";
    EXPECT_FALSE(LinksTo(*first, start));
}

INSTANTIATE_TEST_SUITE_P(Orders, RoadMapOneWay,
                         testing::Values(OneWayCase{"SourceConvertedFirst", false},
                                         OneWayCase{"TargetConvertedFirst", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadMapPreprocessorTest, OneWayLinkToALinklessNodeIsRefusedByName)
{
    Node& from = AddNode("From", {0, 0, 0});
    Node& dead = AddNode("DeadEnd", {0, 0, 20});
    Node& on = AddNode("On", {10, 0, 0});
    OneWay(from, dead);
    TwoWay(from, on);
    // Has to exist before the conversion, which is when the error is logged.
    LogCapture log;

    RoadPointArray map = Convert();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "'DeadEnd'")) << "the error names the node";
    ASSERT_EQ(map.size(), 2u);
    RoadPoint* start = At(map, {0, 0, 0});
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->RoadLinks.size(), 1u) << "the refused link leaves no empty entry";
    EXPECT_EQ(start->RoadLinks[0].Link, At(map, {10, 0, 0}));
}

// A chain far deeper than any stack of calls would take, as a city's streets make.
TEST_F(RoadMapPreprocessorTest, DeepChainConvertsInCreationOrder)
{
    constexpr int Length = 20000;
    // The nodes stand 10 apart, well under the split limit, so no points are added and the index
    // in the map equals the index of the node. Whole values up to 199990 are exact in a float,
    // which lets the last loop compare with EXPECT_EQ.
    for (int i = 0; i < Length; ++i)
        AddNode("N" + std::to_string(i), {0, 0, static_cast<float>(i) * 10.0f});
    for (int i = 0; i + 1 < Length; ++i)
        TwoWay(*nodes[static_cast<std::size_t>(i)], *nodes[static_cast<std::size_t>(i + 1)]);

    RoadPointArray map = Convert();

    ASSERT_EQ(map.size(), static_cast<std::size_t>(Length));
    for (int i = 0; i < Length; ++i)
        EXPECT_EQ(map[static_cast<std::size_t>(i)]->Point.z, static_cast<float>(i) * 10.0f) << i;
}

TEST_F(RoadMapPreprocessorTest, CureNodesAddsReverseLinksAndDropsBrokenOnes)
{
    Node& a = AddNode("A", {0, 0, 0});
    Node& b = AddNode("B", {0, 0, 10});
    Node& c = AddNode("C", {10, 0, 0});
    Node& d = AddNode("D", {-10, 0, 0});
    // One link of each kind: a null one, one to B that has no way back, one to A itself, and one
    // to C that has its way back. D links to A without being linked from it, so A must gain a link
    // as well.
    a.NodeLinks = {{nullptr, 0.0f}, {&b, 1.5f}, {&a, 0.0f}, {&c, 2.0f}};
    c.NodeLinks = {{&a, 2.0f}};
    d.NodeLinks = {{&a, 0.5f}};

    RoadMapPreprocessor::CureNodes(nodes);

    // The surviving links keep their places and the added one, to D, comes after them.
    ASSERT_EQ(a.GetLinkedNodesList(), (std::vector<Node*>{&b, &c, &d}))
        << "null and self links gone, in order";
    EXPECT_EQ(a.GetSpaceLineWidthToNode(&d), 0.5f);
    ASSERT_EQ(b.GetLinkedNodesList(), std::vector<Node*>{&a});
    EXPECT_EQ(b.GetSpaceLineWidthToNode(&a), 1.5f) << "the reverse link takes the same spacer";
    EXPECT_EQ(c.NodeLinks.size(), 1u) << "a link that had its way back gets no second one";
}

TEST_F(RoadMapPreprocessorTest, ProblemFixerAppendsTheOldLinksOfActiveNodesBelowTheManager)
{
    GameObject& root = runner.GetScene().CreateGameObject("Traffic");
    TrafficManager& manager = root.AddComponent<TrafficManager>();
    Node& a = AddNode("A", {0, 0, 0});
    Node& b = AddNode("B", {0, 0, 10});
    Node& hidden = AddNode("Hidden", {0, 0, 20});
    Node& outside = AddNode("Outside", {0, 0, 30});
    // Outside is left out of the manager's hierarchy on purpose, so its old link must stay
    // unconverted.
    for (Node* node : {&a, &b, &hidden})
        node->GetTransform().SetParent(&root.GetTransform());
    a.NodeLinks = {{&hidden, 1.0f}};
    a.Links = {&b, &b};
    hidden.Links = {&a};
    outside.Links = {&a};
    // The inactive node keeps its own links untouched, yet stays a valid target of the link A
    // already has.
    hidden.GetGameObject().SetActive(false);

    manager.ProblemFixer();

    EXPECT_EQ(a.GetLinkedNodesList(), (std::vector<Node*>{&hidden, &b, &b})) << "appended, duplicates kept";
    // Index 1 is the first appended link. The old list holds bare nodes without a spacer, so the
    // new link gets 0.
    EXPECT_EQ(a.NodeLinks[1].SpacerLineWidth, 0.0f);
    EXPECT_EQ(a.Links.size(), 2u) << "the old list stays";
    EXPECT_TRUE(hidden.NodeLinks.empty());
    EXPECT_TRUE(outside.NodeLinks.empty());
}
