/*
 * Turns a JsonValue tree into text with a stack of open containers. WriteValue writes a scalar at
 * once or opens a container and pushes a frame; Run then takes the top frame's next child, adding
 * commas, keys and closing brackets. Number and string text comes from the policy, while layout
 * comes from the options and the depth of the stack.
 */
#include "engine/core/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace
{
constexpr char HexDigits[] = "0123456789abcdef";
// Indentation stops growing here: a pathologically deep document would otherwise grow
// quadratically when pretty-printed. No hand-read document gets near it.
constexpr std::size_t MaxIndentLevels = 64;

// Holds references to the options and policy, so it must not outlive them, and serves a single Run
// because that moves the output away.
class Writer
{
public:
    Writer(const JsonWriteOptions& options, const JsonWritePolicy& policy) : options(options), policy(policy)
    {
    }

    // Containers open on a heap stack; each frame remembers the next child to write.
    std::string Run(const JsonValue& root)
    {
        WriteValue(root);
        while (!open.empty())
        {
            Frame& frame = open.back();
            const JsonValue& container = *frame.container;
            if (frame.next == container.Size())
            {
                // Popped before NewLine so the closing bracket is indented like the line that
                // opened the container, one level less than its children.
                open.pop_back();
                NewLine();
                out += container.IsArray() ? ']' : '}';
                continue;
            }
            if (frame.next > 0)
                out += ',';
            NewLine();
            const JsonValue* child = nullptr;
            if (container.IsArray())
                child = &container.Items()[frame.next];
            else
            {
                const JsonMember& member = container.Members()[frame.next];
                policy.WriteString(member.key, out);
                out += options.pretty ? ": " : ":";
                child = &member.value;
            }
            // Advanced before WriteValue, which may push a frame and reallocate open, leaving the
            // frame reference dangling. The container and child references point into the tree and
            // are not affected.
            ++frame.next;
            WriteValue(*child);
        }
        // out is a member, so without the move it would be copied.
        return std::move(out);
    }

private:
    struct Frame
    {
        const JsonValue* container;
        std::size_t next;
    };

    void WriteValue(const JsonValue& value)
    {
        switch (value.Type())
        {
        case JsonType::Null:
            out += "null";
            break;
        case JsonType::Bool:
            out += value.GetBool() ? "true" : "false";
            break;
        case JsonType::Number:
            policy.WriteNumber(value, out);
            break;
        case JsonType::String:
            policy.WriteString(value.GetString(), out);
            break;
        case JsonType::Array:
        case JsonType::Object:
            // Empty containers are written whole and get no frame, so they stay on one line even
            // when pretty.
            if (value.Size() == 0)
                out += value.IsArray() ? "[]" : "{}";
            else
            {
                out += value.IsArray() ? '[' : '{';
                // The frame keeps the address of value, so the tree must not change until Run
                // returns.
                open.push_back({&value, 0});
            }
            break;
        }
    }

    void NewLine()
    {
        if (!options.pretty)
            return;
        out += '\n';
        // The depth is the number of open containers: two open with an indent of 2 give 4 spaces,
        // and from 64 levels on it stays at 128.
        out.append(std::min(open.size(), MaxIndentLevels) * static_cast<std::size_t>(options.indent), ' ');
    }

    const JsonWriteOptions& options;
    const JsonWritePolicy& policy;
    std::vector<Frame> open;
    std::string out;
};
} // namespace

void JsonWritePolicy::WriteNumber(const JsonValue& number, std::string& out) const
{
    // Works from the double and ignores NumberText, so a number read as 1.50 is written as 1.5.
    double value = number.GetNumber();
    if (std::isnan(value))
        out += "NaN";
    else if (std::isinf(value))
        out += value > 0 ? "Infinity" : "-Infinity";
    else
    {
        // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so
        // 32 are enough.
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
    }
}

// Copies unescaped stretches in one piece. For a, newline, b, c the newline flushes "a", its
// escape follows, and the last append adds "bc".
void JsonWritePolicy::WriteString(std::string_view text, std::string& out) const
{
    out += '"';
    std::size_t run = 0; // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and be taken for a control character.
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\')
            continue; // the common case, kept out of the switch
        const char* escape = nullptr;
        switch (c)
        {
        case '"':
            escape = "\\\"";
            break;
        case '\\':
            escape = "\\\\";
            break;
        case '\b':
            escape = "\\b";
            break;
        case '\f':
            escape = "\\f";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        case '\t':
            escape = "\\t";
            break;
        default:
            break;
        }
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (escape)
            out += escape;
        else
        {
            out += "\\u00";
            out += HexDigits[(c >> 4) & 0xF];
            out += HexDigits[c & 0xF];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

std::string JsonWriter::Write(const JsonValue& value, const JsonWriteOptions& options)
{
    static const JsonWritePolicy defaultPolicy;
    return Writer(options, options.policy ? *options.policy : defaultPolicy).Run(value);
}
