#pragma once

#include "engine/core/JsonValue.h"

#include <string>

// How a run of the game starts, from assets/config/Project.json:
//   {"firstScene": "Game", "fixedDeltaTime": 0.02}
// (the layers, their collision matrix and masks live beside it in Layers.json). A missing file or
// a bad value is logged and the default kept, so a broken settings file still starts the game.
struct ProjectSettings
{
    static constexpr const char* File = "config/Project.json";
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    // Below a millisecond a frame's catch-up steps take minutes; above a tenth of a second, contacts
    // and wheels tunnel and jitter.
    static constexpr float MinFixedDeltaTime = 0.001f;
    static constexpr float MaxFixedDeltaTime = 0.1f;

    std::string firstScene;
    float fixedDeltaTime = DefaultFixedDeltaTime; // seconds per physics step

    static ProjectSettings Load();
    static ProjectSettings FromDocument(const JsonValue& document, const std::string& source);

    // Applies the physics step to the current run and loads its first scene: sceneOverride when
    // given (--scene), else firstScene. Called between frames, so the load is done on return; false
    // when the scene could not be loaded (the error is logged).
    bool Start(const std::string& sceneOverride = {}) const;
};
