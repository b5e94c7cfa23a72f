// Config, part two: the configuration document, tagged JSON of a general table.

#include "engine/core/Log.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/Config.h"
#include "game/core/SerialTraits.h"
#include "game/core/TesselSerializier.h"

namespace
{

// The type of a document and of each mode in it: text keys with values of any kind.
const SerialType& GeneralTable()
{
    SerialTypeRegistry& types = SerialTypeRegistry::Instance();
    return types.DictionaryOf(types.Plain(PlainKind::String), types.General());
}

const SerialType& FloatTable()
{
    SerialTypeRegistry& types = SerialTypeRegistry::Instance();
    return types.DictionaryOf(types.Plain(PlainKind::String), types.Plain(PlainKind::Float));
}

// Looks only at the key type, so general and float tables both pass. A value without a type is
// refused before its kind is read.
bool IsTextTable(const SerialValue& value)
{
    const SerialType* type = value.Type();
    return type && type->kind == SerialKind::Dictionary && type->key->kind == SerialKind::Plain &&
           type->key->plain == PlainKind::String;
}

std::string KeyText(const SerialValue& key)
{
    std::string text;
    SerialTraits<std::string>::FromValue(key, text);
    return text;
}

// Takes any arithmetic value, so a whole number 1 becomes 1.0, but refuses bool, which C++ also
// counts as arithmetic: true is not a time of one second. On false, out is left as it was.
bool NumberOf(const SerialValue& value, float& out)
{
    if (!value.Type() || value.Type()->kind != SerialKind::Plain)
        return false;
    return std::visit(
        [&out](const auto& plain) {
            using T = std::decay_t<decltype(plain)>;
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            {
                out = static_cast<float>(plain);
                return true;
            }
            return false;
        },
        value.GetPlain());
}

} // namespace

// Lays a document over the present tables: keys it names are replaced, modes it adds are created,
// and the rest keeps its values. It may leave modes incomplete, which is why LoadDefault calls
// CompleteModes afterwards.
void Config::MergeDocument(const std::string& text)
{
    GeneralTable(); // both table kinds must be in the type table before a document names them
    FloatTable();
    SerialValue document;
    // The whole text is parsed before any table is touched, so a document that cannot be read
    // changes nothing.
    try
    {
        document = TesselSerializier::JSONDeserialize(text);
    }
    catch (const std::exception& error)
    {
        Log::Error(GetTypeName(), " on '", GetName(), "': the configuration document is unreadable (",
                   error.what(), "); the built-in tables stand");
        return;
    }
    if (!IsTextTable(document))
        return;
    for (const auto& [modeKey, modeValue] : document.Entries())
    {
        if (!IsTextTable(modeValue))
            continue;
        const std::string mode = KeyText(modeKey);
        // The name is reserved: a document's entry called "Transitions" is read as times per mode
        // and never as a mode.
        if (mode == "Transitions")
        {
            for (const auto& [key, seconds] : modeValue.Entries())
            {
                float number = 0.0f;
                if (NumberOf(seconds, number))
                    Transitions.Set(KeyText(key), number);
                else
                    Log::Error(GetTypeName(), ": the transition time of '", KeyText(key),
                               "' is no number; skipped");
            }
            continue;
        }
        for (const auto& [keyValue, array] : modeValue.Entries())
        {
            const std::string key = KeyText(keyValue);
            // Caught per key, so one bad parameter costs only itself and the rest of the mode is
            // still merged.
            try
            {
                std::unique_ptr<Param> param = Param::FromDocument(array);
                // The blend walks the first mode's keys: a key of another kind there could never blend.
                // Looked up afresh: a mode the document adds may move the tables in memory.
                const std::unique_ptr<Param>* expected = Params.At(0).second.Find(key);
                // If the first mode holds MinDistance as a Range, a Bool under that key is refused
                // in every mode. A key the first mode lacks has nothing to be compared with and is
                // accepted.
                if (expected && (*expected)->Type() != param->Type())
                    throw Param::FormatError(std::string("a ") + Param::KindName(param->Type()) +
                                             " where the table holds a " +
                                             Param::KindName((*expected)->Type()));
                // Params[mode] creates a missing mode, so it is reached only after the checks: a
                // mode whose keys are all bad is not added.
                Params[mode].Set(key, std::move(param));
            }
            catch (const Param::FormatError& error)
            {
                Log::Error(GetTypeName(), " on '", GetName(), "': mode '", mode, "', key '", key,
                           "': ", error.what(), "; skipped");
            }
        }
    }
}

// Writes the layout MergeDocument reads: one table per mode, then the times. The values come from
// the mode tables, so a blend in progress does not affect the file.
void Config::Serialize(const std::string& file) const
{
    std::vector<SerialValue::Entry> modes;
    for (const auto& [mode, table] : Params)
    {
        std::vector<SerialValue::Entry> params;
        for (const auto& [key, param] : table)
            params.emplace_back(SerialTraits<std::string>::ToValue(key), param->Serialize());
        modes.emplace_back(SerialTraits<std::string>::ToValue(mode),
                           SerialValue::Dictionary(GeneralTable(), std::move(params)));
    }
    // With a single mode there is nothing to switch to, so its time is left out, and a later load
    // gives it the default.
    if (Params.Size() > 1)
    {
        std::vector<SerialValue::Entry> times;
        for (const auto& [mode, seconds] : Transitions)
            times.emplace_back(SerialTraits<std::string>::ToValue(mode),
                               SerialTraits<float>::ToValue(seconds));
        modes.emplace_back(SerialTraits<std::string>::ToValue(std::string("Transitions")),
                           SerialValue::Dictionary(FloatTable(), std::move(times)));
    }
    const std::string text =
        TesselSerializier::JSONSerialize(SerialValue::Dictionary(GeneralTable(), std::move(modes)));
    // An empty text is not written, so an existing file is not replaced by nothing.
    if (!text.empty())
        CameraUtils::IO::WriteTextFile(file, text);
}
