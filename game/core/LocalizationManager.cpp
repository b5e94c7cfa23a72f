/*
 * Holds the Chinese and English text tables and the chosen language in one shared object. The
 * first GetInstance loads both tables and takes the language from the key-value store; later calls
 * return the same object. Lookups pick the table by the current language, so a switch through
 * setLang needs no reload.
 */
#include "game/core/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/KeyValueStore.h"

namespace
{
std::unique_ptr<LocalizationManager>& Instance()
{
    // A local static is built on first use, so the order in which static objects start does not
    // matter.
    static std::unique_ptr<LocalizationManager> instance;
    return instance;
}

// The tables are read once a run; a fresh run (and every test) reads them again.
const bool localizationReset = StaticReset::Register([] { Instance().reset(); });
} // namespace

bool LocalizationManager::IsStoredLanguageChinese()
{
    // Reads the store directly, so asking does not create the manager or load its tables.
    return KeyValueStore::Shared().GetString(LanguageKey) == "zh";
}

LocalizationManager& LocalizationManager::GetInstance()
{
    std::unique_ptr<LocalizationManager>& instance = Instance();
    if (!instance)
    {
        instance.reset(new LocalizationManager());
        KeyValueStore& store = KeyValueStore::Shared();
        // A first run stores "zh" at once through setLang, so the key exists from then on.
        if (!store.HasKey(LanguageKey))
            instance->setLang("zh");
        else
            instance->setLang(store.GetString(LanguageKey));
    }
    return *instance;
}

LocalizationManager::LocalizationManager() : dic1(LoadTable("zh")), dic2(LoadTable("en")) {}

LocalizationManager::Table LocalizationManager::ParseTable(std::string_view text, std::string_view tableName)
{
    Table table;
    int lineNumber = 0;
    while (true)
    {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::size_t equals = line.find('=');
        // Each bad line is logged and skipped, and the rest still loads. An empty line counts as
        // one without '=', also the one after a final line break.
        if (equals == std::string_view::npos || equals == 0)
            Log::Error("LocalizationManager: table '", tableName, "' line ", lineNumber,
                       equals == 0 ? " has an empty key" : " has no '='", "; skipped");
        else
        {
            std::string_view rest = line.substr(equals + 1);
            // The text ends at a second '=': "a=b=c" gives the key "a" and the text "b".
            std::string value(rest.substr(0, rest.find('=')));
            auto [entry, added] = table.try_emplace(std::string(line.substr(0, equals)), value);
            if (!added)
            {
                Log::Error("LocalizationManager: table '", tableName, "' line ", lineNumber,
                           " repeats the key '", entry->first, "'; the later text is kept");
                // try_emplace was given a copy, so value is still whole here and can be moved in.
                entry->second = std::move(value);
            }
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return table;
}

LocalizationManager::Table LocalizationManager::LoadTable(std::string_view resource)
{
    std::optional<std::string> text = Resources::LoadText(resource);
    // A table that can't be loaded becomes an empty one, and each lookup in it finds nothing.
    if (!text)
        return {};
    return ParseTable(*text, resource);
}

void LocalizationManager::setLang(std::string lan)
{
    language = std::move(lan);
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetString(LanguageKey, language);
    store.Save();
}

std::optional<std::string_view> LocalizationManager::GetValue(std::string_view key) const
{
    // Any language other than "zh" reads the English table, as setLang accepts every string.
    const Table& table = language == "zh" ? dic1 : dic2;
    auto found = table.find(std::string(key));
    if (found == table.end())
        return std::nullopt;
    // The view points into the table, so it must not be kept after the static reset destroys the
    // manager.
    return std::string_view(found->second);
}
