/*
 * Parses JSON text in one forward pass over a cursor, building the value in place. ParseDocument
 * drives the work with a heap stack of open containers and calls the scalar, string and number
 * routines at each value. These return false after Fail has recorded a message and the cursor's
 * position, and the false travels up to Run. Run then replaces the partly built value with null
 * and works out the line and column.
 */
#include "engine/core/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The UTF-8 form of U+FEFF. It is skipped at the very start of the text only; anywhere else
// outside a string it is an unexpected character.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Encodes one code point in one to four bytes: the first byte carries the length and the top bits,
// the others six bits each. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. Surrogates are
// not checked here; ParseUnicodeEscape replaces them before calling.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Returns -1 for a character that is no hexadecimal digit, which ReadHex4 turns into an error.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Compares directly because a byte of UTF-8 text may be a negative char, which std::isdigit does
// not accept.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Holds pointers into the caller's text and copies none of it up front, so the text must outlive
// the parser. One parser serves one Run.
class Parser
{
public:
    explicit Parser(std::string_view text)
        : begin(text.data()), cursor(text.data()), end(text.data() + text.size())
    {
        if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
            cursor += ByteOrderMark.size();
    }

    JsonReadResult Run()
    {
        JsonReadResult result;
        SkipSpace();
        if (cursor == end)
            Fail("the text is empty");
        else if (ParseDocument(result.value))
        {
            SkipSpace();
            // A document is exactly one value; "{} x" is refused at the x.
            if (cursor != end)
                Fail("unexpected text after the value");
        }
        if (!failed)
            return result;
        // Drops whatever was built before the failure, so a caller cannot mistake a partial
        // document for a result.
        result.value = JsonValue();
        result.error = MakeError();
        return result;
    }

private:
    // The open containers live on a heap stack. A pointer into a parent's children stays valid
    // because a parent gains no child while one of its children is open.
    bool ParseDocument(JsonValue& root)
    {
        std::vector<JsonValue*> open;
        // The place where the next value goes. For [1,{"a":2}] it is the root, then item 0, then
        // item 1, then the value of "a". The closing brace and bracket then empty the stack, which
        // ends the loop.
        JsonValue* slot = &root;
        while (true)
        {
            SkipSpace();
            if (cursor == end)
                return Fail("unexpected end of text, a value was expected");
            bool completed = false;
            // Checked before the container opens, so MaxDepth levels pass and the next one fails
            // at its own bracket, even if that container is empty.
            if ((*cursor == '{' || *cursor == '[') &&
                open.size() >= static_cast<std::size_t>(JsonReader::MaxDepth))
                return Fail("nesting deeper than " + std::to_string(JsonReader::MaxDepth) + " levels");
            if (*cursor == '{')
            {
                ++cursor;
                *slot = JsonValue::MakeObject();
                SkipSpace();
                if (cursor != end && *cursor == '}')
                {
                    ++cursor;
                    completed = true;
                }
                else
                {
                    // The object goes on the stack before its first member is read, since
                    // BeginMember moves slot away from it.
                    open.push_back(slot);
                    if (!BeginMember(*slot, slot))
                        return false;
                }
            }
            else if (*cursor == '[')
            {
                ++cursor;
                *slot = JsonValue::MakeArray();
                SkipSpace();
                if (cursor != end && *cursor == ']')
                {
                    ++cursor;
                    completed = true;
                }
                else
                {
                    open.push_back(slot);
                    // The item is added before its value is read. After "[1," the same happens, so
                    // in "[1,]" the parser looks for a value and refuses the ']'.
                    slot->Items().emplace_back();
                    slot = &slot->Items().back();
                }
            }
            else
            {
                if (!ParseScalar(*slot))
                    return false;
                completed = true;
            }
            // A container that has just been opened still waits for its first value, so there is
            // nothing to close yet.
            if (!completed)
                continue;
            // Close every container this value finishes; stop where a new value is due.
            while (true)
            {
                // The root value itself is complete. Run checks what follows it.
                if (open.empty())
                    return true;
                JsonValue& parent = *open.back();
                SkipSpace();
                if (cursor == end)
                    return Fail(parent.IsArray() ? "unexpected end of text inside an array"
                                                 : "unexpected end of text inside an object");
                char c = *cursor;
                if (c == ',')
                {
                    ++cursor;
                    if (parent.IsArray())
                    {
                        parent.Items().emplace_back();
                        slot = &parent.Items().back();
                    }
                    else if (!BeginMember(parent, slot))
                        return false;
                    break;
                }
                // The closer must match the innermost container: in {"a":1] the ']' falls through
                // to the error.
                if ((c == ']' && parent.IsArray()) || (c == '}' && parent.IsObject()))
                {
                    ++cursor;
                    open.pop_back();
                    // The closed container is itself a finished value of its parent, so the same
                    // checks run again one level up.
                    continue;
                }
                return Fail(parent.IsArray() ? "expected ',' or ']' in an array"
                                             : "expected ',' or '}' in an object");
            }
        }
    }

    // Reads `"name" :` and points slot at the new member's value.
    bool BeginMember(JsonValue& object, JsonValue*& slot)
    {
        SkipSpace();
        if (cursor == end || *cursor != '"')
            return Fail("expected a member name in double quotes");
        // Appended without looking for an equal key, so duplicate members are all kept, in the
        // order of the text.
        object.Members().emplace_back();
        JsonMember& member = object.Members().back();
        if (!ParseString(member.key))
            return false;
        SkipSpace();
        if (cursor == end || *cursor != ':')
            return Fail("expected ':' after a member name");
        ++cursor;
        slot = &member.value;
        return true;
    }

    // Needs the cursor on a character, which ParseDocument has checked. It is also where a stray
    // closer or a lowercase "nan" ends up as an unexpected character.
    bool ParseScalar(JsonValue& value)
    {
        char c = *cursor;
        if (c == '"')
        {
            std::string text;
            if (!ParseString(text))
                return false;
            value = JsonValue(std::move(text));
            return true;
        }
        if (c == '-' || IsDigit(c))
            return ParseNumber(value);
        if (Word("true"))
            value = JsonValue(true);
        else if (Word("false"))
            value = JsonValue(false);
        else if (Word("null"))
            value = JsonValue();
        else if (Word("NaN"))
            value = JsonValue::MakeNumber(std::numeric_limits<double>::quiet_NaN(), "NaN");
        else if (Word("Infinity"))
            value = JsonValue::MakeNumber(std::numeric_limits<double>::infinity(), "Infinity");
        else
            return Fail(std::string("unexpected character '") + c + "'");
        return true;
    }

    // Moves the cursor only on a full match, so a failed try leaves it for the next word and for
    // the error position. What follows the word is not examined: in "[truex]" the x is refused by
    // the search for ',' or ']'.
    bool Word(std::string_view word)
    {
        if (static_cast<std::size_t>(end - cursor) < word.size() ||
            std::memcmp(cursor, word.data(), word.size()) != 0)
            return false;
        cursor += word.size();
        return true;
    }

    // Walks the number's grammar first and converts afterwards, keeping the exact text beside the
    // double, since digits beyond a double's precision would otherwise be lost.
    bool ParseNumber(JsonValue& value)
    {
        const char* start = cursor;
        if (*cursor == '-')
        {
            ++cursor;
            if (Word("Infinity"))
            {
                value = JsonValue::MakeNumber(-std::numeric_limits<double>::infinity(), "-Infinity");
                return true;
            }
        }
        if (cursor == end || !IsDigit(*cursor))
            return Fail("expected a digit");
        if (*cursor == '0')
        {
            ++cursor;
            // The cursor stands on the second digit, so "[01]" fails at column 3.
            if (cursor != end && IsDigit(*cursor))
                return Fail("a number may not start with 0");
        }
        else
            SkipDigits();
        if (cursor != end && *cursor == '.')
        {
            ++cursor;
            if (cursor == end || !IsDigit(*cursor))
                return Fail("expected a digit after '.'");
            SkipDigits();
        }
        if (cursor != end && (*cursor == 'e' || *cursor == 'E'))
        {
            ++cursor;
            if (cursor != end && (*cursor == '+' || *cursor == '-'))
                ++cursor;
            if (cursor == end || !IsDigit(*cursor))
                return Fail("expected a digit in the exponent");
            SkipDigits();
        }
        value = JsonValue::MakeNumber(ToDouble(start, cursor), std::string(start, cursor));
        return true;
    }

    static double ToDouble(const char* first, const char* last)
    {
        double number = 0.0;
        auto [rest, error] = std::from_chars(first, last, number);
        // from_chars leaves number unchanged when the value is out of range, so that 0.0 must not
        // be returned for something like 1e999.
        if (error == std::errc())
            return number;
        // Too large or too small for a double: strtod gives the infinity or the zero it rounds to.
        std::string copy(first, last);
        return std::strtod(copy.c_str(), nullptr);
    }

    void SkipDigits()
    {
        while (cursor != end && IsDigit(*cursor))
            ++cursor;
    }

    // Expects the cursor on the opening quote. Plain stretches are appended whole and each escape
    // on its own: a\nb adds "a", a line feed, then "b". Raw bytes pass through unchecked, control
    // characters and UTF-8 alike.
    bool ParseString(std::string& out)
    {
        ++cursor; // the opening quote
        while (true)
        {
            const char* run = cursor;
            while (cursor != end && *cursor != '"' && *cursor != '\\')
                ++cursor;
            out.append(run, cursor);
            if (cursor == end)
                return Fail("unterminated string");
            // Steps over the quote or the backslash; only the backslash goes on to ParseEscape.
            if (*cursor++ == '"')
                return true;
            if (!ParseEscape(out))
                return false;
        }
    }

    bool ParseEscape(std::string& out)
    {
        if (cursor == end)
            return Fail("unterminated string");
        char c = *cursor++;
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'a':
            out += '\a';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'v':
            out += '\v';
            return true;
        // Takes the single 0 and no further digits, so \012 gives a zero byte followed by "12".
        case '0':
            out += '\0';
            return true;
        case 'u':
            return ParseUnicodeEscape(out);
        default:
            // Steps back so that the error points at the unknown letter and not behind it.
            --cursor;
            return Fail(std::string("unknown escape '\\") + c + "'");
        }
    }

    // The cursor moves past the digits only when all four are good; an error therefore points at
    // the first of them.
    bool ReadHex4(char32_t& unit)
    {
        if (end - cursor < 4)
            return Fail("expected four hexadecimal digits after \\u");
        unit = 0;
        for (int i = 0; i < 4; ++i)
        {
            int digit = HexDigit(cursor[i]);
            if (digit < 0)
                return Fail("expected four hexadecimal digits after \\u");
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        cursor += 4;
        return true;
    }

    // A high surrogate joins a following \u low surrogate; a lone half of a pair reads as U+FFFD.
    bool ParseUnicodeEscape(std::string& out)
    {
        char32_t unit = 0;
        if (!ReadHex4(unit))
            return false;
        // The six characters are a whole second escape. With fewer left, the high half is replaced
        // here and the remaining text is judged by its own parse.
        if (unit >= 0xD800 && unit <= 0xDBFF && end - cursor >= 6 && cursor[0] == '\\' && cursor[1] == 'u')
        {
            const char* mark = cursor;
            cursor += 2;
            char32_t low = 0;
            if (!ReadHex4(low))
                return false;
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            cursor = mark; // not a pair: the next escape stands on its own
            AppendUtf8(out, ReplacementCharacter);
            return true;
        }
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? ReplacementCharacter : unit);
        return true;
    }

    void SkipSpace()
    {
        while (cursor != end && (*cursor == ' ' || *cursor == '\n' || *cursor == '\r' || *cursor == '\t'))
            ++cursor;
    }

    // Returns false so that callers can report and leave in one statement. The position is
    // wherever the cursor stands, so callers place it before calling. The first failure is the one
    // kept.
    bool Fail(std::string message)
    {
        if (!failed)
        {
            failed = true;
            failure = std::move(message);
            failureAt = cursor;
        }
        return false;
    }

    JsonError MakeError() const
    {
        JsonError error;
        error.message = failure;
        error.line = 1;
        const char* lineStart = begin;
        for (const char* p = begin; p < failureAt; ++p)
            if (*p == '\n')
            {
                ++error.line;
                lineStart = p + 1;
            }
        error.column = static_cast<int>(failureAt - lineStart) + 1;
        return error;
    }

    const char* begin;
    const char* cursor;
    const char* end;
    bool failed = false;
    std::string failure;
    const char* failureAt = nullptr;
};
} // namespace

std::string JsonError::ToString() const
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// Each call has a parser of its own, so no state passes from one text to the next.
JsonReadResult JsonReader::Read(std::string_view text)
{
    return Parser(text).Run();
}
