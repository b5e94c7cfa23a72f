#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The texts of the game in Chinese and English. The language is the raw stored setting "lang"
// ("zh" or "en"); texts placed in scenes find theirs by key in the table of the current language.
//
// A table is a text resource ("zh", "en"), one entry a line, lines split at the line feed only:
//   key=text
// The key is what comes before the first "=", the text what lies between it and the next one, so a
// text never holds a "=". A line without "=" or with an empty key is skipped and a repeated key keeps
// its later text; both are logged with the table's name and the line's number.
class LocalizationManager
{
public:
    using Table = std::unordered_map<std::string, std::string>;

    static constexpr const char* LanguageKey = "lang";

    // The one manager of the run, made on first use: it reads both tables, stores "zh" as the
    // language when none is stored and applies the stored one.
    static LocalizationManager& GetInstance();

    // Whether the raw stored "lang" is exactly "zh", with no default: the rule of the texts that read
    // the setting themselves rather than through the manager.
    static bool IsStoredLanguageChinese();

    static Table ParseTable(std::string_view text, std::string_view tableName);
    // The table of that resource; empty (logged once, by the resource lookup) when it is missing.
    static Table LoadTable(std::string_view resource);

    const std::string& GetLanguage() const { return language; }
    // Makes lan the current language and stores it.
    void setLang(std::string lan);
    // The key's text in the Chinese table for "zh", in the English one for any other language; none
    // when the table lacks the key. The view stays valid for the run.
    std::optional<std::string_view> GetValue(std::string_view key) const;

private:
    LocalizationManager();

    std::string language = "zh";
    Table dic1; // Chinese
    Table dic2; // English
};
