#pragma once

#include <string>
#include <vector>

// One row of the quality table: what a preset sets when selected.
struct QualityLevel
{
    std::string name;
    bool shadows = true;          // the sun's shadow map
    float shadowDistance = 60.0f; // metres from the camera that get shadows
    int shaderLOD = 900;          // the global maximum shader level of detail
    bool fog = true;              // linear fog out to the draw distance, from a quarter of it
    float drawDistance = 650.0f;  // the main camera's far clip plane, metres; 0 leaves it alone
};

// The engine's quality presets, rows 0 to 9 of assets/config/Quality.json (the game uses 6 to 9).
// Selecting one applies its row at once to the current run; an index outside the table is clamped
// with a logged error. Without the file, or with a broken row, built-in rows stand in.
class QualitySettings
{
public:
    static constexpr int LevelCount = 10;
    static constexpr const char* TablePath = "config/Quality.json";

    static int GetQualityLevel();
    static void SetQualityLevel(int index);
    static const QualityLevel& GetLevel(int index); // clamped to the table
    static std::vector<std::string> GetNames();
};
