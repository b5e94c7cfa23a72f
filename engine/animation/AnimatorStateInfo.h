#pragma once

#include <string_view>

// What a layer plays, as the game asks for it: "is the hero in Grounded", "how far is the shot".
struct AnimatorStateInfo
{
    int nameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    // Loops completed plus the share of the current one: 2.3 is 30 % into the third loop. It keeps
    // growing past 1 on a state that does not loop too, so "has the clip ended" is a plain compare.
    float normalizedTime = 0.0f;
    float length = 0.0f;          // seconds of one loop at speed 1
    float speed = 1.0f;           // the state's authored speed
    float speedMultiplier = 1.0f; // the value of its speed parameter, 1 without one
    bool loop = false;
    bool valid = false; // false when the layer plays nothing (a next state outside a transition)

    bool IsName(std::string_view name) const; // the short name or the full path "Layer.State"
    bool IsTag(std::string_view tag) const;
};
