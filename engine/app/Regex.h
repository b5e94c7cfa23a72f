#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>

// A regular expression in the ECMAScript dialect: "." matches any character but a line break, so
// ">.*\n" takes one header line. A pattern that does not compile is logged once and matches nothing.
class Regex
{
public:
    explicit Regex(std::string_view pattern);

    bool IsValid() const { return compiled.has_value(); }
    bool IsMatch(std::string_view text) const; // anywhere in the text
    // Every match replaced; the replacement may name groups as $1, $2 and the whole match as $&.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    static std::string Replace(std::string_view text, std::string_view pattern, std::string_view replacement)
    {
        return Regex(pattern).Replace(text, replacement);
    }

private:
    std::optional<std::regex> compiled;
};
