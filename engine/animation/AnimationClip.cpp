/*
 * Builds clips from JSON and evaluates them. Load reads the file, Read parses the text and
 * FromJson fills the clip; a failure on the way yields an empty clip, not a null pointer, while a
 * bad curve or key is dropped on its own. During play, ClipTime maps the playhead into the clip,
 * Sample writes the animated channels of one track, and RootDelta measures the root's travel
 * between two playheads.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationFields.h"
#include "engine/core/JsonReader.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr NameTable<ClipChannel, ClipChannelCount> Properties = {{{"position.x", ClipChannel::PositionX},
                                                                  {"position.y", ClipChannel::PositionY},
                                                                  {"position.z", ClipChannel::PositionZ},
                                                                  {"rotation.x", ClipChannel::RotationX},
                                                                  {"rotation.y", ClipChannel::RotationY},
                                                                  {"rotation.z", ClipChannel::RotationZ},
                                                                  {"scale.x", ClipChannel::ScaleX},
                                                                  {"scale.y", ClipChannel::ScaleY},
                                                                  {"scale.z", ClipChannel::ScaleZ}}};

// Depends on the order of ClipChannel: three groups of three, each x, y, z. RotationY is 4, which
// falls in the euler group, and 4 % 3 = 1 picks its y. Reordering the enum would send curves to
// the wrong numbers.
float& ChannelOf(BoneValues& values, ClipChannel channel)
{
    int index = static_cast<int>(channel);
    Vector3& group = index < 3 ? values.position : index < 6 ? values.euler : values.scale;
    return group[index % 3];
}

std::string Label(std::string_view name)
{
    return "AnimationClip '" + std::string(name) + "'";
}

// Keeps the defaults of a 1 s looping clip without tracks, so the length is still positive for
// code that divides by it.
std::shared_ptr<AnimationClip> Empty(std::string_view name)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    return clip;
}

// [time, value] or [time, value, inTangent, outTangent]
bool ReadKey(const JsonValue& json, Keyframe& key)
{
    const auto& items = json.Items();
    if (!json.IsArray() || (items.size() != 2 && items.size() != 4))
        return false;
    // All items are checked before the key is touched, so a rejected key is never half filled. A
    // key with two numbers keeps the default tangents.
    for (const JsonValue& item : items)
        if (!item.IsNumber())
            return false;
    key.time = static_cast<float>(items[0].GetNumber());
    key.value = static_cast<float>(items[1].GetNumber());
    if (items.size() == 4)
    {
        key.inTangent = static_cast<float>(items[2].GetNumber());
        key.outTangent = static_cast<float>(items[3].GetNumber());
    }
    return true;
}

void ReadCurve(const JsonValue& json, AnimationClip& clip, const std::string& document)
{
    AnimationFields fields(json, "a curve", document);
    std::string path = fields.String("path");
    std::string property = fields.String("property");
    auto found = std::find_if(Properties.begin(), Properties.end(),
                              [&](const auto& entry) { return property == entry.first; });
    // Returns before a track is made, so an unknown property leaves no empty track behind.
    if (found == Properties.end())
    {
        Log::Error(document, ": curve of '", path, "' animates an unknown property '", property,
                   "', skipping it");
        return;
    }
    std::vector<Keyframe> keys;
    for (const JsonValue& item : fields.Array("keys"))
    {
        Keyframe key;
        if (ReadKey(item, key))
            keys.push_back(key);
        else
            Log::Error(document, ": a key of '", path, "' ", property,
                       " is not [time, value] or [time, value, in, out], skipping it");
    }
    // Curves with the same path share one track, so a single Sample call covers the whole bone.
    // Tracks stand in the order in which their paths first appear.
    auto track =
        std::find_if(clip.tracks.begin(), clip.tracks.end(), [&](const auto& t) { return t.path == path; });
    if (track == clip.tracks.end())
        track = clip.tracks.insert(clip.tracks.end(), ClipTrack{path, {}, 0});
    int channel = static_cast<int>(found->second);
    // A later curve for the same path and property replaces the earlier one.
    track->curves[channel] = AnimationCurve(std::move(keys));
    // RotationZ, channel 5, sets bit 1 << 5 = 32. Nine channels fit the 16 bits.
    track->channels |= static_cast<std::uint16_t>(1u << channel);
}
} // namespace

// With a length of 1 s, 1.25 becomes 0.25 on a loop and 1 otherwise; -0.25 becomes 0.75 or 0.
float AnimationClip::ClipTime(float seconds, bool looping) const
{
    return looping ? Mathf::Repeat(seconds, length) : Mathf::Clamp(seconds, 0.0f, length);
}

// The caller fills values first: channels without a curve keep what it put there.
void AnimationClip::Sample(const ClipTrack& track, float clipTime, BoneValues& values) const
{
    for (int channel = 0; channel < ClipChannelCount; ++channel)
        if (track.Has(static_cast<ClipChannel>(channel)))
            ChannelOf(values, static_cast<ClipChannel>(channel)) = track.curves[channel].Evaluate(clipTime);
}

// Takes the difference of the two positions within the clip, then adds the loops between them. For
// 2 m per 1 s loop, going from 0.5 to 2.25 gives 0.5 - 1 = -0.5 m inside the clip, plus 2 loops of
// 2 m, so 3.5 m. Going backward over a loop's start makes the loop count negative. Without
// looping, the clamped times alone decide.
Vector3 AnimationClip::RootDelta(float fromSeconds, float toSeconds) const
{
    const ClipTrack* root = RootTrack();
    if (!root)
        return {};
    Vector3 delta = RootAt(*root, ClipTime(toSeconds)) - RootAt(*root, ClipTime(fromSeconds));
    if (loop)
    {
        // Each loop passed adds the distance of one whole run of the curve.
        float loops = std::floor(toSeconds / length) - std::floor(fromSeconds / length);
        delta += (RootAt(*root, length) - RootAt(*root, 0.0f)) * loops;
    }
    return delta;
}

// The pointer leads into tracks and holds only until that vector changes. ReadCurve merges equal
// paths, so a clip it filled has at most one such track.
const ClipTrack* AnimationClip::RootTrack() const
{
    for (const ClipTrack& track : tracks)
        if (track.path.empty())
            return &track;
    return nullptr;
}

Vector3 AnimationClip::RootAt(const ClipTrack& root, float clipTime) const
{
    BoneValues values;
    // Axes without a curve stay zero at both times and cancel out in RootDelta.
    values.position = Vector3::Zero;
    Sample(root, clipTime, values);
    return values.position;
}

std::shared_ptr<AnimationClip> AnimationClip::Read(std::string_view text, std::string_view name)
{
    JsonReadResult result = JsonReader::Read(text);
    if (!result.IsOk())
    {
        Log::Error(Label(name), ": ", result.error->ToString(), ", using an empty clip");
        return Empty(name);
    }
    return FromJson(result.value, name);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const JsonValue& json, std::string_view name)
{
    auto clip = Empty(name);
    std::string document = Label(name);
    if (!json.IsObject())
    {
        Log::Error(document, ": the document is not an object, using an empty clip");
        return clip;
    }
    AnimationFields fields(json, "the document", document);
    // The document's own name wins over the one passed in, but log lines keep the latter, which
    // for Load comes from the file.
    if (std::string own = fields.String("name"); !own.empty())
        clip->name = own;
    clip->length = fields.Float("length", 1.0f);
    // Written as a negated comparison so that NaN is caught too; isfinite catches infinity. This
    // must be settled before the events, which are clamped to the length and divided by it.
    if (!(clip->length > 0.0f) || !std::isfinite(clip->length))
    {
        Log::Error(document, ": length ", clip->length, " is not a positive number of seconds, using 1 s");
        clip->length = 1.0f;
    }
    clip->loop = fields.Bool("loop", true);
    for (const JsonValue& item : fields.Array("curves"))
        if (AnimationFields::IsObject(item, "curves", document))
            ReadCurve(item, *clip, document);
    for (const JsonValue& item : fields.Array("events"))
    {
        if (!AnimationFields::IsObject(item, "events", document))
            continue;
        AnimationFields event(item, "an event", document);
        // In a 1.2 s clip, an event at 0.6 s is stored as 0.5, and one at 3 s is held at the end
        // and stored as 1.
        float seconds = Mathf::Clamp(event.Float("time", 0.0f), 0.0f, clip->length);
        clip->events.push_back({seconds / clip->length, event.String("method"), event.Argument("argument")});
    }
    // Stable, so events at the same time keep their order in the document.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const auto& a, const auto& b) { return a.normalizedTime < b.normalizedTime; });
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path)
{
    std::string text;
    if (!AnimationFields::ReadFile(path, text, "AnimationClip"))
        return Empty(AnimationFields::NameOfFile(path));
    return Read(text, AnimationFields::NameOfFile(path));
}
