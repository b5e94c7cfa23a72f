#pragma once

#include "engine/core/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

struct JsonError
{
    std::string message;
    int line = 0;   // from 1
    int column = 0; // from 1, in bytes

    std::string ToString() const; // "line 3, column 7: expected ':' after a member name"
};

struct JsonReadResult
{
    JsonValue value; // null when the text was refused
    std::optional<JsonError> error;

    bool IsOk() const { return !error; }
};

// Reads standard JSON plus the dialect of the game's data: the bare words NaN, Infinity and
// -Infinity; the escapes \a \v \0 beside the standard ones; raw control characters inside
// strings. Never throws, never recurses: any byte sequence gives a value or an error with its
// position.
class JsonReader
{
public:
    // Deeper documents are refused before they exhaust memory; no real document comes close.
    static constexpr int MaxDepth = 500000;

    static JsonReadResult Read(std::string_view text);
};
