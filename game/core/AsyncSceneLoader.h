#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

// Loads a scene in the background and, until it is in, draws a progress bar and a turning spinner
// over the old scene. Its pictures are sprites (Spinner, Back, Bar: the spinner, the bar's
// background, its fill), copied into textures of their own when a load starts.
class AsyncSceneLoader : public Component
{
public:
    static constexpr float StartDelay = 0.5f; // seconds before the load and the spinner start
    static constexpr float SpinPeriod = 0.1f; // seconds between spinner steps
    static constexpr float SpinStep = -5.0f;  // degrees a step

    // Where the pictures go on a screen of width by height pixels, origin at the top left.
    struct Layout
    {
        Rect back;
        Rect bar; // at full progress
        Rect spinner;
    };
    static Layout LayoutFor(int width, int height);

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void LoadScene(const std::string& sceneName);
    bool IsLoading() const { return loading; }
    float GetProgress() const { return progress; }
    float GetAngle() const { return angle; }

protected:
    void OnGUI() override;

private:
    Routine Loading(std::string sceneName);
    void Spin();

    std::string spinnerSprite; // sprite paths: "UI/Loader/Spinner"
    std::string backSprite;
    std::string barSprite;
    std::unique_ptr<Texture2D> spinner;
    std::unique_ptr<Texture2D> back;
    std::unique_ptr<Texture2D> bar;
    float progress = 0.0f; // the engine's load progress, 0..1
    bool loading = false;
    float angle = 0.0f; // degrees of the spinner
};
