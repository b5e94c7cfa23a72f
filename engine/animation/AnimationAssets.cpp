/*
 * Loads controllers, clips and avatars on first request and hands out the same shared object
 * afterwards. A controller's loader fetches its clips through GetClip, so these land in the clip
 * cache too.
 */
#include "engine/animation/AnimationAssets.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/AssetFiles.h"

namespace
{
// Runs load only on a miss and stores whatever it returns, so a failed document is not read again
// until SetFolder clears the caches.
template <typename Map, typename Load>
auto Cached(Map& cache, std::string_view name, Load load) -> typename Map::mapped_type
{
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    auto loaded = load();
    cache.emplace(std::string(name), loaded);
    return loaded;
}
} // namespace

AnimationAssets::AnimationAssets() : folder(AssetFiles::PathOf("animators")) {}

// Cached names belong to the old folder and must go. Objects already handed out live on through
// their shared pointers.
void AnimationAssets::SetFolder(std::string newFolder)
{
    folder = std::move(newFolder);
    controllers.clear();
    clips.clear();
    avatars.clear();
}

std::shared_ptr<const AnimatorController> AnimationAssets::GetController(std::string_view name)
{
    return Cached(controllers, name, [&] {
        return AnimatorControllerReader::Load(folder + "/" + std::string(name) + ".json",
                                              [this](const std::string& clip) { return GetClip(clip); });
    });
}

std::shared_ptr<const AnimationClip> AnimationAssets::GetClip(std::string_view name)
{
    return Cached(clips, name,
                  [&] { return AnimationClip::Load(folder + "/clips/" + std::string(name) + ".json"); });
}

std::shared_ptr<const Avatar> AnimationAssets::GetAvatar(std::string_view name)
{
    return Cached(avatars, name,
                  [&] { return Avatar::Load(folder + "/avatars/" + std::string(name) + ".json"); });
}
