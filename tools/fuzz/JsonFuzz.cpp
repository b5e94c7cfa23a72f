#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "JsonFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}
} // namespace

// Any bytes: the reader gives a value or a positioned error. Whatever it accepts, written compact
// or pretty, must read back as the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    JsonReadResult first = JsonReader::Read(input);
    if (!first.IsOk())
    {
        if (first.error->line < 1 || first.error->column < 1 || first.error->message.empty())
            Fault("an error without a position or message", input);
        return 0;
    }
    for (bool pretty : {false, true})
    {
        std::string written = JsonWriter::Write(first.value, {.pretty = pretty});
        JsonReadResult second = JsonReader::Read(written);
        if (!second.IsOk())
            Fault("the writer's text was refused", written);
        if (!(second.value == first.value))
            Fault("the round trip changed the value", written);
    }
    return 0;
}
