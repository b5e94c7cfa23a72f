#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JsonValue;

// The nine animatable numbers of a bone's local pose.
enum class ClipChannel
{
    PositionX,
    PositionY,
    PositionZ,
    RotationX, // Euler degrees
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
};
constexpr int ClipChannelCount = 9;

// The curves of one bone, by its path below the animated object ("metarig/hips/spine"); the
// empty path is the object itself, whose position curves are root motion, never a pose.
struct ClipTrack
{
    std::string path;
    std::array<AnimationCurve, ClipChannelCount> curves;
    std::uint16_t channels = 0; // bit per ClipChannel that has a curve

    bool Has(ClipChannel channel) const { return (channels >> static_cast<int>(channel)) & 1u; }
};

// A bone's local pose as a clip or a blend leaves it.
struct BoneValues
{
    Vector3 position;
    Vector3 euler; // degrees
    Vector3 scale = Vector3::One;
};

// Keyframed bone curves with events, played by an animator state or by the legacy clip player.
// A clip document (assets/animators/clips/*.json):
//
//   { "name": "Wave", "length": 1.2, "loop": true,
//     "curves": [ { "path": "metarig/hips/spine/upper_arm.R", "property": "rotation.z",
//                   "keys": [ [0, 0], [0.6, 150, 0, 0], [1.2, 0] ] } ],    [time, value, in, out]
//     "events": [ { "time": 0.6, "method": "Smash", "argument": "" } ] }        time in seconds
//
// properties: position.x/y/z, rotation.x/y/z (local Euler degrees), scale.x/y/z.
class AnimationClip
{
public:
    std::string name;
    float length = 1.0f; // seconds
    bool loop = true;
    std::vector<ClipTrack> tracks;
    std::vector<AnimatorStateEvent> events; // at normalized times (document seconds ÷ length)

    // The clip time that a playhead `seconds` along shows: wrapped on a loop, held at the ends otherwise.
    float ClipTime(float seconds) const { return ClipTime(seconds, loop); }
    float ClipTime(float seconds, bool looping) const; // a player that overrides the clip's own loop
    // Overwrites the channels the track animates, at a clip time.
    void Sample(const ClipTrack& track, float clipTime, BoneValues& values) const;
    // How far the root curves move the object while the playhead goes from one time to another,
    // counting whole loops passed on the way; zero without root curves.
    Vector3 RootDelta(float fromSeconds, float toSeconds) const;

    static std::shared_ptr<AnimationClip> Read(std::string_view text, std::string_view name);
    static std::shared_ptr<AnimationClip> FromJson(const JsonValue& document, std::string_view name);
    static std::shared_ptr<AnimationClip> Load(const std::string& path);

private:
    const ClipTrack* RootTrack() const;
    Vector3 RootAt(const ClipTrack& root, float clipTime) const;
};
