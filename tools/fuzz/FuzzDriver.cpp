// A stand-in for libFuzzer where clang's is not built in: feeds LLVMFuzzerTestOneInput seeded,
// reproducible inputs made from a small corpus (mutations, splices, truncations), random bytes
// and, now and then, very deep nestings. A crash or abort is the failure; finishing is the pass.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
const char* const Corpus[] = {
    "{}",
    "[]",
    "null",
    "[true,false,null,0,-0,12,-3.5,1e3,2E-2,NaN,Infinity,-Infinity]",
    R"({"name":"Lamp","tag":"Untagged","layer":0,"active":true,"transform":{"position":[1,2,3]}})",
    R"("\a\b\f\n\r\t\v\0\\\"\/\u00e9\ud83d\ude00\ud800")",
    R"({"$content":5,"$type":"System.Int32"})",
    R"({"$content":0.699999988079071,"$type":"System.Double"})",
    R"({"$content":"Taxi","$type":"Game.Vehicle.VehicleList"})",
    R"({"$content":" -12.5e3","$type":"System.String"})",
    R"({"isDone":false,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})",
    R"({"$content":[{"$content":"Range","$type":"System.String"},{"$content":60.0,"$type":"System.Single"}],"$type":"System.Object[]"})",
    R"([{"name":"A","links":[{"to":{"name":"B","links":[{"to":{"$ref":"0"}}],"$id":"2"}}],"$id":"0"},{"$ref":"2"}])",
    R"({"a":[[[{"b":[1,{"c":"d"}]}]]],"e":""})",
    R"({"name":"Walker","parameters":[{"name":"Speed","type":"Float"},{"name":"Jump","type":"Trigger"},{"name":"Down","type":"Bool"},{"name":"Pose","type":"Int","default":2}],"layers":[{"name":"Base","entry":"Idle","anyState":[{"to":"Air.Fall","conditions":[{"parameter":"Jump","mode":"If"}],"canTransitionToSelf":true}],"states":[{"name":"Idle","speedParameter":"Speed","clip":"Wave","transitions":[{"to":"Run","conditions":[{"parameter":"Speed","mode":"Greater","threshold":0.5}]},{"to":"Idle","exitTime":0.5}]},{"name":"Run","speed":-2,"loop":false,"rootVelocity":[0,0,5],"turnRate":90,"events":[{"time":0.5,"method":"Step","argument":1}],"transitions":[{"to":"Idle","conditions":[{"parameter":"Pose","mode":"NotEqual","threshold":2}]}]}],"machines":[{"name":"Air","entry":"Fall","states":[{"name":"Fall","pose":"Fall","length":0,"transitions":[{"to":"Base.Run","duration":5,"offset":3}]}],"machines":[]}]},{"weight":0.5,"states":[]}],"length":0.5,"curves":[{"path":"","property":"position.z","keys":[[0,0],[0.5,1,2,2]]},{"path":"metarig/hips","property":"rotation.x","keys":[[0.25,10],[0,5]]}],"events":[{"time":0.25,"method":"Smash"}],"bones":[{"path":"metarig"},{"path":"metarig/hips","size":[1,1,1]}],"humanoid":{"Hips":"metarig/hips","Head":"nowhere"}})",
};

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

class Generator
{
public:
    explicit Generator(std::uint64_t seed) : random(seed) {}

    std::string Next(std::uint64_t run)
    {
        if (run % 1000 == 999)
            return DeepNesting(run / 1000);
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
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    }

    std::string Pick() { return Corpus[Below(std::size(Corpus))]; }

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
        return a.substr(0, Below(a.size() + 1)) + b.substr(Below(b.size() + 1));
    }

    std::string Mutated(std::string text)
    {
        std::size_t edits = 1 + Below(6);
        for (std::size_t i = 0; i < edits; ++i)
        {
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
                text.erase(at, Below(8));
                break;
            case 3:
                text.insert(at, Tokens[Below(std::size(Tokens))]);
                break;
            default:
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
        text.reserve(depth * (open.size() + 1) + 1);
        for (std::size_t i = 0; i < depth; ++i)
            text += open;
        text += "1";
        std::size_t closers = balanced ? depth : Below(depth);
        for (std::size_t i = 0; i < closers; ++i)
            text += close;
        return text;
    }

    std::mt19937_64 random;
};

bool ParseCount(const char* text, std::uint64_t& value)
{
    char* rest = nullptr;
    value = std::strtoull(text, &rest, 10);
    return rest != text && *rest == '\0';
}
} // namespace

int main(int argc, char** argv)
{
    std::uint64_t runs = 20000;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i)
    {
        bool ok = i + 1 < argc;
        if (ok && std::strcmp(argv[i], "--runs") == 0)
            ok = ParseCount(argv[++i], runs);
        else if (ok && std::strcmp(argv[i], "--seed") == 0)
            ok = ParseCount(argv[++i], seed);
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "usage: %s [--runs N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    Generator generator(seed);
    for (std::uint64_t run = 0; run < runs; ++run)
    {
        std::string input = generator.Next(run);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%llu inputs from seed %llu, no fault\n", static_cast<unsigned long long>(runs),
                static_cast<unsigned long long>(seed));
    return 0;
}
