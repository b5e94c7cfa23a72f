#pragma once

#include "engine/core/Component.h"

#include <string>

class Scene;

// The developer's tool that draws the map picture from the city itself: a camera on the snapshot
// template, high over the map space and looking down, renders the streets to a PNG the map then
// carries. Nothing in the game calls it; the game draws its picture from the city's layout.
class SnapShotForMiniMap : public Component
{
public:
    static constexpr const char* TemplateName = "SnapshotCamera";
    static inline int msaa = 1;
    static inline std::string folderPath = "/Prefabs/Managers/MiniMap/Resources/";

    int ResWidth = 1024;
    int ResHeight = 1024;
    std::string TakeSnapShot; // the label of the tool's button

    void Reflect(FieldVisitor& visitor) override;

    // Renders the scene's map space at snapshotSize pixels a side and gives the picture to the scene's
    // map; returns the file written. Throws "Not find world space!" when the scene has no map space.
    static std::string CreateNewMinimapSnapshot(Scene& scene, float snapshotSize);
    // This camera's picture as a PNG under SnapshotName; the file's full path, empty when it could not
    // be written.
    std::string TakeSnapshot();
    // The full path of a new snapshot; the bare name comes back through snapShotName.
    static std::string SnapshotName(int width, int height, std::string& snapShotName);
    static std::string GetFullFolderPath();
};
