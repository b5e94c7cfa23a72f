/*
 * Keeps a list of touch controls and runs them each frame from one shared touch processor. The
 * list is filled from components already on the object, or rebuilt by Deserialize from a JSON
 * layout. Updating and drawing both go through GetControls, which gives a sorted copy, while
 * TryGetControl and Serialize walk the list itself in the order it was made.
 */
#include "game/controls/MobileControls.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/DocumentNumber.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/camera/CameraInstance.h"
#include "game/controls/Button.h"
#include "game/controls/CameraPanel.h"
#include "game/controls/Pan.h"
#include "game/controls/Rotate.h"
#include "game/controls/Stick.h"
#include "game/controls/Zoom.h"

#include <algorithm>

static const bool mobileControlsType = ComponentTypes::Register<MobileControls>("MobileControls");

using namespace TouchControls;

MobileControls& MobileControls::Instance()
{
    return CameraInstance::CreateInstance<MobileControls>("MobileControls");
}

MobileControls* MobileControls::Find()
{
    return FindInstance<MobileControls>({InstanceKind::FoundInScene, MissingInstance::Null});
}

std::string MobileControls::LayoutPath(Layout layout)
{
    static const char* const names[] = {"Empty", "FPS", "Orbit", "RPG", "RTS", "ThirdPerson"};
    // Out-of-range values take the nearest end: 1 gives "Config/MobileLayouts/FPSLayout", while 9
    // is clamped to 5 and gives "ThirdPersonLayout".
    int index = std::clamp(static_cast<int>(layout), 0, static_cast<int>(std::size(names)) - 1);
    return std::string("Config/MobileLayouts/") + names[index] + "Layout";
}

void MobileControls::OnCreate()
{
    RegisterInstance(*this);
    isPanning = false;
    controls.clear();
    for (BaseControl* control : GetComponents<BaseControl>())
    {
        controls.emplace_back(*control);
        // Each control reads its fingers through this one processor, so all of them see the same
        // touches.
        control->Init(touchProcessor);
    }
}

void MobileControls::OnDestroy()
{
    SingleInstance<MobileControls>::Unregister(*this);
}

void MobileControls::OnUpdate()
{
    // Must come before the controls update, or they would work on the last frame's touches.
    touchProcessor.ScanInput();
    for (BaseControl* control : GetControls())
        control->GameUpdate();
}

void MobileControls::OnGUI()
{
    for (BaseControl* control : GetControls())
        control->Draw();
}

void MobileControls::LoadLayout(Layout layout)
{
    std::string path = LayoutPath(layout);
    // Locating first lets a layout that does not exist pass without an error in the log.
    if (!Resources::Locate(path, ResourceKind::Text))
        return;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text || text->empty())
        return;
    JsonReadResult read = JsonReader::Read(*text);
    // Checked before Deserialize is called, because that begins by destroying the present
    // controls; on this error they stay as they were.
    if (!read.IsOk() || !read.value.IsObject())
    {
        Log::Error("MobileControls: layout ", path, " is not a JSON object (",
                   read.IsOk() ? std::string("wrong kind") : read.error->ToString(), "); no controls loaded");
        return;
    }
    Deserialize(read.value);
}

void MobileControls::Deserialize(const JsonValue& json)
{
    // The new layout replaces the old one whole. Pointers got earlier from TryGetControl or
    // GetControls must not be used after this.
    for (const Ref<BaseControl>& control : controls)
        Object::Destroy(control.Get());
    controls.clear();
    for (const JsonMember& member : json.Members())
    {
        // Anything wrong with the type ends as a null control: an entry that is no object, has no
        // "Type", has a number that does not convert to int, or has one CreateControl doesn't
        // know. Only that entry is dropped; the others still load.
        const JsonValue* type = member.value.IsObject() ? member.value.Find("Type") : nullptr;
        const std::optional<int> kind = type ? DocumentNumber::ToInt(type->GetNumber()) : std::nullopt;
        BaseControl* control = kind ? CreateControl(static_cast<ControlType>(*kind)) : nullptr;
        if (!control)
        {
            Log::Error("MobileControls: layout entry '", member.key, "' names no kind of control; skipped");
            continue;
        }
        // The settings are read before Init, so Init already sees the layout's values.
        control->DeserializeJSON(member.value);
        control->Init(touchProcessor);
        controls.emplace_back(*control);
    }
}

JsonValue MobileControls::Serialize() const
{
    JsonValue json = JsonValue::MakeObject();
    int index = 0;
    for (const Ref<BaseControl>& each : controls)
        if (const BaseControl* control = each.Get())
        {
            // The index grows only for controls that still exist, so keys have no gaps: with the
            // middle one of three gone, the other two are written as "0" and "1". List order is
            // used, not priority order.
            JsonValue entry = JsonValue::MakeObject();
            control->SerializeJSON(entry);
            json.Set(std::to_string(index++), std::move(entry));
        }
    return json;
}

BaseControl* MobileControls::CreateControl(ControlType type)
{
    GameObject& object = GetGameObject();
    // The type may be any int cast from a layout. A number that matches no case falls out of the
    // switch and gives null, just as None does.
    switch (type)
    {
    case ControlType::Stick:
        return &object.AddComponent<Stick>();
    case ControlType::CameraPanel:
        return &object.AddComponent<CameraPanel>();
    case ControlType::Button:
        return &object.AddComponent<TouchControls::Button>();
    case ControlType::Zoom:
        return &object.AddComponent<Zoom>();
    case ControlType::Rotate:
        return &object.AddComponent<Rotate>();
    case ControlType::Pan:
        return &object.AddComponent<Pan>();
    case ControlType::None:
        break;
    }
    return nullptr;
}

BaseControl* MobileControls::TryGetControl(const std::string& key) const
{
    // Either key will do, so a stick with the keys "Horizontal" and "Vertical" is found by both.
    // If several controls share a key, the first in the list wins, whatever its priority.
    for (const Ref<BaseControl>& each : controls)
        if (BaseControl* control = each.Get();
            control && (control->InputKey0 == key || control->InputKey1 == key))
            return control;
    return nullptr;
}

std::vector<BaseControl*> MobileControls::GetControls() const
{
    std::vector<BaseControl*> sorted;
    for (const Ref<BaseControl>& each : controls)
        if (BaseControl* control = each.Get(); control && !control->IsDestroyed())
            sorted.push_back(control);
    // The sort has to be stable to keep ties in list order: priorities 1, 0, 1 run as second,
    // first, third.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BaseControl* a, const BaseControl* b) { return a->Priority < b->Priority; });
    return sorted;
}
