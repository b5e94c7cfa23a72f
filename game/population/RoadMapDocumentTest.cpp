/*
 * Checks the road map's text in both directions: a three-point graph is written, read back,
 * compared and written again, and a table of bad texts must each be refused with a fitting reason.
 * The bad texts are assembled from small helpers into strings at namespace scope. They have to
 * stand above the table, which keeps pointers into them and is initialised after them in order of
 * declaration.
 */
#include "game/population/RoadMapDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
// A small graph with what a map must keep: a point linked from two places, a point with two links
// to the same target, both kinds of speed limit and several lane counts.
class RoadMapDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            graph.push_back(std::make_unique<RoadPoint>());
        RoadPoint& a = *graph[0];
        RoadPoint& b = *graph[1];
        RoadPoint& c = *graph[2];
        a.Point = {1.5f, 0.25f, -3.0f};
        // More digits than the text keeps, and a value small enough to need an exponent.
        b.Point = {123.456789f, 0.0f, 1e-7f};
        c.Point = {-0.5f, 2.0f, 1000.0f};
        a.LineCount = 1;
        b.LineCount = 2;
        c.LineCount = 3;
        a.SpeedLimit = 50.0f;
        a.RoadLinks = {{&b, 0.5f}, {&c, 1.25f}};
        // The two links to c differ only in their spacers, which shows whether both survive and in
        // which order.
        b.RoadLinks = {{&a, 0.5f}, {&c, 0.0f}, {&c, 2.0f}};
        c.RoadLinks = {{&b, 0.0f}};
    }

    std::vector<RoadPoint*> Points() const
    {
        std::vector<RoadPoint*> points;
        for (const auto& point : graph)
            points.push_back(point.get());
        return points;
    }

    // Owns the points; the links and the result of Points() only borrow them.
    RoadPointArray graph;
};
} // namespace

TEST_F(RoadMapDocumentTest, RoundTripKeepsSharingLinkOrderLimitsAndLaneCounts)
{
    const std::string text = RoadMapDocument::WriteRoadMap(Points());
    std::string error;

    std::optional<RoadPointArray> read = RoadMapDocument::ReadRoadMap(text, error);

    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 3u);
    const RoadPoint& a = *(*read)[0];
    const RoadPoint& b = *(*read)[1];
    const RoadPoint& c = *(*read)[2];
    ASSERT_EQ(a.RoadLinks.size(), 2u);
    ASSERT_EQ(b.RoadLinks.size(), 3u);
    ASSERT_EQ(c.RoadLinks.size(), 1u);
    // Addresses are compared, not contents, so a link to an equal copy of the point would fail.
    EXPECT_EQ(a.RoadLinks[0].Link, &b);
    EXPECT_EQ(a.RoadLinks[1].Link, &c);
    EXPECT_EQ(b.RoadLinks[0].Link, &a);
    EXPECT_EQ(b.RoadLinks[1].Link, &c) << "one object per point, however often it is linked";
    EXPECT_EQ(b.RoadLinks[2].Link, &c);
    EXPECT_EQ(c.RoadLinks[0].Link, &b);
    EXPECT_EQ(b.RoadLinks[2].SpacerLineWidth, 2.0f);
    EXPECT_EQ(a.RoadLinks[1].SpacerLineWidth, 1.25f);
    EXPECT_EQ(a.SpeedLimit, 50.0f);
    EXPECT_EQ(b.SpeedLimit, std::numeric_limits<float>::max()) << "no limit reads back finite and exact";
    EXPECT_EQ(a.LineCount, 1);
    EXPECT_EQ(b.LineCount, 2);
    EXPECT_EQ(c.LineCount, 3);
    EXPECT_EQ(b.Point.x, 123.4568f) << "positions keep 7 significant digits";
    EXPECT_EQ(b.Point.z, 1e-7f);
    EXPECT_EQ(c.Point.z, 1000.0f);
    // Writing the read map again must give the same text, so the rounding of the first pass has to
    // be stable: 123.456789 becomes 123.4568 and then stays.
    std::vector<RoadPoint*> again;
    for (const auto& point : *read)
        again.push_back(point.get());
    EXPECT_EQ(RoadMapDocument::WriteRoadMap(again), text);
}

TEST_F(RoadMapDocumentTest, NoLimitIsWrittenInExponentForm)
{
    const std::string text = RoadMapDocument::WriteRoadMap(Points());

    // Only a has a limit set, so this comes from b and c. Fifteen digits are enough to read back
    // as exactly the largest float.
    EXPECT_NE(text.find("\"SpeedLimit\":3.40282346638529E+38"), std::string::npos) << text;
    EXPECT_EQ(text.find("Infinity"), std::string::npos);
}

struct RefusalCase
{
    // Becomes the test's suffix, so it must be unique and hold only characters googletest allows
    // in a name.
    const char* name;
    const char* text;
    const char* reason; // a fragment of the error
};

// Members without braces or links. The route labels are left out, so each text using this also
// relies on absent members being accepted.
const char* const PointMembers =
    "\"Point\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},\"LineCount\":1,\"SpeedLimit\":1.0,"
    "\"DijkstraDistQwest\":0.0,\"DijkstraDistUser\":0.0";

std::string Map(const std::string& items)
{
    return "{\"$content\":[" + items + "],\"$type\":\"Game.Traffic.RoadPoint[]\"}";
}

// The tail goes in after the links and must bring its own leading comma, as ",\"$id\":\"0\"" does.
std::string PointWithLinks(const std::string& links, const std::string& tail = "")
{
    return std::string("{") + PointMembers + ",\"RoadLinks\":[" + links + "]" + tail + "}";
}

// No message of GraphReader names a type, so the expected "System.Int32" has to come from the
// deserialiser.
const std::string LinkToNumber =
    Map(PointWithLinks("{\"Link\":{\"$content\":5,\"$type\":\"System.Int32\"}}"));
const std::string DanglingRef = Map(PointWithLinks("{\"Link\":{\"$ref\":\"7\"},\"SpacerLineWidth\":0.0}"));
const std::string NullLink = Map(PointWithLinks("{\"Link\":null,\"SpacerLineWidth\":0.0}"));
// The inner point is whole and well formed; it is refused only because the top array does not list
// it.
const std::string UnlistedPoint = Map(PointWithLinks("{\"Link\":" + PointWithLinks("") + "}"));
const std::string ListedTwice = Map(PointWithLinks("", ",\"$id\":\"0\"") + ",{\"$ref\":\"0\"}");
const std::string BareArray = "[" + PointWithLinks("") + "]";
// Tagged with a known type, unlike BareArray, so it passes the deserialiser and fails at the
// comparison with the array type.
const std::string OneRecord = PointWithLinks("", ",\"$type\":\"Game.Traffic.RoadPoint\"");

const RefusalCase RefusalCases[] = {
    {"NotJson", "{\"$content\":[", "unreadable JSON"},
    {"EmptyText", "", "unreadable JSON"},
    {"NoTypeMember", BareArray.c_str(), "without $type"},
    {"AnotherType", "{\"$content\":5,\"$type\":\"System.Int32\"}", "not a Game.Traffic.RoadPoint[]"},
    {"OnePointNotAnArray", OneRecord.c_str(), "not a Game.Traffic.RoadPoint[]"},
    {"UnknownType", "{\"$content\":[],\"$type\":\"Game.Traffic.Nothing[]\"}", "unknown $type"},
    {"NullDocument", "null", "null"},
    {"DanglingReference", DanglingRef.c_str(), "unknown $ref '7'"},
    {"LinkThatIsNoPoint", LinkToNumber.c_str(), "System.Int32"},
    {"LinkToNothing", NullLink.c_str(), "leads to no point"},
    {"LinkToAnUnlistedPoint", UnlistedPoint.c_str(), "leads to no point"},
    {"PointListedTwice", ListedTwice.c_str(), "listed before"},
};

class RoadMapRefused : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(RoadMapRefused, GivesNoMapAndSaysWhy)
{
    // Starts empty, so a refusal that gives no reason fails the search below.
    std::string error;

    std::optional<RoadPointArray> read = RoadMapDocument::ReadRoadMap(GetParam().text, error);

    EXPECT_FALSE(read);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Texts, RoadMapRefused, testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });
