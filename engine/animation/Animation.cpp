/*
 * Plays one clip at a time by writing its curves into transforms each frame. OnCreate turns the
 * clip names into shared clips, Play chooses one and finds a transform for each of its tracks, and
 * OnUpdate moves the playhead and samples the pose. The playing clip and trackTargets belong
 * together: entry i is the target of track i, so both are replaced in Play and dropped in Stop.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

static const bool animationType = ComponentTypes::Register<Animation>("Animation");

void Animation::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("clips", clipNames);
    visitor.Field("clip", defaultClipName);
    visitor.Field("playAutomatically", playAutomatically);
    visitor.Field("wrapMode", wrapMode);
}

void Animation::OnCreate()
{
    AnimationAssets& assets = GetService<AnimationAssets>();
    for (const std::string& name : clipNames)
        AddClip(assets.GetClip(name));
}

// A clip started by other code before this point keeps running instead of being restarted with the
// default.
void Animation::OnStart()
{
    if (playAutomatically && !clips.empty() && !playing)
        Play();
}

// Null is dropped here, which lets GetClip and Play use the entries unchecked. Clips are only ever
// appended, so the raw `playing` pointer stays valid.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip)
{
    if (clip)
        clips.push_back(std::move(clip));
}

// With two clips of the same name the one added first wins.
const AnimationClip* Animation::GetClip(std::string_view name) const
{
    for (const auto& clip : clips)
        if (clip->name == name)
            return clip.get();
    return nullptr;
}

bool Animation::Play()
{
    if (clips.empty())
    {
        Log::Error("Animation on '", GetGameObject().GetName(), "': Play without a clip, ignoring it");
        return false;
    }
    return Play(defaultClipName.empty() ? std::string_view(clips.front()->name)
                                        : std::string_view(defaultClipName));
}

bool Animation::Play(std::string_view name)
{
    return Play(name, wrapMode);
}

bool Animation::Play(std::string_view name, AnimationWrapMode mode)
{
    // The lookup comes before any change, so an unknown name leaves the current clip playing.
    const AnimationClip* clip = GetClip(name);
    if (!clip)
    {
        Log::Error("Animation on '", GetGameObject().GetName(), "': no clip '", name,
                   "' to play, ignoring it");
        return false;
    }
    playing = clip;
    playingMode = mode;
    time = 0.0f;
    trackTargets.clear();
    for (const ClipTrack& track : clip->tracks)
    {
        Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
        if (!target)
            Log::Error("Animation on '", GetGameObject().GetName(), "': clip '", clip->name, "' animates '",
                       track.path, "', which is not below the object; leaving it out");
        // A missing target is stored as null, not skipped, to keep the indices in step with the
        // clip's tracks.
        trackTargets.emplace_back(target);
    }
    // Shows the first pose at once, without waiting for the next OnUpdate.
    Sample();
    return true;
}

void Animation::Stop()
{
    playing = nullptr;
    trackTargets.clear();
}

// Needs a playing clip, since the Default mode reads the clip's own flag.
bool Animation::Loops() const
{
    return playingMode == AnimationWrapMode::Loop ||
           (playingMode == AnimationWrapMode::Default && playing->loop);
}

void Animation::OnUpdate()
{
    if (!playing)
        return;
    time += Time::DeltaTime();
    Sample();
    if (!Loops() && time >= playing->length)
        Stop(); // the last pose was just written and stays
}

void Animation::Sample()
{
    // Passes the player's decision on looping, so that a wrap mode can override the clip.
    float clipTime = playing->ClipTime(time, Loops());
    for (std::size_t i = 0; i < trackTargets.size(); ++i)
    {
        Transform* target = trackTargets[i].Get();
        if (!target)
            continue;
        // Starts from the current pose, so channels without a curve are written back as they were.
        BoneValues values{target->GetLocalPosition(), target->GetLocalEulerAngles(), target->GetLocalScale()};
        playing->Sample(playing->tracks[i], clipTime, values);
        target->SetLocalPosition(values.position);
        target->SetLocalEulerAngles(values.euler);
        target->SetLocalScale(values.scale);
    }
}
