// A stand-in for libFuzzer where clang's is not built in: feeds LLVMFuzzerTestOneInput seeded,
// reproducible inputs made from the target's corpus (mutations, splices, truncations), random bytes
// and, now and then, very deep nestings. A crash or abort is the failure; finishing is the pass.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The return value is ignored by the loop in main, so a target can report a failure only by ending
// the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
// Mutated inserts these as C strings, so an entry with a zero byte inside would be cut short
// there.
const char* const Tokens[] = {
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\"",
    "\\",
    "\\u",
    "\\ud83d",
    "\\ude00",
    "NaN",
    "-Infinity",
    "1e999",
    "-0",
    "\"$type\"",
    "\"$content\"",
    "\"$id\"",
    "\"$ref\"",
    "\"$version\"",
    "\"0\"",
    "null",
    "true",
    "\x01",
    "\xff",
};

// One random engine serves every choice, so adding, removing or reordering a draw changes all
// later inputs of a seed. The corpus must hold at least one text before Next is called.
class Generator
{
public:
    Generator(std::vector<std::string> corpus, std::uint64_t seed) : corpus(std::move(corpus)), random(seed)
    {
    }

    // The result depends on the engine's state as well as on the run number, so one input can be
    // made again only by generating those before it.
    std::string Next(std::uint64_t run)
    {
        // Run 999 nests 1000 deep, run 1999 goes to 100000 and run 2999 to 1000000, after which
        // the depths repeat.
        if (run % 1000 == 999)
            return DeepNesting(run / 1000);
        // Values 4 to 7 fall to the default, so half of these draws give a mutation and an eighth
        // goes to each other kind.
        switch (Below(8))
        {
        case 0:
            return Pick();
        case 1:
            return Truncated(Pick());
        case 2:
            return RandomBytes();
        case 3:
            return Splice(Pick(), Pick());
        default:
            return Mutated(Pick());
        }
    }

private:
    std::size_t Below(std::size_t bound)
    {
        // The distribution includes both ends, hence the minus one. A bound of 0 would wrap to the
        // largest size_t, so callers whose length may be zero add 1.
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    }

    std::string Pick() { return corpus[Below(corpus.size())]; }

    // For "abc" the kept length is 0 to 3, so both the empty and the whole text can come out.
    std::string Truncated(const std::string& text) { return text.substr(0, Below(text.size() + 1)); }

    std::string RandomBytes()
    {
        std::string bytes(Below(64), '\0');
        for (char& c : bytes)
            c = static_cast<char>(Below(256));
        return bytes;
    }

    std::string Splice(const std::string& a, const std::string& b)
    {
        // The two cuts are independent, and either part may be empty: a start equal to the size is
        // valid for substr.
        return a.substr(0, Below(a.size() + 1)) + b.substr(Below(b.size() + 1));
    }

    // Works on its own copy, leaving the corpus text intact for later picks.
    std::string Mutated(std::string text)
    {
        std::size_t edits = 1 + Below(6);
        for (std::size_t i = 0; i < edits; ++i)
        {
            // Drawn again for each edit because the previous one may have changed the length. It
            // can equal the size, which insert, erase and substr accept but indexing for a bit
            // flip must not use.
            std::size_t at = Below(text.size() + 1);
            switch (Below(5))
            {
            case 0:
                if (at < text.size())
                    text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
                break;
            case 1:
                text.insert(at, 1, static_cast<char>(Below(256)));
                break;
            case 2:
                // Removes up to 7 bytes; erase stops at the end of the text by itself.
                text.erase(at, Below(8));
                break;
            case 3:
                text.insert(at, Tokens[Below(std::size(Tokens))]);
                break;
            default:
                // Repeats up to 15 bytes in place: "abcd" at 1 with a length of 2 becomes
                // "abcbcd".
                text.insert(at, text.substr(at, Below(16)));
                break;
            }
        }
        return text;
    }

    // Balanced and unbalanced, arrays and objects, up to past the reader's depth limit.
    std::string DeepNesting(std::uint64_t round)
    {
        static const std::size_t Depths[] = {1000, 100000, 1000000};
        std::size_t depth = Depths[round % std::size(Depths)];
        bool objects = Below(2) == 0;
        bool balanced = Below(3) != 0;
        std::string open = objects ? "{\"$content\":" : "[";
        std::string close = objects ? "}" : "]";
        std::string text;
        // Each level needs its opener and a closer of one byte, plus one byte for the "1". A
        // million objects with 12-byte openers reserve 13000001 bytes.
        text.reserve(depth * (open.size() + 1) + 1);
        for (std::size_t i = 0; i < depth; ++i)
            text += open;
        text += "1";
        // The unbalanced draw is at most depth - 1, so at least one opener stays unclosed.
        std::size_t closers = balanced ? depth : Below(depth);
        for (std::size_t i = 0; i < closers; ++i)
            text += close;
        return text;
    }

    std::vector<std::string> corpus;
    std::mt19937_64 random;
};

// Every file of the folder, in name order so that a seed always gives the same run.
std::vector<std::string> ReadCorpus(const char* folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries instead of throwing,
    // and main then prints the usage. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory iteration has no specified order, and Pick chooses by index.
    std::sort(files.begin(), files.end());
    std::vector<std::string> corpus;
    for (const std::filesystem::path& file : files)
    {
        std::ifstream stream(file, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return corpus;
}

bool ParseCount(const char* text, std::uint64_t& value)
{
    char* rest = nullptr;
    value = std::strtoull(text, &rest, 10);
    // Refuses text without digits, where rest stays at the start, and trailing characters, as in
    // "12x". The value is overwritten even then.
    return rest != text && *rest == '\0';
}
} // namespace

int main(int argc, char** argv)
{
    std::uint64_t runs = 20000;
    std::uint64_t seed = 1;
    std::vector<std::string> corpus;
    bool ok = true;
    for (int i = 1; ok && i < argc; ++i)
    {
        // Every option takes a value, so a name in last place is refused before argv[++i] is read.
        ok = i + 1 < argc;
        if (ok && std::strcmp(argv[i], "--runs") == 0)
            ok = ParseCount(argv[++i], runs);
        else if (ok && std::strcmp(argv[i], "--seed") == 0)
            ok = ParseCount(argv[++i], seed);
        else if (ok && std::strcmp(argv[i], "--corpus") == 0)
            ok = !(corpus = ReadCorpus(argv[++i])).empty();
        else
            ok = false;
    }
    if (!ok || corpus.empty())
    {
        std::fprintf(stderr,
                     "usage: %s --corpus FOLDER [--runs N] [--seed S] (a folder of one file or more)\n",
                     argv[0]);
        return 2;
    }
    Generator generator(std::move(corpus), seed);
    for (std::uint64_t run = 0; run < runs; ++run)
    {
        std::string input = generator.Next(run);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    // Reached only when no input ended the process. The casts match %llu whatever type uint64_t is
    // on the platform.
    std::printf("%llu inputs from seed %llu, no fault\n", static_cast<unsigned long long>(runs),
                static_cast<unsigned long long>(seed));
    return 0;
}
