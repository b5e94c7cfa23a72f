#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// The run's animation documents by name, each read once and shared by every animator that plays
// it: two hundred pedestrians hold one controller. Names are file stems below the folder:
//   controllers  <folder>/<name>.json
//   clips        <folder>/clips/<name>.json
//   avatars      <folder>/avatars/<name>.json
// A missing or broken document is logged once and stays as its empty form, so it plays nothing.
//
//   auto controller = Runtime::Current().GetService<AnimationAssets>().GetController("Pedestrian");
class AnimationAssets
{
public:
    AnimationAssets();

    void SetFolder(std::string folder); // assets/animators of the source tree by default
    const std::string& GetFolder() const { return folder; }

    std::shared_ptr<const AnimatorController> GetController(std::string_view name);
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name);
    std::shared_ptr<const Avatar> GetAvatar(std::string_view name);

private:
    std::string folder;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const Avatar>, std::less<>> avatars;
};
