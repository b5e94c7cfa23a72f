/*
 * Fills a mode's table one key at a time. The small functions each wrap a value in a parameter
 * object and hand its ownership to the table, and FollowKeys and VehicleKeys call them to write
 * the key sets that several types share. OnFoot only chooses numbers, which FollowKeys then
 * writes. The order of calls is the order of keys, and the blend relies on that order being the
 * same in a type's modes.
 */
#include "game/camera/ConfigTableBuilder.h"

#include "game/camera/BoolParam.h"
#include "game/camera/SelectionParam.h"
#include "game/camera/StringParam.h"
#include "game/camera/Vector2Param.h"
#include "game/camera/Vector3Param.h"

void ConfigTableBuilder::Range(Config::ModeTable& table, const std::string& key, float value, float min,
                               float max)
{
    table.Set(key, std::make_unique<RangeParam>(value, min, max));
}

void ConfigTableBuilder::Bool(Config::ModeTable& table, const std::string& key, bool value)
{
    table.Set(key, std::make_unique<BoolParam>(value));
}

void ConfigTableBuilder::Vector3(Config::ModeTable& table, const std::string& key, const ::Vector3& value)
{
    table.Set(key, std::make_unique<Vector3Param>(value));
}

void ConfigTableBuilder::Vector2(Config::ModeTable& table, const std::string& key, const ::Vector2& value)
{
    table.Set(key, std::make_unique<Vector2Param>(value));
}

void ConfigTableBuilder::String(Config::ModeTable& table, const std::string& key, const std::string& value)
{
    table.Set(key, std::make_unique<StringParam>(value));
}

void ConfigTableBuilder::Selection(Config::ModeTable& table, const std::string& key, int index,
                                   std::vector<std::string> choices)
{
    table.Set(key, std::make_unique<SelectionParam>(index, std::move(choices)));
}

void ConfigTableBuilder::FollowKeys(Config::ModeTable& table, const Follow& values)
{
    // The ranges in Follow are cloned, so the table owns its own object and one Follow can fill
    // several tables.
    table.Set("FOV", values.fov.Clone());
    table.Set("Distance", values.distance.Clone());
    Range(table, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    Range(table, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    table.Set("RotationYMax", values.rotationYMax.Clone());
    table.Set("RotationYMin", values.rotationYMin.Clone());
    Vector3(table, "TargetOffset", values.targetOffset);
    Range(table, "FollowCoef", values.followCoef, 0.0f, 10.0f);
    table.Set("Spring", values.spring.Clone());
    // When false the key is absent, not zero, and "AutoYRotation" comes straight after "Spring".
    if (values.defaultYRotation)
        Range(table, "DefaultYRotation", 0.0f, -80.0f, 80.0f);
    Range(table, "AutoYRotation", 0.0f, 0.0f, 1.0f);
    Vector2(table, "DeadZone", ::Vector2::Zero);
}

void ConfigTableBuilder::VehicleKeys(Config::ModeTable& table, float whenRotateSpeed)
{
    Range(table, "WhenRotateSpeed", whenRotateSpeed, 0.0f, 300.0f);
    Range(table, "SpeedRollback", 0.03f, 0.001f, 1.0f);
    Range(table, "AutoResetTimeout", 1.0f, 0.0f, 360.0f);
    Range(table, "AutoTurnMinSpeed", 5.0f, 0.1f, 720.0f);
    Range(table, "AutoTurnMaxSpeed", 180.0f, 1.0f, 720.0f);
    Range(table, "AutoTurnAcceleration", 1.1f, 1.0f, 10.0f);
    Bool(table, "AutoReset", true);
}

ConfigTableBuilder::Follow ConfigTableBuilder::OnFoot(const std::string& mode, float distanceMax)
{
    Follow values;
    // Only the upper limit changes; the distance itself stays at 2.
    values.distance.max = distanceMax;
    if (mode == "Default" || mode == "Crouch" || mode == "Sprint" || mode == "Ragdoll")
        return values;
    // Names outside the four above, unknown ones included, get no follow coefficient.
    values.followCoef = 0.0f;
    if (mode == "Aim" || mode == "MeleeAim")
        values.fov.value = 40.0f;
    // The values tighten to ±50 degrees while the limits of the ranges stay at 80 and -80.
    if (mode == "Transformer" || mode == "TransformerBig" || mode == "SuperFlyNearWalls")
    {
        values.rotationYMax.value = 50.0f;
        values.rotationYMin.value = -50.0f;
    }
    return values;
}
