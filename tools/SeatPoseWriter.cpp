// Writes the pose of a driver shot at the wheel, assets/templates/DriverDeadPose.json, from the hero's rig in
// assets/animators/avatars/Hero.json: every bone at its rest position, turned as a man seated at the wheel
// (thighs forward, shins down, hands on the wheel; the seat skeleton of the cars) and then slumped over it
// (chest and head fallen forward, hands off the wheel). The cars place it where their seat skeleton sits.
// Run it whenever the rig changes.
#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* Avatar = "animators/avatars/Hero.json";

struct Bone
{
    std::string name;
    float position[3] = {0, 0, 0};
    std::vector<Bone> children;
};

// Pitch of each bone in degrees; a positive pitch turns it forward and down.
using Pose = std::map<std::string, float>;

Pose Seated()
{
    return {{"thigh.L", -90.0f},     {"thigh.R", -90.0f},     {"shin.L", 90.0f},     {"shin.R", 90.0f},
            {"upper_arm.L", -55.0f}, {"upper_arm.R", -55.0f}, {"forearm.L", -35.0f}, {"forearm.R", -35.0f}};
}

Pose Slumped()
{
    Pose pose = Seated();
    pose["spine"] = 15.0f;
    pose["chest"] = 30.0f;
    pose["neck"] = 20.0f;
    pose["head"] = 35.0f;
    pose["upper_arm.L"] = -20.0f; // the hands slide off the wheel
    pose["upper_arm.R"] = -20.0f;
    return pose;
}

Bone* FindChild(Bone& parent, const std::string& name)
{
    for (Bone& child : parent.children)
        if (child.name == name)
            return &child;
    return nullptr;
}

// The rig's bones, nested by their paths; false when the avatar cannot be read.
bool ReadRig(Bone& root)
{
    std::optional<std::string> text = AssetFiles::ReadText(Avatar);
    JsonReadResult document = text ? JsonReader::Read(*text) : JsonReadResult{};
    const JsonValue* bones = document.IsOk() ? document.value.Find("bones") : nullptr;
    if (!bones || !bones->IsArray())
        return false;
    for (const JsonValue& bone : bones->Items())
    {
        const JsonValue* path = bone.Find("path");
        const JsonValue* position = bone.Find("position");
        if (!path || !path->IsString())
            continue;
        Bone* parent = &root;
        std::string rest = path->GetString();
        for (std::size_t slash = rest.find('/'); slash != std::string::npos && parent; slash = rest.find('/'))
        {
            parent = FindChild(*parent, rest.substr(0, slash));
            rest = rest.substr(slash + 1);
        }
        if (!parent)
            continue;
        Bone& added = parent->children.emplace_back();
        added.name = rest;
        if (position && position->IsArray() && position->Items().size() == 3)
            for (int axis = 0; axis < 3; ++axis)
                added.position[axis] = static_cast<float>(position->Items()[axis].GetNumber());
    }
    return !root.children.empty();
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Vector(const float (&value)[3])
{
    return "[" + Number(value[0]) + ", " + Number(value[1]) + ", " + Number(value[2]) + "]";
}

void WriteBone(const Bone& bone, const Pose& pose, const std::string& indent, std::string& out)
{
    out += indent + "{\"name\": \"" + bone.name + "\", \"position\": " + Vector(bone.position);
    if (auto pitch = pose.find(bone.name); pitch != pose.end())
        out += ", \"rotation\": [" + Number(pitch->second) + ", 0, 0]";
    if (!bone.children.empty())
    {
        out += ", \"children\": [\n";
        for (std::size_t i = 0; i < bone.children.size(); ++i)
        {
            WriteBone(bone.children[i], pose, indent + "  ", out);
            out += i + 1 < bone.children.size() ? ",\n" : "\n";
        }
        out += indent + "]";
    }
    out += "}";
}

bool WritePose(const char* name, const Bone& rig, const Pose& pose)
{
    Bone root = rig;
    root.name = name;
    std::string text;
    WriteBone(root, pose, "", text);
    text += "\n";
    std::string path = AssetFiles::PathOf(std::string("templates/") + name + ".json");
    if (Files::WriteText(path, text))
        return true;
    Log::Error("SeatPoseWriter: cannot write ", path);
    return false;
}
} // namespace

int main()
{
    Bone rig;
    if (!ReadRig(rig))
    {
        Log::Error("SeatPoseWriter: cannot read the rig of ", Avatar);
        return 1;
    }
    return WritePose("DriverDeadPose", rig, Slumped()) ? 0 : 1;
}
