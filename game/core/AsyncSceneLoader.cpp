/*
 * Loads a scene in the background after a short delay and draws a bar and a spinner meanwhile.
 * LoadScene copies the pictures and starts two things side by side: the repeating Spin, which
 * turns the angle, and the Loading routine, which polls the engine's operation. OnGUI draws from
 * what they leave in the angle and the progress, and only while the loading flag is set.
 */
#include "game/core/AsyncSceneLoader.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "engine/ui/SpriteAtlases.h"

static const bool asyncSceneLoaderType = ComponentTypes::Register<AsyncSceneLoader>("AsyncSceneLoader");

AsyncSceneLoader::Layout AsyncSceneLoader::LayoutFor(int width, int height)
{
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    Layout layout;
    // On a 1000 by 500 screen the bar starts at (100, 400) and is 800 wide and 25 high.
    layout.back = Rect(0.1f * w, h - 0.2f * h, w - 0.2f * w, 0.05f * h);
    layout.bar = layout.back;
    // The spinner's place and size round like the rest of the menu's layout: whole pixels across,
    // a fractional height.
    float side = static_cast<float>(width / 10);
    // The integer divisions drop fractions: a width of 1005 gives a side of 100 and a left edge of
    // 502 - 50 = 452.
    layout.spinner = Rect(static_cast<float>(width / 2 - width / 20), h / 1.8f, side, side);
    return layout;
}

void AsyncSceneLoader::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Spinner", spinnerSprite);
    visitor.Field("Back", backSprite);
    visitor.Field("Bar", barSprite);
}

void AsyncSceneLoader::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // InvokeRepeating asks for the method by this name, so the two strings must stay the same.
    methods.Add("Spin", &AsyncSceneLoader::Spin);
}

void AsyncSceneLoader::LoadScene(const std::string& sceneName)
{
    loading = true;
    auto extract = [](const std::string& path) {
        const Sprite* sprite = SpriteAtlases::Find(path);
        return sprite ? sprite->ExtractTexture() : std::make_unique<Texture2D>(1, 1, path); // logged by Find
    };
    spinner = extract(spinnerSprite);
    back = extract(backSprite);
    bar = extract(barSprite);
    InvokeRepeating("Spin", StartDelay, SpinPeriod);
    StartRoutine(Loading(sceneName));
}

// The name is taken by value because the routine outlives the call that started it. A reference
// could dangle after the first wait.
Routine AsyncSceneLoader::Loading(std::string sceneName)
{
    co_await Wait::Seconds(StartDelay);
    std::shared_ptr<AsyncOperation> operation = SceneManager::Get().LoadSceneAsync(sceneName);
    while (true)
    {
        if (operation->IsDone())
        {
            loading = false;
            co_return;
        }
        progress = operation->GetProgress();
        co_await Wait::Frame();
    }
}

void AsyncSceneLoader::Spin()
{
    angle += SpinStep;
}

void AsyncSceneLoader::OnGUI()
{
    if (!loading)
        return;
    Layout layout = LayoutFor(Screen::Width(), Screen::Height());
    GUI::DrawTexture(layout.back, *back);
    Rect fill = layout.bar;
    fill.width *= progress;
    GUI::DrawTexture(fill, *bar);
    GUI::DrawTextureRotated(layout.spinner, *spinner, angle);
}
