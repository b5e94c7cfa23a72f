/*
 * Turns graphs of SerialValue into tagged JSON text and back. Writing first counts how often
 * shared records are met, then builds a JsonValue tree and prints it under a policy that fixes the
 * form of numbers and strings. Reading parses the text into a tree and fills typed values from it.
 * Both directions use a stack of tasks instead of deep recursion, and a task points at the slot it
 * will fill, so a container must have its final size before tasks for its elements are queued.
 * Each call makes its own writer or reader, so ids mean nothing outside their text.
 */
#include "game/core/TesselSerializier.h"

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace
{
constexpr std::string_view TypeMember = "$type";
constexpr std::string_view ContentMember = "$content";
constexpr std::string_view IdMember = "$id";
constexpr std::string_view RefMember = "$ref";
constexpr std::string_view VersionMember = "$version";
constexpr char HexDigits[] = "0123456789abcdef";
constexpr int DoubleDigits = 15;
constexpr int FloatDigits = 7;
// Decimal exponents from -5 to 14 are written in fixed form, the rest with an E: 0.00001 stays
// "0.00001", while 1e15 becomes "1E+15".
constexpr int LowestFixedExponent = -5;
constexpr int FirstExponentFormExponent = 15;
// A value graph bigger than this is refused rather than written: a cycle through records that are
// not shared would otherwise be walked for ever.
constexpr std::size_t MaxWrittenValues = 50'000'000;

// The reader skips these names when it fills record fields and dictionary entries, so the members
// the writer adds beside the data are not taken for data.
bool IsMarker(std::string_view name)
{
    return name == TypeMember || name == ContentMember || name == IdMember || name == RefMember ||
           name == VersionMember;
}

void AppendUnit(char32_t unit, std::string& out)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += HexDigits[(unit >> shift) & 0xF];
}

// The code point of the UTF-8 sequence at text[at], and its length; length 0 for invalid bytes.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    length = 0;
    // The lead byte tells the length of the sequence. A continuation byte, 0x80 to 0xBF, cannot
    // lead and gets 0, as does ASCII, which WriteString handles before calling here.
    std::size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (count == 0 || lead > 0xF4 || at + count > text.size())
        return 0;
    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x3F >> (count - 1));
    for (std::size_t i = 1; i < count; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a code written in more bytes than it needs, such as C0 80 for zero, and the
    // surrogate range, which is not valid in UTF-8.
    if (code < smallest[count] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    length = count;
    return code;
}

class TaggedPolicy : public JsonWritePolicy
{
public:
    // PlainJson attaches the exact text to 32-bit integers, floats and doubles, and that text must
    // win here: a float formatted again as a double would show its binary remainder,
    // 0.100000001490116 instead of 0.1.
    void WriteNumber(const JsonValue& number, std::string& out) const override
    {
        if (number.NumberText().empty())
            out += TesselSerializier::DoubleText(number.GetNumber());
        else
            out += number.NumberText();
    }
    void WriteString(std::string_view text, std::string& out) const override
    {
        TesselSerializier::WriteString(text, out);
    }
};

JsonValue PlainJson(const SerialValue::Plain& plain)
{
    struct Visitor
    {
        JsonValue operator()(bool value) const { return JsonValue(value); }
        JsonValue operator()(std::int32_t value) const
        {
            return JsonValue::MakeNumber(value, std::to_string(value));
        }
        JsonValue operator()(std::int64_t value) const { return JsonValue(value); }
        JsonValue operator()(float value) const
        {
            return JsonValue::MakeNumber(value, TesselSerializier::FloatText(value));
        }
        JsonValue operator()(double value) const
        {
            return JsonValue::MakeNumber(value, TesselSerializier::DoubleText(value));
        }
        JsonValue operator()(const std::string& value) const { return JsonValue(value); }
    };
    return std::visit(Visitor{}, plain);
}

// Writes a general value as a JSON tree, walking a heap stack in text order.
class TreeWriter
{
public:
    // Meetings are counted before anything is written, because whether a record needs its "$id"
    // depends on references that come later in the text. The "$id" is written for every shared
    // record and taken off again at the end where nothing refers to it.
    JsonValue Run(const SerialValue& root)
    {
        CountMeetings(root);
        JsonValue result;
        tasks.push_back({&root, &SerialTypeRegistry::Instance().General(), &result});
        while (!tasks.empty())
        {
            Task task = tasks.back();
            tasks.pop_back();
            Write(task);
        }
        // Only a record met more than once keeps its "$id".
        for (auto [object, record] : sharedWritten)
            if (meetings[record] < 2)
                object->Members().pop_back();
        return result;
    }

private:
    // The declared type is what the place says it holds. Comparing it with the value's own type
    // decides whether a "$type" is written.
    struct Task
    {
        const SerialValue* value;
        const SerialType* declared;
        JsonValue* slot;
    };

    void CountMeetings(const SerialValue& root)
    {
        std::vector<const SerialValue*> pending{&root};
        std::size_t visited = 0;
        while (!pending.empty())
        {
            const SerialValue* value = pending.back();
            pending.pop_back();
            if (++visited > MaxWrittenValues)
                throw TesselSerializier::Error(
                    "the value is too large to write, or cyclic through unshared records");
            if (const SerialRecord* record = value->RecordHandle().get())
            {
                // The fields of a shared record are walked at the first meeting only, which ends
                // cycles through shared records. A record held by two fields counts 2 and keeps
                // its "$id"; one that is held once counts 1 and loses it.
                if (record->type->shared && ++meetings[record] > 1)
                    continue;
                for (const SerialValue& field : record->fields)
                    pending.push_back(&field);
            }
            for (const SerialValue& item : value->Items())
                pending.push_back(&item);
            for (const auto& [key, entry] : value->Entries())
            {
                pending.push_back(&key);
                pending.push_back(&entry);
            }
        }
    }

    void Write(const Task& task)
    {
        const SerialValue& value = *task.value;
        if (value.IsNull())
        {
            *task.slot = JsonValue();
            return;
        }
        const SerialType& type = *value.Type();
        const SerialRecord* record = value.RecordHandle().get();
        if (record && type.shared)
        {
            // The id is given before the fields are written, so a field that leads back to the
            // same record finds it here and becomes a "$ref". Tasks run in text order, so the full
            // record always comes before its references.
            auto known = ids.find(record);
            if (known != ids.end())
            {
                task.slot->Set(RefMember, std::to_string(known->second));
                return;
            }
            ids.emplace(record, nextId++);
        }
        // Types are compared by address, so both sides have to be the registry's own objects. The
        // root is declared General, hence a root value that is not null carries its type name.
        bool tagged = &type != task.declared;
        // These forms are JSON objects and can take "$type" as one more member. An empty
        // dictionary is written as an object whatever its key type, since it has no keys to put
        // into text.
        bool objectForm =
            type.kind == SerialKind::Record ||
            (type.kind == SerialKind::Dictionary && (type.HasTextKeys() || value.Entries().empty()));
        JsonValue* target = task.slot;
        // Arrays, scalars and dictionaries written as pairs have no room for a "$type", so they
        // are wrapped: the text abc in a General slot becomes an object with "$content" holding
        // "abc" and "$type" beside it. The target then moves to the inner value.
        if (tagged && !objectForm)
        {
            *task.slot = JsonValue::MakeObject();
            task.slot->Members().resize(2);
            task.slot->Members()[0].key = ContentMember;
            task.slot->Members()[1] = {std::string(TypeMember), JsonValue(type.name)};
            target = &task.slot->Members()[0].value;
        }
        std::size_t firstTask = tasks.size();
        switch (type.kind)
        {
        case SerialKind::General:
            *target = JsonValue();
            break;
        case SerialKind::Plain:
            *target = PlainJson(value.GetPlain());
            break;
        // A value without a member name is written as null, and its number is lost. When tagged,
        // the null sits inside "$content", a case that Read handles by itself.
        case SerialKind::Enum:
            if (const char* name = type.MemberName(value.EnumValue()))
                *target = JsonValue(name);
            else
                *target = JsonValue();
            break;
        case SerialKind::Record:
            WriteRecord(*record, type, tagged, *target);
            break;
        case SerialKind::Array:
            *target = JsonValue::MakeArray();
            // Sized once before the pointers are taken: growing the vector later would leave the
            // queued slots dangling.
            target->Items().resize(value.Items().size());
            for (std::size_t i = 0; i < value.Items().size(); ++i)
                tasks.push_back({&value.Items()[i], type.element, &target->Items()[i]});
            break;
        case SerialKind::Dictionary:
            WriteDictionary(value, type, tagged, objectForm, *target);
            break;
        }
        // Children were queued in text order; reversed, the stack hands them out in that order.
        std::reverse(tasks.begin() + static_cast<std::ptrdiff_t>(firstTask), tasks.end());
    }

    // Members come in the order fields, "$type", "$id". A tagged, shared record with three fields
    // gets five members, with "$type" at index 3 and "$id" at 4. The "$id" must stay last, because
    // Run removes it with pop_back. Tasks hold pointers to the members, so all of them are made in
    // a single resize.
    void WriteRecord(const SerialRecord& record, const SerialType& type, bool tagged, JsonValue& target)
    {
        target = JsonValue::MakeObject();
        std::size_t count = record.fields.size();
        target.Members().resize(count + (tagged ? 1 : 0) + (type.shared ? 1 : 0));
        for (std::size_t i = 0; i < count; ++i)
        {
            target.Members()[i].key = i < type.fields.size() ? type.fields[i].name : std::string();
            const SerialType* declared =
                i < type.fields.size() ? type.fields[i].type : &SerialTypeRegistry::Instance().General();
            tasks.push_back({&record.fields[i], declared, &target.Members()[i].value});
        }
        if (tagged)
            target.Members()[count] = {std::string(TypeMember), JsonValue(type.name)};
        if (type.shared)
        {
            // Write has already entered the record in ids, so this lookup finds its number and
            // does not insert a new one.
            target.Members().back() = {std::string(IdMember), JsonValue(std::to_string(ids[&record]))};
            sharedWritten.emplace_back(&target, &record);
        }
    }

    // With text keys the entries become members named by their keys. Otherwise the result is an
    // array of objects with "Key" and "Value", which lets a key be any value, even a record. Each
    // key is queued before its value, so an id first met in the key is known to the value.
    void WriteDictionary(const SerialValue& value, const SerialType& type, bool tagged, bool objectForm,
                         JsonValue& target)
    {
        const auto& entries = value.Entries();
        if (objectForm)
        {
            target = JsonValue::MakeObject();
            target.Members().resize(entries.size() + (tagged ? 1 : 0));
            for (std::size_t i = 0; i < entries.size(); ++i)
            {
                target.Members()[i].key = KeyText(entries[i].first);
                tasks.push_back({&entries[i].second, type.value, &target.Members()[i].value});
            }
            if (tagged)
                target.Members().back() = {std::string(TypeMember), JsonValue(type.name)};
            return;
        }
        target = JsonValue::MakeArray();
        target.Items().resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            JsonValue& pair = target.Items()[i];
            pair = JsonValue::MakeObject();
            pair.Members().resize(2);
            pair.Members()[0].key = "Key";
            pair.Members()[1].key = "Value";
            tasks.push_back({&entries[i].first, type.key, &pair.Members()[0].value});
            tasks.push_back({&entries[i].second, type.value, &pair.Members()[1].value});
        }
    }

    // Gives the member name for a dictionary written as an object. An enumeration key without a
    // name falls back to its number, and a null key to empty text.
    static std::string KeyText(const SerialValue& key)
    {
        if (key.IsNull())
            return {};
        if (key.Type()->kind == SerialKind::Enum)
        {
            const char* name = key.Type()->MemberName(key.EnumValue());
            return name ? name : std::to_string(key.EnumValue());
        }
        if (const auto* text = std::get_if<std::string>(&key.GetPlain()))
            return *text;
        return {};
    }

    std::vector<Task> tasks;
    // Filled by CountMeetings before the first Write and only read afterwards.
    std::unordered_map<const SerialRecord*, int> meetings;
    // Numbers are handed out from 0 in text order to every shared record written, including those
    // whose "$id" is removed later, so the ids left in a text can have gaps.
    std::unordered_map<const SerialRecord*, int> ids;
    // Points at finished objects inside the tree. The pointers hold until the end of Run because
    // no container there grows after its children are queued.
    std::vector<std::pair<JsonValue*, const SerialRecord*>> sharedWritten;
    int nextId = 0;
};

bool IsIntegerText(const JsonValue& number)
{
    const std::string& text = number.NumberText();
    return !text.empty() && text.find_first_of(".eEIN") == std::string::npos;
}

// Reads a JSON tree as a value of the asked type, walking a heap stack in text order, so that every
// "$id" is known before the "$ref"s that follow it.
class TreeReader
{
public:
    // Read queues children in text order and the loop reverses just the part it added, so the
    // first child is on top and its whole subtree is finished before the next child starts.
    SerialValue Run(const JsonValue& root, const SerialType& asked)
    {
        SerialValue result;
        tasks.push_back({&root, &asked, &result});
        try
        {
            while (!tasks.empty())
            {
                Task task = tasks.back();
                tasks.pop_back();
                std::size_t firstTask = tasks.size();
                Read(task);
                std::reverse(tasks.begin() + static_cast<std::ptrdiff_t>(firstTask), tasks.end());
            }
        }
        catch (const TesselSerializier::Error&)
        {
            // A refused text may already have linked records in a cycle: they are emptied here, or
            // nothing would ever free them.
            SerialGraph refused(std::move(graph));
            throw;
        }
        // The list holds weak pointers and does not keep the records alive by itself. It is handed
        // to the result so that cycles among shared records can be taken apart later.
        if (!graph.empty())
            result.KeepGraph(std::make_shared<SerialGraph>(std::move(graph)));
        return result;
    }

private:
    struct Task
    {
        const JsonValue* json;
        const SerialType* declared;
        SerialValue* slot;
    };

    [[noreturn]] static void Fail(const std::string& message) { throw TesselSerializier::Error(message); }

    // The order of the checks matters: a plain null ends at once, a "$ref" replaces everything
    // else in its object, "$type" may narrow the declared type, and "$content" unwraps what the
    // writer wrapped. Without markers the declared type and the JSON itself are used.
    void Read(const Task& task)
    {
        const JsonValue& json = *task.json;
        const SerialType& declared = *task.declared;
        if (json.IsNull())
        {
            // Strings, records, arrays, dictionaries and enumerations may be null; the other plain
            // kinds have no null and refuse it.
            if (declared.kind == SerialKind::Plain && declared.plain != PlainKind::String)
                Fail("null where a " + declared.name + " is expected");
            *task.slot = SerialValue();
            return;
        }
        const SerialType* type = &declared;
        const JsonValue* content = &json;
        const JsonValue* id = nullptr;
        if (json.IsObject())
        {
            if (const JsonValue* ref = json.Find(RefMember))
                return ReadReference(*ref, declared, *task.slot);
            if (const JsonValue* typeName = json.Find(TypeMember))
            {
                type = SerialTypeRegistry::Instance().Find(typeName->GetString());
                if (!typeName->IsString() || !type)
                    Fail("unknown $type '" + typeName->GetString() + "'");
                if (!type->Fits(declared))
                    Fail("a " + type->name + " where a " + declared.name + " is expected");
            }
            if (const JsonValue* inner = json.Find(ContentMember))
                content = inner;
            id = json.Find(IdMember);
        }
        // Calling Read again applies the null rule to the type named by the tag instead of the
        // declared one. It goes only one level deep, since a null returns at once.
        if (content->IsNull()) // a tagged null: an enumeration value without a name
            return Read({content, type, task.slot});
        if (type->kind == SerialKind::General)
            type = &InferredType(*content);
        switch (type->kind)
        {
        case SerialKind::General:
            break;
        case SerialKind::Plain:
            *task.slot = ReadPlain(*content, *type);
            break;
        case SerialKind::Enum:
            *task.slot = ReadEnum(*content, *type);
            break;
        case SerialKind::Record:
            ReadRecord(*content, *type, id, *task.slot);
            break;
        case SerialKind::Array:
            if (!content->IsArray())
                Fail(type->name + " needs a JSON array");
            *task.slot = SerialValue::Array(*type, std::vector<SerialValue>(content->Size()));
            for (std::size_t i = 0; i < content->Size(); ++i)
                tasks.push_back({&content->Items()[i], type->element, &task.slot->Items()[i]});
            break;
        case SerialKind::Dictionary:
            ReadDictionary(*content, *type, *task.slot);
            break;
        }
    }

    // A value with no "$type" where any kind may stand: only plain JSON says what it is.
    static const SerialType& InferredType(const JsonValue& json)
    {
        SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
        switch (json.Type())
        {
        case JsonType::Bool:
            return registry.Plain(PlainKind::Bool);
        case JsonType::String:
            return registry.Plain(PlainKind::String);
        case JsonType::Number:
            return registry.Plain(IsIntegerText(json) ? PlainKind::Int64 : PlainKind::Double);
        default:
            Fail("a JSON object or array without $type where any kind may stand");
        }
    }

    // The slot takes the very record read earlier and not a copy, which restores sharing and
    // cycles. Its actual type must still fit this place, as the text may refer to it from a field
    // of another type.
    void ReadReference(const JsonValue& ref, const SerialType& declared, SerialValue& slot)
    {
        auto known = records.find(ref.GetString());
        if (!ref.IsString() || known == records.end())
            Fail("unknown $ref '" + ref.GetString() + "'");
        if (!known->second->type->Fits(declared))
            Fail("a reference to a " + known->second->type->name + " where a " + declared.name +
                 " is expected");
        slot = SerialValue::Record(known->second);
    }

    static SerialValue ReadPlain(const JsonValue& json, const SerialType& type)
    {
        switch (type.plain)
        {
        case PlainKind::Bool:
            if (!json.IsBool())
                Fail("System.Boolean needs true or false");
            return SerialValue(type, json.GetBool());
        case PlainKind::String:
            if (!json.IsString())
                Fail("System.String needs a JSON string");
            return SerialValue(type, json.GetString());
        case PlainKind::Double:
            return SerialValue(type, ReadFloating(json, type));
        case PlainKind::Float: {
            double number = ReadFloating(json, type);
            float narrowed = static_cast<float>(number);
            // A finite number such as 1e300 turns infinite when narrowed and is refused, while a
            // value that was already infinite passes.
            if (std::isinf(narrowed) && std::isfinite(number))
                Fail("number " + json.NumberText() + " is out of range for System.Single");
            return SerialValue(type, narrowed);
        }
        case PlainKind::Int32:
        case PlainKind::Int64: {
            std::int64_t integer = 0;
            if (!ReadInteger(json, integer) ||
                (type.plain == PlainKind::Int32 && (integer < std::numeric_limits<std::int32_t>::min() ||
                                                    integer > std::numeric_limits<std::int32_t>::max())))
                Fail("'" + json.NumberText() + "' is not a " + type.name);
            if (type.plain == PlainKind::Int32)
                return SerialValue(type, static_cast<std::int32_t>(integer));
            return SerialValue(type, integer);
        }
        }
        Fail("unknown plain kind");
    }

    // Infinity only from its word: a literal too large for a double is out of range, not infinite.
    static double ReadFloating(const JsonValue& json, const SerialType& type)
    {
        if (!json.IsNumber())
            Fail(type.name + " needs a number");
        double number = json.GetNumber();
        if (std::isinf(number) && json.NumberText() != "Infinity" && json.NumberText() != "-Infinity")
            Fail("number " + json.NumberText() + " is out of range for " + type.name);
        return number;
    }

    // Takes integer text that fits 64 bits, and also floating forms of whole numbers: "5.0" and
    // "5e0" give 5, "5.5" is refused. Integer text is parsed directly, as a double could not hold
    // every 64-bit value exactly.
    static bool ReadInteger(const JsonValue& json, std::int64_t& out)
    {
        if (!json.IsNumber())
            return false;
        const std::string& text = json.NumberText();
        if (IsIntegerText(json))
        {
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
            return error == std::errc() && end == text.data() + text.size();
        }
        double number = json.GetNumber();
        // 2^63 as a double: the first value past the 64-bit range.
        constexpr double Limit = 9223372036854775808.0;
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too. The range has to be checked before the cast below, which is undefined
        // outside it.
        if (!(number >= -Limit && number < Limit) || std::trunc(number) != number)
            return false;
        out = static_cast<std::int64_t>(number);
        return true;
    }

    static SerialValue ReadEnum(const JsonValue& json, const SerialType& type)
    {
        std::int64_t number = 0;
        if (json.IsString())
        {
            if (!type.FindMember(json.GetString(), number))
                Fail("'" + json.GetString() + "' is no member of " + type.name);
        }
        // A number is taken only when it names a member: a value without a name writes as null,
        // so reading one in would not survive the next save.
        else if (!ReadInteger(json, number) || !type.MemberName(number))
            Fail(type.name + " needs a member name");
        return SerialValue::Enum(type, number);
    }

    // Starts from the type's default record, so a field the text does not mention keeps its
    // default. The fields are only queued here and get filled after this returns.
    void ReadRecord(const JsonValue& json, const SerialType& type, const JsonValue* id, SerialValue& slot)
    {
        if (!json.IsObject())
            Fail(type.name + " needs a JSON object");
        slot = type.factory();
        std::shared_ptr<SerialRecord> record = slot.RecordHandle();
        // Field indices come from the type but are used on the record, so both must have the same
        // number of fields.
        if (!record || record->fields.size() != type.fields.size())
            Fail(type.name + " has no default value to fill");
        if (type.shared)
        {
            // The record is entered under its id before its fields are read, so a "$ref" inside
            // them can lead back to it. This works although the writer puts "$id" last, because
            // Read looks it up by name first.
            if (id)
            {
                if (!id->IsString() || !records.emplace(id->GetString(), record).second)
                    Fail("repeated or malformed $id '" + id->GetString() + "'");
            }
            // Shared records are listed with or without an "$id", so that Run can hand them on or
            // empty them after a failure.
            graph.push_back(record);
        }
        for (const JsonMember& member : json.Members())
        {
            if (IsMarker(member.key))
                continue;
            int field = type.FieldIndex(member.key);
            if (field >= 0) // a member the record does not have is skipped, as an older save may hold one
                tasks.push_back({&member.value, type.fields[static_cast<std::size_t>(field)].type,
                                 &record->fields[static_cast<std::size_t>(field)]});
        }
    }

    // Accepts both forms the writer makes, whatever the key type: an object with keys as member
    // names, or an array of pairs. An empty object gives an empty dictionary.
    void ReadDictionary(const JsonValue& json, const SerialType& type, SerialValue& slot)
    {
        slot = SerialValue::Dictionary(type);
        auto& entries = slot.Entries();
        if (json.IsObject())
        {
            std::size_t count = 0;
            for (const JsonMember& member : json.Members())
                count += IsMarker(member.key) ? 0 : 1;
            entries.reserve(count); // the slots handed out below must not move
            for (const JsonMember& member : json.Members())
            {
                if (IsMarker(member.key))
                    continue;
                entries.emplace_back(KeyFromText(member.key, *type.key), SerialValue());
                tasks.push_back({&member.value, type.value, &entries.back().second});
            }
            return;
        }
        if (!json.IsArray())
            Fail(type.name + " needs an object or an array of Key and Value pairs");
        entries.reserve(json.Size()); // the slots handed out below must not move
        for (std::size_t i = 0; i < json.Size(); ++i)
        {
            // Adds an entry with a default key and value in place; both are filled when their
            // tasks run.
            entries.emplace_back(std::piecewise_construct, std::tuple<>(), std::tuple<>());
            const JsonValue& pair = json.Items()[i];
            const JsonValue* key = pair.Find("Key");
            const JsonValue* value = pair.Find("Value");
            if (!key || !value)
                Fail(type.name + " needs Key and Value in each pair");
            tasks.push_back({key, type.key, &entries[i].first});
            tasks.push_back({value, type.value, &entries[i].second});
        }
    }

    // A member name is always text, so a number key is parsed as JSON and passed through ReadPlain
    // with its usual checks: "12" becomes 12 for an Int32 key, while "abc" is refused.
    static SerialValue KeyFromText(const std::string& text, const SerialType& keyType)
    {
        if (keyType.kind == SerialKind::Enum)
            return ReadEnum(JsonValue(text), keyType);
        if (keyType.kind == SerialKind::Plain && keyType.plain == PlainKind::String)
            return SerialValue(keyType, text);
        if (keyType.kind == SerialKind::Plain)
        {
            JsonReadResult number = JsonReader::Read(text);
            if (number.IsOk() && number.value.IsNumber())
                return ReadPlain(number.value, keyType);
        }
        Fail("key '" + text + "' is not a " + keyType.name);
    }

    std::vector<Task> tasks;
    // Owns the records with an "$id" while reading lasts, so a later "$ref" finds them alive.
    std::unordered_map<std::string, std::shared_ptr<SerialRecord>> records;
    std::vector<std::weak_ptr<SerialRecord>> graph;
};
} // namespace

std::string TesselSerializier::JSONSerialize(const SerialValue& value)
{
    // The printer receives a pointer to the policy. It has no state, so one object serves all
    // calls.
    static const TaggedPolicy policy;
    return JsonWriter::Write(TreeWriter().Run(value), {.policy = &policy});
}

SerialValue TesselSerializier::JSONDeserialize(std::string_view text)
{
    return JSONDeserialize(text, SerialTypeRegistry::Instance().General());
}

SerialValue TesselSerializier::JSONDeserialize(std::string_view text, const SerialType& asked)
{
    JsonReadResult read = JsonReader::Read(text);
    if (!read.IsOk())
        throw Error("unreadable JSON: " + read.error->ToString());
    // The reader's tasks point into the parsed tree, so it has to stay alive in this function
    // until Run returns.
    return TreeReader().Run(read.value, asked);
}

// Keeps 15 significant digits, without trailing zeros. For 1234.5 the digits are "12345" and the
// exponent is 3, so four digits go before the point. Taking the exponent from the printed text
// means it already includes rounding: 999999999999999.9 rounds up to exponent 15 and comes out as
// "1E+15".
std::string TesselSerializier::DoubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // "%.14e" rounds to 15 significant digits: "-d.dddddddddddddde+XX".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", DoubleDigits - 1, value);
    std::string_view scientific(buffer);
    std::string sign = scientific.front() == '-' ? "-" : "";
    if (!sign.empty())
        scientific.remove_prefix(1);
    std::size_t exponentAt = scientific.find('e');
    // The offset is counted in scientific, which has lost its minus sign, so the sign's length is
    // added to index the full buffer. atoi reads the exponent with its own sign.
    int exponent = std::atoi(buffer + (sign.size() + exponentAt + 1));
    std::string digits;
    digits += scientific[0];
    digits.append(scientific.substr(2, exponentAt - 2));
    // One digit is always left, so zero, whose digits are all 0, still comes out as "0.0".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = sign;
    if (exponent < LowestFixedExponent || exponent >= FirstExponentFormExponent)
    {
        text += digits[0];
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return text + exponentText;
    }
    if (exponent >= 0)
    {
        // With exponent 3, "12" is filled up to "1200" and "12345" is split into "1234.5".
        std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            text += digits + std::string(integerDigits - digits.size(), '0');
        else
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    else
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // Keeps a whole double from looking like an integer: 100 becomes "100.0", which IsIntegerText
    // rejects, so without a "$type" it is still read as a Double.
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

// Rounds to seven digits in decimal first, then formats the nearest double. 0.1f is
// 0.100000001490116 as a double, but by this path it gives "0.1".
std::string TesselSerializier::FloatText(float value)
{
    constexpr float Highest = std::numeric_limits<float>::max();
    // Seven digits would turn the largest float into 3.402823E+38, which reads back as a smaller
    // one. The extremes therefore keep all 15 digits.
    if (!std::isfinite(value) || value == Highest || value == -Highest)
        return DoubleText(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", FloatDigits - 1, static_cast<double>(value));
    return DoubleText(std::strtod(buffer, nullptr));
}

void TesselSerializier::WriteString(std::string_view text, std::string& out)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            switch (c)
            {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case 7:
                out += "\\a";
                break;
            case 8:
                out += "\\b";
                break;
            case 9:
                out += "\\t";
                break;
            case 10:
                out += "\\n";
                break;
            case 12:
                out += "\\f";
                break;
            case 13:
                out += "\\r";
                break;
            case 0:
                out += "\\0";
                break;
            default:
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = DecodeUtf8(text, i, length);
        if (length == 0)
        {
            // An invalid byte becomes the replacement character and only that byte is passed over,
            // so decoding resumes at the next one. E2 82 at the end of the text gives two
            // replacements.
            AppendUnit(0xFFFD, out);
            ++i;
            continue;
        }
        if (code >= 0x10000)
        {
            code -= 0x10000;
            AppendUnit(0xD800 + (code >> 10), out);
            AppendUnit(0xDC00 + (code & 0x3FF), out);
        }
        else
            AppendUnit(code, out);
        i += length;
    }
    out += '"';
}
