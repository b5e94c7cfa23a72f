/*
 * Turns an avatar's JSON text into a list of skeleton bones and a table from humanoid bone to
 * skeleton path. Load reads a file, Read parses text and FromJson fills the object, each handing
 * on to the next. A stage that fails still returns a non-null avatar, with no bones and a name
 * taken from the argument or the path, so callers tell failure by its contents.
 */
#include "engine/animation/Avatar.h"

#include "engine/animation/AnimationFields.h"
#include "engine/core/JsonReader.h"

namespace
{
// Indexed by the value of HumanBodyBones, so the order must match that enum: Chest is 2 in both.
// FromJson also matches document keys against these spellings, case included.
constexpr std::array<const char*, HumanBoneCount> BoneNames = {
    "Hips",     "Spine",         "Chest",         "Neck",      "Head",         "LeftUpperArm", "LeftLowerArm",
    "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
    "LeftToes", "RightUpperLeg", "RightLowerLeg", "RightFoot", "RightToes"};

std::string Label(std::string_view name)
{
    return "Avatar '" + std::string(name) + "'";
}

std::shared_ptr<Avatar> Empty(std::string_view name)
{
    auto avatar = std::make_shared<Avatar>();
    avatar->name = name;
    return avatar;
}

bool IsKnownBone(const Avatar& avatar, const std::string& path)
{
    for (const AvatarBone& bone : avatar.bones)
        if (bone.path == path)
            return true;
    return false;
}
} // namespace

const char* HumanBoneName(HumanBodyBones bone)
{
    int index = static_cast<int>(bone);
    return index >= 0 && index < HumanBoneCount ? BoneNames[index] : "None";
}

const std::string& Avatar::GetBonePath(HumanBodyBones bone) const
{
    // Static, because the method returns a reference that has to outlive the call when the bone is
    // out of range.
    static const std::string none;
    int index = static_cast<int>(bone);
    return index >= 0 && index < HumanBoneCount ? humanBones[index] : none;
}

std::shared_ptr<Avatar> Avatar::Read(std::string_view text, std::string_view name)
{
    JsonReadResult result = JsonReader::Read(text);
    if (!result.IsOk())
    {
        Log::Error(Label(name), ": ", result.error->ToString(), ", using an empty avatar");
        return Empty(name);
    }
    return FromJson(result.value, name);
}

std::shared_ptr<Avatar> Avatar::FromJson(const JsonValue& json, std::string_view name)
{
    auto avatar = Empty(name);
    std::string document = Label(name);
    if (!json.IsObject())
    {
        Log::Error(document, ": the document is not an object, using an empty avatar");
        return avatar;
    }
    AnimationFields fields(json, "the document", document);
    // A name in the document replaces the caller's, but log messages keep the label built from the
    // caller's name.
    if (std::string own = fields.String("name"); !own.empty())
        avatar->name = own;
    for (const JsonValue& item : fields.Array("bones"))
    {
        if (!AnimationFields::IsObject(item, "bones", document))
            continue;
        AnimationFields bone(item, "a bone", document);
        avatar->bones.push_back(
            {bone.String("path"), bone.Vector("position"), bone.Vector("size"), bone.Vector("center")});
    }
    const JsonValue* humanoid = json.Find("humanoid");
    // A skeleton without a humanoid table is accepted without a message: its bones stay usable and
    // IsHuman() is false.
    if (!humanoid || !humanoid->IsObject())
        return avatar;
    // Runs after the bones are read, since IsKnownBone checks each path against them. A bad entry
    // is logged and skipped, and the others still count.
    for (const JsonMember& member : humanoid->Members())
    {
        int index = 0;
        while (index < HumanBoneCount && member.key != BoneNames[index])
            ++index;
        // The search ran off the table: "Tail" matches none of the 19 names, so index stops at 19.
        if (index == HumanBoneCount)
            Log::Error(document, ": '", member.key, "' is no humanoid bone, skipping it");
        else if (!member.value.IsString() || !IsKnownBone(*avatar, member.value.GetString()))
            Log::Error(document, ": humanoid bone ", member.key,
                       " names no bone of the skeleton, leaving it out");
        else
            avatar->humanBones[index] = member.value.GetString();
    }
    return avatar;
}

std::shared_ptr<Avatar> Avatar::Load(const std::string& path)
{
    std::string text;
    if (!AnimationFields::ReadFile(path, text, "Avatar"))
        return Empty(AnimationFields::NameOfFile(path));
    return Read(text, AnimationFields::NameOfFile(path));
}
