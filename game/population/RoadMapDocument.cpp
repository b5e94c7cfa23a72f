/*
 * Turns a graph of road points into serial records and back, and leaves the JSON syntax itself to
 * TesselSerializier. On the way out, GraphWriter gives each point one shared record and fills the
 * records from a queue. On the way in, GraphReader makes an empty point for every listed record
 * before it fills any, so a link may lead to a point listed later. Both sides index a record's
 * fields by the two enums, whose order has to match the field lists that Types() enters in the
 * registry.
 */
#include "game/population/RoadMapDocument.h"

#include "game/core/SerialTraits.h"
#include "game/core/SerialTypeRegistry.h"
#include "game/core/TesselSerializier.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

namespace
{
// Indices into the fields of a point's record. Their order must be that of the list given to
// DefineFields for the point, so a new field goes into both at the same place, before
// PointFieldCount, which sizes the record.
enum PointField : std::size_t
{
    PointPosition,
    PointRoadLinks,
    PointLineCount,
    PointSpeedLimit,
    PointDistQwest,
    PointDistUser,
    PointNextQwest,
    PointNextUser,
    PointFieldCount,
};

// The same for a link's record, matching its two-entry field list in Types().
enum LinkField : std::size_t
{
    LinkTarget,
    LinkSpacer,
    LinkFieldCount,
};

// Built at the first call rather than as a global, because Types() needs it during static
// initialisation. The comma expression makes the registration run once, as the initialiser of the
// second static.
const SerialRecordBinding<Vector3>& Position()
{
    static SerialRecordBinding<Vector3> binding("Game.Traffic.Point", false);
    static const bool registered =
        (binding.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z).Register(), true);
    (void)registered;
    return binding;
}

// The registry's own descriptors, kept as addresses: ReadRoadMap recognises a map by comparing the
// document's type pointer with points.
struct RoadTypes
{
    const SerialType* point = nullptr;
    const SerialType* link = nullptr;
    const SerialType* points = nullptr;
    const SerialType* links = nullptr;
};

// The fields start as default SerialValues, so one that a caller leaves alone, such as LinkTarget
// in the link's factory, stays that way.
std::shared_ptr<SerialRecord> NewRecord(const SerialType& type, std::size_t fieldCount)
{
    auto record = std::make_shared<SerialRecord>();
    record->type = &type;
    record->fields.resize(fieldCount);
    return record;
}

SerialValue FloatValue(float value)
{
    return SerialTraits<float>::ToValue(value);
}

// Sets every field, but leaves the links an empty array and both route labels null. That is
// complete for the registry's blank point; GraphWriter::Fill replaces those three afterwards,
// since they need references to other records.
void FillPointDefaults(SerialRecord& record, const RoadTypes& types, const RoadPoint& point)
{
    record.fields[PointPosition] = Position().ToValue(point.Point);
    record.fields[PointRoadLinks] = SerialValue::Array(*types.links);
    record.fields[PointLineCount] = SerialTraits<std::int32_t>::ToValue(point.LineCount);
    record.fields[PointSpeedLimit] = FloatValue(point.SpeedLimit);
    record.fields[PointDistQwest] = FloatValue(point.DijkstraDistQwest);
    record.fields[PointDistUser] = FloatValue(point.DijkstraDistUser);
    record.fields[PointNextQwest] = SerialValue();
    record.fields[PointNextUser] = SerialValue();
}

// A point and its links hold each other, so the two record kinds are entered empty and given their
// fields afterwards. Both are shared: a link's number is taken even though nothing refers to it.
const RoadTypes& Types()
{
    static const RoadTypes types = [] {
        SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
        RoadTypes entered;
        entered.point = &registry.RegisterRecord("Game.Traffic.RoadPoint", SerialTypeRegistry::GameLibrary,
                                                 true, {}, nullptr);
        entered.link = &registry.RegisterRecord("Game.Traffic.RoadLink", SerialTypeRegistry::GameLibrary,
                                                true, {}, nullptr);
        entered.points = &registry.ArrayOf(*entered.point);
        entered.links = &registry.ArrayOf(*entered.link);
        const SerialType* floatType = &registry.Plain(PlainKind::Float);
        const SerialType& point = *entered.point;
        const SerialType& link = *entered.link;
        // The document's member order is this field order.
        registry.DefineFields(point,
                              {{"Point", &Position().Type()},
                               {"RoadLinks", entered.links},
                               {"LineCount", &registry.Plain(PlainKind::Int32)},
                               {"SpeedLimit", floatType},
                               {"DijkstraDistQwest", floatType},
                               {"DijkstraDistUser", floatType},
                               {"NextPointToQwest", &point},
                               {"NextPointToUserpoint", &point}},
                              [entered] {
                                  // entered is captured by value because it is a local of the
                                  // initialiser, while the registry keeps this factory beyond it.
                                  auto record = NewRecord(*entered.point, PointFieldCount);
                                  FillPointDefaults(*record, entered, RoadPoint{});
                                  return SerialValue::Record(std::move(record));
                              });
        registry.DefineFields(link, {{"Link", &point}, {"SpacerLineWidth", floatType}}, [&link] {
            auto record = NewRecord(link, LinkFieldCount);
            record->fields[LinkSpacer] = FloatValue(0.0f);
            return SerialValue::Record(std::move(record));
        });
        return entered;
    }();
    return types;
}

// Entered before the first frame, so a general read anywhere knows the map's kinds.
const bool roadTypesEntered = (Types(), true);

// Builds the records of a graph of points: one shared record per point, however often it is met.
class GraphWriter
{
public:
    explicit GraphWriter(const RoadTypes& types) : types(types) {}

    ~GraphWriter()
    {
        for (const auto& [point, record] : records) // the records hold each other in cycles
            record->fields.clear();
    }

    // The array keeps the order of the given points. A point reached only through a link also gets
    // a record but no entry of its own, and ReadRoadMap refuses such a text, so callers must list
    // every point that a link or route label leads to. A null or repeated pointer is written too,
    // and refused on reading.
    SerialValue Write(const std::vector<RoadPoint*>& points)
    {
        std::vector<SerialValue> items;
        items.reserve(points.size());
        for (RoadPoint* point : points)
            items.push_back(Reference(point));
        // Fill queues points instead of descending into them, so the depth of the graph costs no
        // stack. The loop ends because a point is queued only when its record is first made.
        while (!pending.empty())
        {
            const RoadPoint* point = pending.front();
            pending.pop_front();
            Fill(*point, *records.at(point));
        }
        return SerialValue::Array(*types.points, std::move(items));
    }

private:
    // Handing out the record before it is filled is what lets cycles close: for a linked to b and
    // b back to a, the link in b gets the record a already has.
    SerialValue Reference(const RoadPoint* point)
    {
        if (!point)
            return SerialValue();
        auto [found, added] = records.try_emplace(point);
        if (added)
        {
            found->second = NewRecord(*types.point, PointFieldCount);
            pending.push_back(point);
        }
        return SerialValue::Record(found->second);
    }

    // Each link gets a record of its own, so two links to the same target stay two, in their
    // order, while sharing the target's record.
    void Fill(const RoadPoint& point, SerialRecord& record)
    {
        FillPointDefaults(record, types, point);
        std::vector<SerialValue>& links = record.fields[PointRoadLinks].Items();
        links.reserve(point.RoadLinks.size());
        for (const RoadLink& link : point.RoadLinks)
        {
            auto written = NewRecord(*types.link, LinkFieldCount);
            written->fields[LinkTarget] = Reference(link.Link);
            written->fields[LinkSpacer] = FloatValue(link.SpacerLineWidth);
            links.push_back(SerialValue::Record(std::move(written)));
        }
        record.fields[PointNextQwest] = Reference(point.NextPointToQwest);
        record.fields[PointNextUser] = Reference(point.NextPointToUserpoint);
    }

    const RoadTypes& types;
    // Keyed by the point's address, so points with equal contents remain separate.
    std::unordered_map<const RoadPoint*, std::shared_ptr<SerialRecord>> records;
    std::deque<const RoadPoint*> pending;
};

// Turns the read records into points; the first fault found is the error.
class GraphReader
{
public:
    // Expects a value already known to be an array of road points. The points are held by
    // unique_ptr, so the addresses kept in byRecord stay good while the array grows and when it is
    // returned.
    std::optional<RoadPointArray> Read(const SerialValue& document, std::string& error)
    {
        const std::vector<SerialValue>& items = document.Items();
        RoadPointArray points;
        points.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const SerialRecord* record = items[i].RecordHandle().get();
            if (!record)
                return Refuse(error, "entry " + std::to_string(i) + " of the map is null");
            points.push_back(std::make_unique<RoadPoint>());
            // A repeated entry, such as {"$ref":"0"} after the point with that id, shares the
            // first one's record, so emplace finds the key taken.
            if (!byRecord.emplace(record, points.back().get()).second)
                return Refuse(error, "entry " + std::to_string(i) + " lists a point that is listed before");
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!Fill(*items[i].RecordHandle(), *points[i]))
                return Refuse(error, "point " + std::to_string(i) + " " + fault);
        return points;
    }

private:
    static std::optional<RoadPointArray> Refuse(std::string& error, std::string reason)
    {
        error = std::move(reason);
        return std::nullopt;
    }

    bool Fill(const SerialRecord& record, RoadPoint& point)
    {
        const SerialValue& position = record.fields[PointPosition];
        if (!Position().FromValue(position, point.Point))
            return Fault("has no position");
        for (const SerialValue& linkValue : record.fields[PointRoadLinks].Items())
        {
            const SerialRecord* link = linkValue.RecordHandle().get();
            if (!link)
                return Fault("has a null link");
            RoadLink read;
            // Resolve accepts null, which suits a route label but not a link, hence the extra test
            // of the target.
            if (!Resolve(link->fields[LinkTarget], read.Link) || !read.Link ||
                !SerialTraits<float>::FromValue(link->fields[LinkSpacer], read.SpacerLineWidth))
                return Fault("has a link that leads to no point of the map");
            point.RoadLinks.push_back(read);
        }
        bool plainRead =
            SerialTraits<std::int32_t>::FromValue(record.fields[PointLineCount], point.LineCount) &&
            SerialTraits<float>::FromValue(record.fields[PointSpeedLimit], point.SpeedLimit) &&
            SerialTraits<float>::FromValue(record.fields[PointDistQwest], point.DijkstraDistQwest) &&
            SerialTraits<float>::FromValue(record.fields[PointDistUser], point.DijkstraDistUser);
        if (!plainRead)
            return Fault("has a field of the wrong kind");
        if (!Resolve(record.fields[PointNextQwest], point.NextPointToQwest) ||
            !Resolve(record.fields[PointNextUser], point.NextPointToUserpoint))
            return Fault("has a route label that is no point of the map");
        return true;
    }

    // Null stays null; a point must be one the map lists.
    bool Resolve(const SerialValue& value, RoadPoint*& out) const
    {
        out = nullptr;
        if (value.IsNull())
            return true;
        // Looked up by the record's address: a point written whole inside a link but missing from
        // the top array has a record, yet is not found here.
        auto found = byRecord.find(value.RecordHandle().get());
        if (found == byRecord.end())
            return false;
        out = found->second;
        return true;
    }

    bool Fault(std::string what)
    {
        fault = std::move(what);
        return false;
    }

    // Filled completely before the first Fill. The keys point into the document being read, and
    // nothing clears them, so a reader serves one read.
    std::unordered_map<const SerialRecord*, RoadPoint*> byRecord;
    // Lacks the point's number, which Read puts in front, as in "point 0 has a null link".
    std::string fault;
};
} // namespace

std::string RoadMapDocument::WriteRoadMap(const std::vector<RoadPoint*>& points)
{
    // The writer has to outlive the JSONSerialize call, because its destructor empties the records
    // the written value refers to.
    GraphWriter writer(Types());
    return TesselSerializier::JSONSerialize(writer.Write(points));
}

std::optional<RoadPointArray> RoadMapDocument::ReadRoadMap(std::string_view text, std::string& error)
{
    // Fetched before parsing, so the road kinds are registered by the time the deserialiser meets
    // their names.
    const RoadTypes& types = Types();
    SerialValue document;
    try
    {
        document = TesselSerializier::JSONDeserialize(text);
    }
    catch (const TesselSerializier::Error& refused)
    {
        error = refused.what();
        return std::nullopt;
    }
    // The type member alone says the value is a map: a bare array, or any other kind, is not one.
    if (document.Type() != types.points)
    {
        // Null is asked about first because the other message reads the type's name. A tagged
        // number gives a text ending in "not a Game.Traffic.RoadPoint[]".
        error = document.IsNull()
                    ? std::string("the document is null")
                    : "the document holds a " + document.Type()->name + ", not a " + types.points->name;
        return std::nullopt;
    }
    return GraphReader().Read(document, error);
}
