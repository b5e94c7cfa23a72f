/*
 * Reads the project's start settings from JSON and applies them. Load turns the file into a
 * document, FromDocument checks each value and keeps the default for a bad one, and Start sets the
 * fixed time step and loads the first scene. Problems are logged, not thrown, so the caller gets
 * usable settings either way.
 */
#include "engine/platform/ProjectSettings.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

ProjectSettings ProjectSettings::Load()
{
    std::optional<std::string> text = AssetFiles::ReadText(File);
    if (!text)
    {
        Log::Error("ProjectSettings: ", AssetFiles::PathOf(File), " cannot be read; starting with no scene");
        return {};
    }
    JsonReadResult read = JsonReader::Read(*text);
    if (!read.IsOk())
    {
        Log::Error("ProjectSettings: ", File, " is not valid JSON: ", read.error->ToString(),
                   "; starting with no scene");
        return {};
    }
    return FromDocument(read.value, File);
}

ProjectSettings ProjectSettings::FromDocument(const JsonValue& document, const std::string& source)
{
    ProjectSettings settings;
    if (!document.IsObject())
    {
        Log::Error("ProjectSettings: ", source, " is not an object; using the defaults");
        return settings;
    }
    const JsonValue* scene = document.Find("firstScene");
    // A missing, empty or non-string name is reported, but reading goes on, so a valid time step
    // still counts.
    if (scene && scene->IsString() && !scene->GetString().empty())
        settings.firstScene = scene->GetString();
    else
        Log::Error("ProjectSettings: ", source, " names no \"firstScene\"; starting with no scene");

    if (const JsonValue* step = document.Find("fixedDeltaTime"))
    {
        // Any value that is not a number becomes 0 and so fails the check below; a missing key
        // keeps the default without an error.
        double seconds = step->IsNumber() ? step->GetNumber() : 0.0;
        if (!(seconds > 0.0 && std::isfinite(seconds))) // written so that NaN fails too
            Log::Error("ProjectSettings: ", source,
                       ": \"fixedDeltaTime\" must be a positive number of seconds; using ",
                       DefaultFixedDeltaTime);
        else if (seconds < MinFixedDeltaTime || seconds > MaxFixedDeltaTime)
        {
            settings.fixedDeltaTime =
                static_cast<float>(std::clamp<double>(seconds, MinFixedDeltaTime, MaxFixedDeltaTime));
            Log::Error("ProjectSettings: ", source, ": \"fixedDeltaTime\" of ", seconds, " s is outside ",
                       MinFixedDeltaTime, " to ", MaxFixedDeltaTime, " s; using ", settings.fixedDeltaTime,
                       " s");
        }
        else
            settings.fixedDeltaTime = static_cast<float>(seconds);
    }
    return settings;
}

bool ProjectSettings::Start(const std::string& sceneOverride) const
{
    // Set before the scene loads, so its objects start with the right step.
    Time::SetFixedDeltaTime(fixedDeltaTime);
    const std::string& scene = sceneOverride.empty() ? firstScene : sceneOverride;
    // Having no scene to load counts as success.
    if (scene.empty())
        return true;
    SceneManager& scenes = SceneManager::Get();
    scenes.LoadScene(scene);
    // Success is judged by the scene that is active after the load, compared by name.
    return scenes.GetActiveSceneName() == scene;
}
