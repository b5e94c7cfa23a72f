#pragma once

#include <string>
#include <utility>

// A picture and a text the upgrade screen may show beside a stat.
class AdditionalFeature
{
public:
    AdditionalFeature(std::string sprite, std::string description)
        : sprite(std::move(sprite)), description(std::move(description))
    {
    }

    const std::string& GetSprite() const { return sprite; }
    const std::string& GetDescription() const { return description; }

private:
    std::string sprite; // sprite path
    std::string description;
};
