#pragma once

// The game's one way to the host activity.
class Constant
{
public:
    static Constant& instance();
    static bool isTest; // true: a test build, whose host calls go nowhere

    // "wuchu": an on-screen axis control was pushed all the way; the player sees nothing of it.
    void wuchu();
};
