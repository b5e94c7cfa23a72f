#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/Param.h"

#include <memory>
#include <optional>
#include <string>

// A camera configuration: named modes ("Default", "Aim", "Sprint", ...), each a table of parameters.
// One mode is current; selecting another blends every parameter from the values in force to the new
// mode's over its transition time, and the cameras read the blended working copy every frame.
//
// The tables come from code (each configuration type builds its own) and may be overridden by a
// document: the text resource "Config/<Type>" (assets/resources/Config/<Type>.json), which is also
// the file a developer's Serialize writes. A scene may name a document of its own instead
// ("Document"), so its tuning stays out of every other scene and out of the built-in tables. Bad
// document content is logged and skipped; the store always ends with "Default" current and complete
// working copies.
//
// Reads that name a key the table lacks are the caller's bug: std::out_of_range; a key of another kind
// than asked, std::invalid_argument. The getters taking a mode give the defaults listed beside them.
class Config : public Component
{
public:
    using ModeTable = OrderedMap<std::string, std::unique_ptr<Param>>;
    static constexpr float DefaultTransition = 0.25f; // seconds, every mode unless a document says otherwise
    static constexpr const char* DefaultMode = "Default";
    static constexpr const char* ResourceDirRel = "Config/";

    Event<const std::string&, float> TransitCallback;                      // new mode, t; while blending
    Event<const std::string&, const std::string&> TransitionStartCallback; // old mode, new mode

    void Reflect(FieldVisitor& visitor) override;

    // Builds the type's tables, merges the document and makes "Default" current (again).
    void LoadDefault();

    // False, and nothing changes, for a mode the store lacks or the current one.
    bool SetCameraMode(const std::string& mode);
    const std::string& GetCurrentMode() const { return currentMode; }
    float GetTransitionTime(const std::string& mode) const; // 0..1 of the blend; throws for an unknown mode
    // The per-frame step: advances the clock by the frame time and blends the working copy.
    void Step();

    void Deserialize(const std::string& file);
    void Serialize(const std::string& file) const;
    void RefreshResourceAsset();
    static std::string ResourceDir();
    std::string DefaultConfigPath() const;
    // The document's name below "Config/": the scene's "Document", else the type's name.
    std::string DocumentName() const;

    void AddMode(const std::string& name);
    void DeleteMode(const std::string& name);
    static void CopyParams(const ModeTable& src, ModeTable& dst);
    void EnableLiveGUI(bool status) { enableLiveGUI = status; }

    // Working copy (blended).
    float GetFloat(const std::string& key) const;
    Vector3 GetVector3(const std::string& key) const;
    Vector2 GetVector2(const std::string& key) const;
    bool IsFloat(const std::string& key) const { return currParams.Contains(key); }
    bool IsVector3(const std::string& key) const { return currParams.Contains(key); }
    // A mode's table: −1, zero, false or none when the mode or key is missing.
    float GetFloat(const std::string& mode, const std::string& key) const;
    float GetFloatMin(const std::string& mode, const std::string& key) const;
    float GetFloatMax(const std::string& mode, const std::string& key) const;
    float GetFloatMin(const std::string& key) const { return GetFloatMin(currentMode, key); }
    float GetFloatMax(const std::string& key) const { return GetFloatMax(currentMode, key); }
    Vector3 GetVector3(const std::string& mode, const std::string& key) const;
    Vector2 GetVector2(const std::string& mode, const std::string& key) const;
    bool GetBool(const std::string& mode, const std::string& key) const;
    const std::string* GetString(const std::string& mode, const std::string& key) const;
    const std::string* GetSelection(const std::string& mode,
                                    const std::string& key) const; // none out of range
    // The current mode's table (its unblended values).
    bool GetBool(const std::string& key) const { return GetBool(currentMode, key); }
    bool IsBool(const std::string& key) const;
    const std::string* GetString(const std::string& key) const { return GetString(currentMode, key); }
    const std::string* GetSelection(const std::string& key) const { return GetSelection(currentMode, key); }
    Vector3 GetVector3Direct(const std::string& key) const;

    // Write a mode's table; nothing for a missing mode or key. The working copy follows in the next step.
    void SetFloat(const std::string& mode, const std::string& key, float value);
    void SetBool(const std::string& mode, const std::string& key, bool value);
    void SetVector3(const std::string& mode, const std::string& key, const Vector3& value);
    void SetVector2(const std::string& mode, const std::string& key, const Vector2& value);
    void SetString(const std::string& mode, const std::string& key, const std::string& value);
    void SetSelection(const std::string& mode, const std::string& key, int index);
    void SetSelection(const std::string& mode, const std::string& key, const std::string& choice);

    const OrderedMap<std::string, ModeTable>& GetParams() const { return Params; }
    const OrderedMap<std::string, float>& GetTransitions() const { return Transitions; }
    const ModeTable& GetWorkingCopy() const { return currParams; }
    void SetResourceAsset(std::optional<std::string> text) { ResourceAsset = std::move(text); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnGUI() override;

    // Each configuration type adds its modes here, "Default" first, keys in their order.
    virtual void BuildTables() {}
    // A new table in Params, the modes added in the order the type lists them.
    ModeTable& AddTable(const std::string& mode) { return Params[mode]; }

    OrderedMap<std::string, ModeTable> Params;
    OrderedMap<std::string, float> Transitions;

private:
    Param* Find(const std::string& mode, const std::string& key) const;
    const Param& Working(const std::string& key) const;
    void MergeDocument(const std::string& text);
    void CompleteModes();
    bool DrawMode(const std::string& mode);

    std::optional<std::string> ResourceAsset; // the document's text, when loaded or set
    std::string Document;                     // empty: the type's own document
    int ModeIndex = 0;
    std::string currentMode = DefaultMode;
    float transitionTime = 0.0f; // seconds since the last switch
    ModeTable currParams;        // the blended values the cameras read
    ModeTable oldParams;         // the values in force at the last switch
    bool enableLiveGUI = false;
    Vector2 WindowPos{10.0f, 10.0f};
    Vector2 WindowSize{400.0f, 800.0f};
    bool showTransitions = false;
};
