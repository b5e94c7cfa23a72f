#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <string>

namespace
{
// The deep nestings are megabytes long; the reader's depth guard is what they test, and one
// read of each kind shows it.
constexpr std::size_t PlayLimit = 64 * 1024;

// Every parameter at a value that may open a transition: above, below and at the thresholds an
// author would write, triggers set again and again.
void Push(AnimatorPlayback& playback, int round)
{
    for (const AnimatorParameter& parameter : playback.GetController()->parameters)
    {
        AnimatorParameters& values = playback.Parameters();
        float value = static_cast<float>(round % 5) - 1.5f;
        switch (parameter.type)
        {
        case AnimatorParameterType::Float:
            values.SetFloat(parameter.id, value, round % 2 ? 0.1f : 0.0f, 0.02f);
            break;
        case AnimatorParameterType::Int:
            values.SetInteger(parameter.id, round % 4);
            break;
        case AnimatorParameterType::Bool:
            values.SetBool(parameter.id, round % 3 == 0);
            break;
        case AnimatorParameterType::Trigger:
            values.SetTrigger(parameter.id);
            break;
        }
    }
}
} // namespace

// One text read as each animation document kind, then the controller played forward, backward and
// still with its parameters pushed about: a broken document must be refused or repaired, never crash
// or hang a figure's evaluation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture quiet; // every repair is logged; thousands of them would drown the run's own output
    std::shared_ptr<const AnimationClip> clip = AnimationClip::Read(text, "Fuzz");
    Avatar::Read(text, "Fuzz");
    auto controller =
        AnimatorControllerReader::Read(text, "Fuzz", [&clip](const std::string&) { return clip; });
    if (size > PlayLimit)
        return 0;

    BoneValues values;
    for (const ClipTrack& track : clip->tracks)
        clip->Sample(track, clip->ClipTime(-0.7f), values);
    clip->RootDelta(-3.5f, 7.25f);

    AnimatorPlayback playback(controller);
    AnimatorCallbacks none;
    const float speeds[] = {1.0f, -1.0f, 0.0f, 4.0f};
    for (int round = 0; round < 40; ++round)
    {
        Push(playback, round);
        playback.Evaluate(round % 7 == 6 ? 2.5f : 0.05f, speeds[round / 10], none);
        for (int layer = 0; layer < playback.LayerCount(); ++layer)
        {
            playback.GetCurrentStateInfo(layer);
            playback.GetNextStateInfo(layer);
        }
        if (round == 20)
            playback.Reset();
    }
    return 0;
}
