#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class JsonType : std::uint8_t
{
    Null,
    Bool,
    Number,
    String,
    Array,
    Object,
};

struct JsonMember;

// One JSON value of the game's documents. A number keeps both its text (as read, or as a writer
// chose it) and its double, so a 64-bit id or an exact stored text survives a read. Objects keep
// their members in insertion order. Copying, comparing and destroying walk the tree with a heap
// stack, never recursion: a 100,000-deep value is as safe as a flat one.
class JsonValue
{
public:
    JsonValue() = default;
    // Defined below JsonMember: clang wants the member type complete wherever these are compiled.
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    JsonValue(double value);
    JsonValue(int value);
    JsonValue(std::int64_t value);
    JsonValue(std::string value);
    JsonValue(std::string_view value);
    JsonValue(const char* value);

    static JsonValue MakeArray();
    static JsonValue MakeObject();
    // A number whose written text is fixed: what was read, or what an exact number rule produced.
    static JsonValue MakeNumber(double value, std::string text);

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept = default;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    JsonType Type() const { return type; }
    bool IsNull() const { return type == JsonType::Null; }
    bool IsBool() const { return type == JsonType::Bool; }
    bool IsNumber() const { return type == JsonType::Number; }
    bool IsString() const { return type == JsonType::String; }
    bool IsArray() const { return type == JsonType::Array; }
    bool IsObject() const { return type == JsonType::Object; }

    // Reads of the wrong kind give the fallback, so a document with a wrong field kind never throws.
    bool GetBool(bool fallback = false) const { return type == JsonType::Bool ? flag : fallback; }
    double GetNumber(double fallback = 0.0) const { return type == JsonType::Number ? number : fallback; }
    const std::string& GetString() const;                  // empty for a value that is no string
    const std::string& NumberText() const { return text; } // empty when built from a double

    std::vector<JsonValue>& Items() { return items; }
    const std::vector<JsonValue>& Items() const { return items; }
    std::vector<JsonMember>& Members() { return members; }
    const std::vector<JsonMember>& Members() const { return members; }
    std::size_t Size() const;

    JsonValue& Append(JsonValue value); // turns a null into an array first
    // Replaces the member named key, or adds it last; turns a null into an object first.
    JsonValue& Set(std::string_view key, JsonValue value);
    const JsonValue* Find(std::string_view key) const; // the first member named key, or null
    JsonValue* Find(std::string_view key);

    // Structural equality: numbers by value (NaN equals NaN), objects by member order.
    bool operator==(const JsonValue& other) const;

private:
    static void CopyScalars(const JsonValue& from, JsonValue& to);

    JsonType type = JsonType::Null;
    bool flag = false;
    double number = 0.0;
    std::string text; // a string's bytes, or a number's text
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;
};

struct JsonMember
{
    std::string key;
    JsonValue value;
};

inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool value) : type(JsonType::Bool), flag(value) {}
inline JsonValue::JsonValue(double value) : type(JsonType::Number), number(value) {}
inline JsonValue::JsonValue(int value) : type(JsonType::Number), number(value) {}
inline JsonValue::JsonValue(std::string value) : type(JsonType::String), text(std::move(value)) {}
inline JsonValue::JsonValue(std::string_view value) : type(JsonType::String), text(value) {}
inline JsonValue::JsonValue(const char* value) : type(JsonType::String), text(value) {}
