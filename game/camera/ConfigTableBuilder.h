#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/Config.h"
#include "game/camera/RangeParam.h"

#include <string>
#include <vector>

// The pieces the built-in configuration tables are made of: one parameter at a time, and the key
// sets several types share (the follow set of the on-foot camera, the vehicle set), in their order.
class ConfigTableBuilder
{
public:
    // The follow set's values; the defaults are the on-foot "Default".
    struct Follow
    {
        RangeParam fov{60.0f, 20.0f, 100.0f};
        RangeParam distance{2.0f, 0.0f, 10.0f};
        RangeParam rotationYMax{80.0f, 0.0f, 80.0f};
        RangeParam rotationYMin{-80.0f, -80.0f, 0.0f};
        Vector3 targetOffset;
        float followCoef = 1.0f;
        RangeParam spring{0.0f, 0.0f, 1.0f};
        bool defaultYRotation = true; // the fly-camera family leaves this key out
    };

    static void Range(Config::ModeTable& table, const std::string& key, float value, float min, float max);
    static void Bool(Config::ModeTable& table, const std::string& key, bool value);
    static void Vector3(Config::ModeTable& table, const std::string& key, const ::Vector3& value);
    static void Vector2(Config::ModeTable& table, const std::string& key, const ::Vector2& value);
    static void String(Config::ModeTable& table, const std::string& key, const std::string& value);
    static void Selection(Config::ModeTable& table, const std::string& key, int index,
                          std::vector<std::string> choices);

    // "FOV" … "DeadZone": the follow set without its closing "Orthographic".
    static void FollowKeys(Config::ModeTable& table, const Follow& values);
    // "WhenRotateSpeed" … "AutoReset".
    static void VehicleKeys(Config::ModeTable& table, float whenRotateSpeed = 20.0f);
    // An on-foot mode's values by its name ("Aim" narrows the view, "Transformer" limits the pitch).
    static Follow OnFoot(const std::string& mode, float distanceMax);
};
