#pragma once

#include "engine/core/JsonValue.h"

#include <string>
#include <string_view>

// How numbers and strings become text. The default writes a number's double as the shortest text
// that reads back to the same double (NaN, Infinity and -Infinity as bare words) and escapes
// strings the standard way, leaving UTF-8 as it is. A format with an exact number or escape rule
// of its own overrides either.
class JsonWritePolicy
{
public:
    virtual ~JsonWritePolicy() = default;

    virtual void WriteNumber(const JsonValue& number, std::string& out) const;
    virtual void WriteString(std::string_view text, std::string& out) const;
};

struct JsonWriteOptions
{
    bool pretty = false;                     // members and items on their own lines, indented
    int indent = 2;                          // spaces per level when pretty
    const JsonWritePolicy* policy = nullptr; // null: the default policy
};

class JsonWriter
{
public:
    static std::string Write(const JsonValue& value, const JsonWriteOptions& options = {});
};
