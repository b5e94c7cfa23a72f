#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/PoolManager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The clips the pooled point sounds started, read frame by frame: a source counts again only when its
// object comes out of the pool anew (a new activation serial), not for every frame it keeps playing.
class PooledSoundLog
{
public:
    void Note(PoolManager& pools)
    {
        std::vector<AudioSource*> sources(64);
        sources.resize(static_cast<std::size_t>(pools.GetItemInUse<AudioSource>(sources)));
        std::map<const GameObject*, std::uint32_t> now;
        for (AudioSource* source : sources)
        {
            const GameObject* object = &source->GetGameObject();
            now[object] = object->GetActivationSerial();
            auto seen = playing.find(object);
            if ((seen == playing.end() || seen->second != now[object]) && source->GetClip())
                heard.push_back(source->GetClip()->GetName());
        }
        playing = std::move(now);
    }

    int Heard(const std::string& clip) const
    {
        return static_cast<int>(std::count(heard.begin(), heard.end(), clip));
    }
    const std::vector<std::string>& Clips() const { return heard; } // in the order they started

private:
    std::map<const GameObject*, std::uint32_t> playing;
    std::vector<std::string> heard;
};
