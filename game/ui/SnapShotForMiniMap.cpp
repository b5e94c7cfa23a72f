/*
 * Photographs the map space from above with a short-lived camera and saves the picture as a PNG.
 * CreateNewMinimapSnapshot spawns the camera template under the map space, aims and sizes it, and
 * has the tool on it run TakeSnapshot, which gets its path from SnapshotName and writes the file.
 * The picture reaches the map by way of that file, read back from disk and decoded. An empty path
 * stands for failure throughout, and the static msaa and folderPath apply to each snapshot.
 */
#include "game/ui/SnapShotForMiniMap.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MiniMap.h"
#include "game/ui/WorldSpaceForMiniMap.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

static const bool snapShotForMiniMapType = ComponentTypes::Register<SnapShotForMiniMap>("SnapShotForMiniMap");

void SnapShotForMiniMap::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ResWidth", ResWidth);
    visitor.Field("ResHeight", ResHeight);
    visitor.Field("TakeSnapShot", TakeSnapShot);
}

std::string SnapShotForMiniMap::CreateNewMinimapSnapshot(Scene& scene, float snapshotSize)
{
    WorldSpaceForMiniMap* space = scene.FindObjectOfType<WorldSpaceForMiniMap>();
    if (!space)
        throw std::runtime_error("Not find world space!");
    GameObject* object = Instantiate(Templates::Find(TemplateName), &space->GetTransform(), false);
    if (!object)
    {
        Log::Error("SnapShotForMiniMap: no template \"", TemplateName, "\"; no snapshot");
        // Nothing has been spawned yet, so there is nothing to destroy on this way out.
        return {};
    }
    // The template's own height over the map space's middle, looking straight down: the map space
    // lies flat, so the camera's place is above it rather than along its normal.
    const Vector3 lift = object->GetTransform().GetLocalPosition();
    object->GetTransform().SetLocalPosition(Vector3(0.0f, lift.y, 0.0f));
    object->GetTransform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    SnapShotForMiniMap* tool = object->GetComponent<SnapShotForMiniMap>();
    Camera* camera = object->GetComponent<Camera>();
    const RectTransform* rect = space->GetComponent<RectTransform>();
    std::string file;
    if (tool && camera && rect)
    {
        // Orthographic size is half the height of the view. The picture is square, so half the
        // space's width frames the full width: 1000 units across gives 500.
        camera->SetOrthographicSize(rect->GetSize().x * 0.5f);
        // The cast drops the fraction, so 64.7 gives a picture 64 pixels wide.
        tool->ResWidth = static_cast<int>(snapshotSize);
        tool->ResHeight = static_cast<int>(snapshotSize);
        file = tool->TakeSnapshot();
    }
    else
        Log::Error("SnapShotForMiniMap: the template \"", TemplateName, "\" has no camera or tool");
    if (MiniMap* map = MiniMap::Instance(); map && !file.empty())
    {
        // The 1 x 1 size is only a start: LoadImage gives the texture the size of the decoded PNG.
        auto picture = std::make_unique<Texture2D>(1, 1, "MapSnapshot");
        // If the file cannot be read or decoded the map keeps the picture it had, and the path is
        // still returned because the PNG was written.
        if (std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(file);
            bytes && picture->LoadImage(*bytes))
            map->SetMapPicture(std::move(picture));
    }
    // Reached with or without a picture, so a template lacking its camera or tool is not left in
    // the scene either.
    Object::DestroyImmediate(*object);
    return file;
}

std::string SnapShotForMiniMap::TakeSnapshot()
{
    Camera* camera = GetComponent<Camera>();
    if (!camera)
    {
        Log::Error("SnapShotForMiniMap on '", GetName(), "': no camera to take the snapshot with");
        return {};
    }
    std::string bare;
    const std::string path = SnapshotName(ResWidth, ResHeight, bare);
    // The error_code overload does not throw. A folder that could not be made shows up below, when
    // WritePng fails.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (!camera->RenderToImage(ResWidth, ResHeight, msaa).WritePng(path))
    {
        Log::Error("SnapShotForMiniMap: cannot write ", path);
        return {};
    }
    Log::Info("SnapShotForMiniMap: wrote ", path);
    return path;
}

std::string SnapShotForMiniMap::SnapshotName(int width, int height, std::string& snapShotName)
{
    const std::string stamp = FormatDateTime(Clock::Current().LocalNow(), "yyyy-MM-dd_HH-mm-ss");
    Runtime* runtime = Runtime::TryCurrent();
    // Without a runtime the scene part is empty and the name has two underscores in a row:
    // MapSnapshot__1024x512_ and the stamp.
    const std::string scene =
        runtime ? runtime->GetService<SceneManager>().GetActiveSceneName() : std::string();
    snapShotName =
        "MapSnapshot_" + scene + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp;
    return GetFullFolderPath() + snapShotName + ".png";
}

std::string SnapShotForMiniMap::GetFullFolderPath()
{
    // Joined as plain text, so folderPath has to bring its own leading and trailing slash.
    return AssetFiles::GetRoot() + folderPath;
}
