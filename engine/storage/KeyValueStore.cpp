/*
 * Holds typed values by key in memory and keeps them in one JSON file. A store reads its file when
 * built; the setters then change memory only, and Put keeps each entry's finished JSON text, so
 * Save just joins the pieces and replaces the file. StoreBatch and StoreDeferral hold saves back
 * by counting up in the store: the first ends with one save, the second leaves it owed. A file
 * that cannot be understood is renamed away before a save may replace it. One shared store serves
 * the process, and OpenSharedForGame adds the folder lock that decides whether it may save.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/DocumentNumber.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

namespace
{
// The file: {"entries":{"<key>":{"<kind>":<value>}, ...}}, one kind word per entry.
constexpr std::string_view EntriesMember = "entries";
constexpr std::string_view StringKind = "string";
constexpr std::string_view IntKind = "int";
constexpr std::string_view FloatKind = "float";

// Built on the first call, so it does not depend on the order in which statics in different
// sources start.
std::unique_ptr<KeyValueStore>& SharedStore()
{
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// Closed between tests and on a full restart: the next use reopens it in the data folder of then.
const bool sharedStoreReset = StaticReset::Register([] { SharedStore().reset(); });

std::string UtcTimestamp()
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::optional<std::int32_t> Int32Of(const JsonValue& value)
{
    std::optional<int> whole = value.IsNumber() ? DocumentNumber::ToInt(value.GetNumber()) : std::nullopt;
    // A fraction such as 3.5 never equals a whole number, so the comparison refuses it instead of
    // cutting it off.
    if (!whole || *whole != value.GetNumber())
        return std::nullopt;
    return *whole;
}

// A finite double beyond float's range, such as 1e39, has no defined cast to float, so it is
// refused; infinities and NaN have float forms and pass.
bool FitsFloat(double number)
{
    return !std::isfinite(number) || std::fabs(number) <= std::numeric_limits<float>::max();
}
} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path) : path(std::move(path))
{
    Load();
}

KeyValueStore& KeyValueStore::Shared()
{
    if (!SharedStore())
        OpenShared(Application::PersistentDataPath());
    return *SharedStore();
}

void KeyValueStore::OpenShared(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Error("KeyValueStore: cannot create the data folder '", folder.string(), "': ", error.message(),
                   "; saves will fail and the game runs on defaults");
    // The store is made even when the folder could not be, so callers still get one that works in
    // memory.
    SharedStore() = std::make_unique<KeyValueStore>(folder / FileName);
}

void KeyValueStore::OpenSharedForGame(const std::filesystem::path& folder)
{
    SharedStore().reset(); // its lock, if it held one, goes first: a lock conflicts with its own process
    OpenShared(folder);
    KeyValueStore& store = *SharedStore();
    store.lock = std::make_unique<DataFolderLock>(folder);
    if (store.lock->IsHeld())
    {
        // Only the holder of the lock may do this: otherwise a temporary could belong to the other
        // game's save in progress.
        Files::RemoveLeftovers(store.path); // the temporaries of saves cut short by a crash
        return;
    }
    store.readOnly = true;
    Log::Error("KeyValueStore: another game is running on the data folder '", folder.string(),
               "'; this one reads it but saves nothing");
}

// Null for a missing key and for one of another kind, so GetInt on a stored string gives the
// fallback.
template <typename T> const T* KeyValueStore::Find(std::string_view key) const
{
    auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second.value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const
{
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const
{
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value)
{
    Put(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value)
{
    Put(key, value);
}

// Sets the value and its file text together: coins set to 5 gives "coins":{"int":5}, which adds 17
// characters to textBytes. That sum must match the entries' texts, as SerializedText sizes its
// buffer by it.
void KeyValueStore::Put(std::string_view key, Value value)
{
    static const JsonWritePolicy policy;
    std::string text;
    policy.WriteString(key, text);
    text += ":{";
    if (const auto* string = std::get_if<std::string>(&value))
    {
        policy.WriteString(StringKind, text);
        text += ':';
        policy.WriteString(*string, text);
    }
    else if (const auto* integer = std::get_if<std::int32_t>(&value))
    {
        policy.WriteString(IntKind, text);
        text += ':';
        text += std::to_string(*integer);
    }
    else
    {
        policy.WriteString(FloatKind, text);
        text += ':';
        policy.WriteNumber(JsonValue(static_cast<double>(std::get<float>(value))), text);
    }
    text += '}';
    auto found = entries.find(key);
    if (found == entries.end())
    {
        // Counted before the move below takes the text away.
        textBytes += text.size();
        entries.emplace(std::string(key), Entry{std::move(value), std::move(text)});
        return;
    }
    // A save after every purchase mostly rewrites keys it has seen: keep their node and key.
    textBytes += text.size() - found->second.text.size();
    found->second = Entry{std::move(value), std::move(text)};
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    return entries.find(key) != entries.end();
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    auto found = entries.find(key);
    if (found == entries.end())
        return;
    // Taken off first, because erasing destroys the text.
    textBytes -= found->second.text.size();
    entries.erase(found);
}

void KeyValueStore::DeleteAll()
{
    entries.clear();
    textBytes = 0;
}

// True means written or put off, not surely on disk. An open batch is asked first, then a
// deferral, so a batch that closes inside a deferral passes its save on to it. Both come before
// the read-only and refused checks, which answer once the save is really tried.
bool KeyValueStore::Save()
{
    if (batchDepth > 0)
    {
        savePending = true;
        return true;
    }
    if (deferralDepth > 0)
    {
        saveOwed = true;
        return true;
    }
    if (readOnly)
        return false; // said once, when the store opened
    if (saveRefused)
    {
        Log::Error("KeyValueStore: not saving '", path.string(),
                   "': it holds an unreadable file that could not be set aside");
        return false;
    }
    if (!WriteFile(SerializedText()))
        return false;
    saveOwed = false; // the file now holds every value, the held-back ones too
    return true;
}

// With nothing owed this succeeds without a write; a failed save stays owed, so it can be tried
// again.
bool KeyValueStore::SaveOwed()
{
    return !saveOwed || Save();
}

std::string KeyValueStore::SerializedText() const
{
    constexpr std::string_view Opening = "{\"entries\":{";
    constexpr std::string_view Closing = "\n}}\n";
    constexpr std::string_view Separator = ",\n";
    std::string out;
    // Sized once: a 1,000-key store would otherwise grow and copy its text a dozen times a save.
    out.reserve(Opening.size() + textBytes + entries.size() * Separator.size() + Closing.size());
    out += Opening;
    // The first entry follows a bare line break, the later ones a comma too, so no comma trails.
    // An empty store still gives valid JSON with no entries.
    std::string_view separator = "\n";
    for (const auto& [key, entry] : entries)
    {
        out += separator;
        separator = Separator;
        out += entry.text;
    }
    out += Closing;
    return out;
}

bool KeyValueStore::WriteFile(const std::string& text) const
{
    std::string failure = Files::Replace(path, text);
    if (failure.empty())
        return true;
    Log::Error("KeyValueStore: cannot save '", path.string(), "': ", failure,
               "; the values stay in memory and the old file is unchanged");
    return false;
}

// One bad entry condemns the whole file, even after good ones were stored, and SetAside drops
// those again. Good entries go through the setters, which rebuild their text.
void KeyValueStore::Load()
{
    std::optional<std::string> text = Files::ReadText(path);
    if (!text)
        return; // a first start: nothing stored yet
    JsonReadResult read = JsonReader::Read(*text);
    if (!read.IsOk())
        return SetAside("it is not JSON (" + read.error->ToString() + ")");
    const JsonValue* stored = read.value.Find(EntriesMember);
    if (!stored || !stored->IsObject())
        return SetAside("it has no \"entries\" object");
    for (const JsonMember& member : stored->Members())
    {
        const JsonValue& entry = member.value;
        if (!entry.IsObject() || entry.Size() != 1)
            return SetAside("entry '" + member.key + "' is not one kind and value");
        // The kind word picks the check: {"int":7} is stored, while {"int":3.5} and {"string":7}
        // are refused.
        const auto& [kind, value] = entry.Members().front();
        if (kind == StringKind && value.IsString())
            SetString(member.key, value.GetString());
        else if (std::optional<std::int32_t> integer = Int32Of(value); kind == IntKind && integer)
            SetInt(member.key, *integer);
        else if (kind == FloatKind && value.IsNumber() && FitsFloat(value.GetNumber()))
            SetFloat(member.key, static_cast<float>(value.GetNumber()));
        else
            return SetAside("entry '" + member.key + "' has a bad " + kind + " value");
    }
}

void KeyValueStore::SetAside(const std::string& reason)
{
    DeleteAll();
    std::filesystem::path aside = path;
    aside += ".corrupt-" + UtcTimestamp();
    // Two bad files within a second must not overwrite each other's kept copy.
    for (int n = 2; std::filesystem::exists(aside); ++n)
    {
        aside = path;
        aside += ".corrupt-" + UtcTimestamp() + "-" + std::to_string(n);
    }
    std::error_code error;
    // Once renamed, nothing is left at path, so a later save starts a new file.
    std::filesystem::rename(path, aside, error);
    if (error)
    {
        // The unreadable file stays where it is, so no save may replace it.
        saveRefused = true;
        Log::Error("KeyValueStore: '", path.string(), "' is unreadable: ", reason,
                   "; could not set it aside (", error.message(),
                   "); starting from defaults and not saving over it");
    }
    else
        Log::Error("KeyValueStore: '", path.string(), "' is unreadable: ", reason, "; kept as '",
                   aside.string(), "', starting from defaults");
}

StoreBatch::StoreBatch(KeyValueStore& store) : store(store)
{
    ++store.batchDepth;
}

// Only the outermost batch saves, and only if a save was asked for: three saves inside nested
// batches become one. The depth must reach 0 before Save is called, or Save would just note the
// request again.
StoreBatch::~StoreBatch()
{
    if (--store.batchDepth > 0 || !store.savePending)
        return;
    store.savePending = false;
    store.Save();
}

StoreDeferral::StoreDeferral(KeyValueStore& store) : store(store)
{
    ++store.deferralDepth;
}

// Unlike a batch, this does not save at its end; the owed save waits for SaveOwed or the next save
// that succeeds.
StoreDeferral::~StoreDeferral()
{
    --store.deferralDepth;
}
