#include "engine/app/HeadlessRunner.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/input/DesktopBindings.h"
#include "engine/input/InputService.h"
#include "game/controls/MobileControls.h"

#include <cstdint>
#include <string>

namespace
{
// One run for every input: the touch layer's controls are components, so they need a world.
// Never destroyed: at exit its reset of the statics would read tables of references that other
// statics have already freed.
HeadlessRunner& World()
{
    static HeadlessRunner* const runner = new HeadlessRunner;
    return *runner;
}
} // namespace

// One text read as a touch-control layout and as a desktop key map, then a frame with both in use:
// a broken document must be refused or read in part, never crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet; // every refusal is logged; thousands would drown the run's own output
    HeadlessRunner& runner = World();
    InputService& input = runner.GetRuntime().GetService<InputService>();
    input.SetBindings(DesktopBindings::Parse(text, "fuzz"));

    JsonReadResult read = JsonReader::Read(text);
    MobileControls& touch = MobileControls::Instance();
    if (read.IsOk() && read.value.IsObject())
        touch.Deserialize(read.value);
    input.GetPlatform().BeginTouch(0, {300, 300});
    input.GetPlatform().SetKey(KeyCode::W, true);
    runner.Step();
    input.GetPlatform().EndTouch(0);
    runner.Step();
    touch.Serialize();
    return 0;
}
