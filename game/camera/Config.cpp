/*
 * Keeps tables of parameters per mode and blends the current mode's values into a working copy.
 * LoadDefault fills the tables from code, lays a document over them and starts in "Default";
 * SetCameraMode then records the values in force and restarts the clock, and Step moves the
 * working copy towards the current mode's table. Getters without a mode read either the working
 * copy or the current table, while setters and the live panel write the tables, from which Step
 * carries changes over.
 */
#include "game/camera/Config.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "game/camera/BoolParam.h"
#include "game/camera/CameraUtils.h"
#include "game/camera/RangeParam.h"
#include "game/camera/SelectionParam.h"
#include "game/camera/StringParam.h"
#include "game/camera/Vector2Param.h"
#include "game/camera/Vector3Param.h"

#include <algorithm>
#include <stdexcept>

void Config::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // Only the panel's placement and the document's name are fields here; modes and values come
    // from the tables and the document, not from the scene.
    visitor.Field("WindowPos", WindowPos);
    visitor.Field("WindowSize", WindowSize);
    visitor.Field("Document", Document);
}

void Config::OnCreate()
{
    LoadDefault();
}

void Config::OnUpdate()
{
    Step();
}

// The order matters: the document overrides what the code built, CompleteModes fills the gaps the
// document may have left, and only then are the working copies made, so they hold the final
// values.
void Config::LoadDefault()
{
    Params.Clear();
    Transitions.Clear();
    BuildTables();
    // The rest of the class relies on "Default" being there and on Params having a first entry, so
    // an empty mode is added instead of stopping.
    if (!Params.Contains(DefaultMode))
    {
        Log::Error(GetTypeName(), " on '", GetName(),
                   "': the configuration has no mode \"Default\"; adding an empty one");
        Params[DefaultMode];
    }
    // Set before the document is merged, so that its own times win over the default.
    for (const auto& [mode, table] : Params)
        Transitions.Set(mode, DefaultTransition);
    Deserialize(DefaultConfigPath());
    CompleteModes();
    currentMode = DefaultMode;
    transitionTime = 0.0f;
    // CopyParams keeps keys that only the destination has, so without clearing, a reload would
    // leave stale ones behind.
    currParams.Clear();
    oldParams.Clear();
    CopyParams(*Params.Find(DefaultMode), currParams);
    // currentMode is "Default" here, so both copies start equal and the first blend after a load
    // changes nothing visible.
    CopyParams(*Params.Find(currentMode), oldParams);
}

bool Config::SetCameraMode(const std::string& mode)
{
    if (!Params.Contains(mode) || mode == currentMode)
        return false;
    // Raised before the switch: a listener that asks GetCurrentMode still gets the old mode.
    TransitionStartCallback.Raise(currentMode, mode);
    currentMode = mode;
    transitionTime = 0.0f;
    // The blended values are recorded, not the old mode's table, so a switch in the middle of a
    // blend goes on from where the camera is and does not jump.
    CopyParams(currParams, oldParams);
    return true;
}

// Gives the finished share of the blend, not seconds. With a time of 0.25, 0.1 s after a switch
// gives 0.4 and 0.5 s gives 1. The clock is the one of the last switch, whichever mode is asked
// for.
float Config::GetTransitionTime(const std::string& mode) const
{
    const float* seconds = Transitions.Find(mode);
    if (!seconds)
        throw std::out_of_range(GetTypeName() + ": no transition time for mode '" + mode + "'");
    // Written as a negated comparison so that NaN lands here too, along with zero and negative
    // times: such a transition is complete at once and nothing is divided by it.
    if (!(*seconds > 0.0f))
        return 1.0f;
    return std::min(transitionTime / *seconds, 1.0f);
}

// Runs in full on every update, also when no blend is going on: t then stays at 1, and this is how
// a setter's change to the current table reaches the working copy.
void Config::Step()
{
    transitionTime += Time::DeltaTime();
    const ModeTable& target = *Params.Find(currentMode);
    const float t = GetTransitionTime(currentMode);
    // Both ends are left out: listeners are not called for a finished blend and so must not wait
    // for t = 1.
    if (t > 0.0f && t < 1.0f)
        TransitCallback.Raise(currentMode, t);
    // The first mode's keys: every mode holds them (CompleteModes makes sure).
    for (const auto& [key, unused] : Params.At(0).second)
    {
        const std::unique_ptr<Param>* to = target.Find(key);
        const std::unique_ptr<Param>* from = oldParams.Find(key);
        const std::unique_ptr<Param>* blended = currParams.Find(key);
        // All three tables must hold the key, since the result is written in place from the
        // recorded value and the target.
        if (!to || !from || !blended)
            throw std::out_of_range(GetTypeName() + ": mode '" + currentMode + "' lacks key '" + key + "'");
        (*blended)->Interpolate(**from, **to, t);
    }
}

std::string Config::ResourceDir()
{
    return AssetFiles::PathOf("resources/Config/");
}

std::string Config::DefaultConfigPath() const
{
    return ResourceDir() + DocumentName() + ".json";
}

std::string Config::DocumentName() const
{
    return Document.empty() ? GetTypeName() : Document;
}

void Config::RefreshResourceAsset()
{
    // A resource name, without the directory or the ".json" that DefaultConfigPath adds for direct
    // file access.
    const std::string path = ResourceDirRel + DocumentName();
    // No document is the normal case: look first, so nothing is logged for it.
    if (Resources::Locate(path, ResourceKind::Text))
        ResourceAsset = Resources::LoadText(path);
    else
    {
        ResourceAsset.reset();
        if (!Document.empty()) // a scene that names a document expects its tuning
            Log::Error(GetTypeName(), " on '", GetName(), "': no document \"", path,
                       "\"; using the built-in tables");
    }
}

// The file comes first, then the text held in ResourceAsset. The content is laid over the present
// tables, which are not reset; LoadDefault is the call that starts afresh.
void Config::Deserialize(const std::string& file)
{
    std::optional<std::string> text = CameraUtils::IO::ReadTextFile(file);
    // An empty file counts like a missing one and falls through to the resource.
    if (!text || text->empty())
    {
        // The resource is looked up only when no text is held, so one given through
        // SetResourceAsset is used as it is.
        if (!ResourceAsset)
            RefreshResourceAsset();
        text = ResourceAsset;
    }
    if (!text || text->empty())
        return;
    MergeDocument(*text);
}

// The new mode starts with its own clones of Default's parameters, so tuning one does not change
// the other. The copy is finished in a local table before Params grows, as growing may move the
// tables in memory.
void Config::AddMode(const std::string& name)
{
    if (Params.Contains(name))
        throw std::invalid_argument(GetTypeName() + ": mode '" + name + "' exists already");
    ModeTable table;
    CopyParams(*Params.Find(DefaultMode), table);
    Params.Set(name, std::move(table));
    Transitions.Set(name, DefaultTransition);
}

void Config::DeleteMode(const std::string& name)
{
    Params.Erase(name);
    Transitions.Erase(name);
    ModeIndex = 0;
}

// Overwrites parameters the destination already has in place and clones the rest, so the two
// tables never share a Param. Keys found only in the destination stay.
void Config::CopyParams(const ModeTable& src, ModeTable& dst)
{
    for (const auto& [key, param] : src)
    {
        if (std::unique_ptr<Param>* existing = dst.Find(key))
            (*existing)->Set(*param);
        else
            dst.Set(key, param->Clone());
    }
}

// Step walks the first mode's keys, so every mode must have them. A document that adds a mode with
// a single key gets the others here as clones of the first mode's. Keys that only a later mode has
// are kept but not blended.
void Config::CompleteModes()
{
    const ModeTable& first = Params.At(0).second;
    for (auto& [mode, table] : Params)
    {
        if (!Transitions.Contains(mode))
            Transitions.Set(mode, DefaultTransition); // else selecting it would fail every frame
        bool completed = false;
        for (const auto& [key, param] : first)
            if (!table.Contains(key))
            {
                table.Set(key, param->Clone());
                completed = true;
            }
        if (completed)
            Log::Warning(GetTypeName(), " on '", GetName(), "': mode '", mode, "' lacks keys of '",
                         Params.At(0).first, "'; they take its values");
    }
}

// Const, yet it hands out a writable Param: constness stops at the unique_ptr. The setters and the
// getters for a mode both rest on this lookup, and null means that the mode or the key is missing.
Param* Config::Find(const std::string& mode, const std::string& key) const
{
    const ModeTable* table = Params.Find(mode);
    if (!table)
        return nullptr;
    const std::unique_ptr<Param>* param = table->Find(key);
    return param ? param->get() : nullptr;
}

// Looks in the blended copy and throws instead of giving a default, so a misspelt key shows up at
// its first read.
const Param& Config::Working(const std::string& key) const
{
    const std::unique_ptr<Param>* param = currParams.Find(key);
    if (!param)
        throw std::out_of_range(GetTypeName() + ": no parameter '" + key + "'");
    return **param;
}

float Config::GetFloat(const std::string& key) const
{
    return ParamAs<RangeParam>(Working(key)).value;
}

Vector3 Config::GetVector3(const std::string& key) const
{
    return ParamAs<Vector3Param>(Working(key)).value;
}

Vector2 Config::GetVector2(const std::string& key) const
{
    return ParamAs<Vector2Param>(Working(key)).value;
}

// A stored -1 looks the same as a missing key to the caller.
float Config::GetFloat(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<RangeParam>(*param).value : -1.0f;
}

float Config::GetFloatMin(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<RangeParam>(*param).min : -1.0f;
}

float Config::GetFloatMax(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<RangeParam>(*param).max : -1.0f;
}

Vector3 Config::GetVector3(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<Vector3Param>(*param).value : Vector3::Zero;
}

Vector2 Config::GetVector2(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<Vector2Param>(*param).value : Vector2::Zero;
}

bool Config::GetBool(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<BoolParam>(*param).value : false;
}

// The pointer leads into the table's own parameter: a later SetString shows through it, and it
// dangles once that parameter is replaced or removed, as by LoadDefault, DeleteMode or a merged
// document.
const std::string* Config::GetString(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? &ParamAs<StringParam>(*param).value : nullptr;
}

const std::string* Config::GetSelection(const std::string& mode, const std::string& key) const
{
    const Param* param = Find(mode, key);
    return param ? ParamAs<SelectionParam>(*param).Choice() : nullptr;
}

// Tests for presence alone, whatever the parameter's kind, and in the current mode's table, where
// GetBool reads too.
bool Config::IsBool(const std::string& key) const
{
    return Find(currentMode, key) != nullptr;
}

// Skips the blend: during a transition this already gives the new mode's final value.
Vector3 Config::GetVector3Direct(const std::string& key) const
{
    const Param* param = Find(currentMode, key);
    if (!param)
        throw std::out_of_range(GetTypeName() + ": mode '" + currentMode + "' has no parameter '" + key +
                                "'");
    return ParamAs<Vector3Param>(*param).value;
}

// The value is stored as given; the parameter's min and max do not limit it here.
void Config::SetFloat(const std::string& mode, const std::string& key, float value)
{
    if (Param* param = Find(mode, key))
        ParamAs<RangeParam>(*param).value = value;
}

void Config::SetBool(const std::string& mode, const std::string& key, bool value)
{
    if (Param* param = Find(mode, key))
        ParamAs<BoolParam>(*param).value = value;
}

void Config::SetVector3(const std::string& mode, const std::string& key, const Vector3& value)
{
    if (Param* param = Find(mode, key))
        ParamAs<Vector3Param>(*param).value = value;
}

void Config::SetVector2(const std::string& mode, const std::string& key, const Vector2& value)
{
    if (Param* param = Find(mode, key))
        ParamAs<Vector2Param>(*param).value = value;
}

void Config::SetString(const std::string& mode, const std::string& key, const std::string& value)
{
    if (Param* param = Find(mode, key))
        ParamAs<StringParam>(*param).value = value;
}

void Config::SetSelection(const std::string& mode, const std::string& key, int index)
{
    // Any index is kept; a reader of one outside the choices gets none.
    if (Param* param = Find(mode, key))
        ParamAs<SelectionParam>(*param).index = index;
}

void Config::SetSelection(const std::string& mode, const std::string& key, const std::string& choice)
{
    Param* param = Find(mode, key);
    if (!param)
        return;
    SelectionParam& selection = ParamAs<SelectionParam>(*param);
    auto found = std::find(selection.value.begin(), selection.value.end(), choice);
    // The index is the position in the list: "Spherical" in {Simple, Spherical, Volumetric} gives
    // 1. An unknown choice leaves the old index.
    if (found != selection.value.end())
        selection.index = static_cast<int>(found - selection.value.begin());
}

void Config::OnGUI()
{
    if (!enableLiveGUI)
        return;
    // The panel is never larger than the screen, even when WindowSize is.
    GUI::BeginPanel("Live GUI", std::min(WindowSize.x, float(Screen::Width())),
                    std::min(WindowSize.y, float(Screen::Height())), WindowPos.x, WindowPos.y);
    GUI::PanelLabel("Show modes: All");
    for (const auto& [mode, table] : Params)
        if (DrawMode(mode))
            break; // an edit changed the table under the walk
    if (Params.Size() > 1)
    {
        showTransitions = GUI::PanelToggle("Show transitions", showTransitions);
        if (showTransitions)
        {
            GUI::Header("Transitions");
            // The slider writes straight into the stored time; 0 makes a switch to that mode
            // immediate.
            for (auto& [mode, seconds] : Transitions)
                seconds = GUI::PanelSlider(mode + "##Transitions", seconds, 0.0f, 2.0f);
        }
    }
    GUI::EndPanel();
}

// Draws one mode's parameters and stores at most one edit per call. True tells OnGUI that a table
// was changed, and both stop drawing there until the next call.
bool Config::DrawMode(const std::string& mode)
{
    GUI::Header(mode);
    for (const auto& [key, param] : *Params.Find(mode))
    {
        const std::string id = "##" + mode; // the same key in every mode: ids unique per mode
        const std::string label = key + id;
        switch (param->Type())
        {
        case ConfigValue::Range: {
            const RangeParam& range = ParamAs<RangeParam>(*param);
            const float edited = GUI::PanelSlider(label, range.value, range.min, range.max);
            if (edited != range.value)
            {
                SetFloat(mode, key, edited);
                return true;
            }
            break;
        }
        case ConfigValue::Bool: {
            const bool value = ParamAs<BoolParam>(*param).value;
            if (GUI::PanelToggle(label, value) != value)
            {
                SetBool(mode, key, !value);
                return true;
            }
            break;
        }
        case ConfigValue::String: {
            const std::string& value = ParamAs<StringParam>(*param).value;
            std::string edited = GUI::PanelTextField(label, value);
            if (edited != value)
            {
                SetString(mode, key, edited);
                return true;
            }
            break;
        }
        case ConfigValue::Vector2: {
            const Vector2 value = ParamAs<Vector2Param>(*param).value;
            const Vector2 edited(GUI::PanelFloat(key + " x" + id, value.x),
                                 GUI::PanelFloat(key + " y" + id, value.y));
            if (edited != value)
            {
                SetVector2(mode, key, edited);
                return true;
            }
            break;
        }
        case ConfigValue::Vector3: {
            const Vector3 value = ParamAs<Vector3Param>(*param).value;
            const Vector3 edited(GUI::PanelFloat(key + " x" + id, value.x),
                                 GUI::PanelFloat(key + " y" + id, value.y),
                                 GUI::PanelFloat(key + " z" + id, value.z));
            // Each axis is compared exactly, so the smallest change to one of them counts as an
            // edit.
            if (!(edited.x == value.x && edited.y == value.y && edited.z == value.z))
            {
                SetVector3(mode, key, edited);
                return true;
            }
            break;
        }
        case ConfigValue::Selection:
            break; // the choice editor draws nothing
        }
    }
    return false;
}
