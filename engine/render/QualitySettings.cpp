/*
 * Holds the table of quality presets and applies the chosen row. The table is loaded on first use
 * through Levels, starting from the built-in rows and overwriting each one whose row in the file
 * reads correctly. SetQualityLevel clamps the index, remembers it and pushes the row into the
 * shader cap, fog, shadows and main camera. The table and the current index are process-wide
 * statics that a registered reset puts back.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/DocumentNumber.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace
{
// The table as shipped, for a run whose file is missing or broken: the lower six never shadow, and
// the four the game uses match its far clip planes and shader levels.
std::vector<QualityLevel> BuiltInLevels()
{
    // A row's position is its level index, and LoadLevels walks the file by this table's size, so
    // there must be exactly LevelCount rows in this order. Rows 0, 1, 2 and 6 have shadows off.
    return {
        {"Fastest", false, 0.0f, 600, false, 150.0f},  {"Fast", false, 0.0f, 600, false, 150.0f},
        {"Simple", false, 0.0f, 600, true, 180.0f},    {"Good", true, 30.0f, 600, true, 180.0f},
        {"Beautiful", true, 40.0f, 700, true, 250.0f}, {"Fantastic", true, 60.0f, 900, true, 650.0f},
        {"Low", false, 0.0f, 600, true, 180.0f},       {"Mid", true, 40.0f, 700, true, 250.0f},
        {"High", true, 60.0f, 800, true, 450.0f},      {"Ultra", true, 80.0f, 900, true, 650.0f},
    };
}

// Returns false without touching level, so the built-in row the caller passed in survives a bad
// one. Each field must be present and of the right kind; a draw distance of 0 is accepted and a
// negative one is not.
bool ReadLevel(const JsonValue& row, QualityLevel& level)
{
    const JsonValue* name = row.Find("name");
    const JsonValue* shadows = row.Find("shadows");
    const JsonValue* shadowDistance = row.Find("shadowDistance");
    const JsonValue* shaderLOD = row.Find("shaderLOD");
    const JsonValue* fog = row.Find("fog");
    const JsonValue* drawDistance = row.Find("drawDistance");
    if (!name || !name->IsString() || !shadows || !shadows->IsBool() || !shadowDistance ||
        !shadowDistance->IsNumber() || !shaderLOD || !shaderLOD->IsNumber() || !fog || !fog->IsBool() ||
        !drawDistance || !drawDistance->IsNumber() || !(drawDistance->GetNumber() >= 0.0))
        return false;
    // The right side is evaluated before the assignment, so level.shaderLOD here is still the
    // built-in value and serves as the fallback: 3e9 does not fit an int, and level 7 then keeps
    // 700. The row's other fields are still taken from the file.
    level = {name->GetString(),
             shadows->GetBool(),
             static_cast<float>(shadowDistance->GetNumber()),
             DocumentNumber::ToInt(shaderLOD->GetNumber(),
                                   "QualitySettings: 'shaderLOD' of level '" + name->GetString() + "'",
                                   level.shaderLOD),
             fog->GetBool(),
             static_cast<float>(drawDistance->GetNumber())};
    return true;
}

std::vector<QualityLevel> LoadLevels()
{
    const std::optional<std::string> text = AssetFiles::ReadText(QualitySettings::TablePath);
    if (!text)
    {
        Log::Error("QualitySettings: '", QualitySettings::TablePath,
                   "' is missing; using the built-in table");
        return BuiltInLevels();
    }
    const JsonReadResult read = JsonReader::Read(*text);
    const JsonValue* rows = read.IsOk() ? read.value.Find("levels") : nullptr;
    // The exact count is what lets the loop below index the file's rows by the built-in table's
    // size. A file with too few or too many rows is dropped whole, whereas a single bad row costs
    // just itself.
    if (!rows || !rows->IsArray() || rows->Items().size() != QualitySettings::LevelCount)
    {
        Log::Error("QualitySettings: '", QualitySettings::TablePath, "' does not hold ",
                   QualitySettings::LevelCount, " levels (",
                   read.IsOk() ? std::string("wrong shape") : read.error->ToString(),
                   "); using the built-in table");
        return BuiltInLevels();
    }
    std::vector<QualityLevel> levels = BuiltInLevels();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!ReadLevel(rows->Items()[i], levels[i]))
            Log::Error("QualitySettings: level ", i, " of '", QualitySettings::TablePath,
                       "' lacks a field or has one of the wrong kind; using the built-in row");
    return levels;
}

// Read on first use after each reset, so a test that points the asset root elsewhere gets its own.
std::vector<QualityLevel> levels;
// The highest level is the starting index, but its row is not applied until SetQualityLevel is
// called.
int current = QualitySettings::LevelCount - 1;
const bool stateReset = StaticReset::Register([] {
    levels.clear();
    current = QualitySettings::LevelCount - 1;
});

// An empty vector means not loaded yet. LoadLevels returns ten rows even when the file fails, so a
// failed read is logged once and not retried until the next reset.
const std::vector<QualityLevel>& Levels()
{
    if (levels.empty())
        levels = LoadLevels();
    return levels;
}

int Clamped(int index)
{
    return std::clamp(index, 0, QualitySettings::LevelCount - 1);
}
} // namespace

int QualitySettings::GetQualityLevel()
{
    return current;
}

// The reference points into the shared table and dies when a reset clears it.
const QualityLevel& QualitySettings::GetLevel(int index)
{
    return Levels()[static_cast<std::size_t>(Clamped(index))];
}

std::vector<std::string> QualitySettings::GetNames()
{
    std::vector<std::string> names;
    for (const QualityLevel& level : Levels())
        names.push_back(level.name);
    return names;
}

void QualitySettings::SetQualityLevel(int index)
{
    // The index is compared before it is stored: 12 is logged and becomes 9, -3 becomes 0.
    if (index != Clamped(index))
        Log::Error("QualitySettings: there is no level ", index, "; using ", Clamped(index));
    current = Clamped(index);
    const QualityLevel& level = GetLevel(current);
    Shader::SetGlobalMaximumLOD(level.shaderLOD);
    if (!Runtime::TryCurrent())
        return; // the shader cap is process-wide; the rest belongs to a run
    RenderSettings::SetFog(level.fog);
    // A draw distance of 180 starts the fog at 45 and ends it at 180. With 0 the mode and
    // distances stay as they were, though fog itself has been switched.
    if (level.fog && level.drawDistance > 0.0f)
    {
        RenderSettings::SetFogMode(FogMode::Linear);
        RenderSettings::SetFogStartDistance(level.drawDistance / 4.0f);
        RenderSettings::SetFogEndDistance(level.drawDistance);
    }
    RenderSystem& render = RenderSystem::Get();
    render.SetShadowsEnabled(level.shadows);
    render.SetShadowDistance(level.shadowDistance);
    // There may be no main camera at this point; then the far plane is skipped and the rest of the
    // row still holds.
    if (Camera* main = Camera::GetMain(); main && level.drawDistance > 0.0f)
        main->SetFarClipPlane(level.drawDistance);
}
