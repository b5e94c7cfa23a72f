/*
 * Turns scene names or documents in memory into loaded scenes. Plain loads and unloads go through
 * one gate that runs them at once between frames and otherwise holds them until the frame ends;
 * asynchronous loads are spread over two frame ends. A named document is read and checked before
 * Switch touches the loaded scenes, so a failed read changes nothing. Switch then makes the new
 * scene, unloads the old ones for a single load, builds the objects and announces the result.
 * Objects to be kept sit in a separate scene that Switch passes over.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/DocumentBuilder.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

constexpr const char* PersistentSceneName = "DontDestroyOnLoad";
constexpr float DocumentReadProgress = 0.9f;

WaitAwaiter AsyncOperation::Wait() const
{
    // The condition reads this object, so whoever waits has to keep the operation alive meanwhile.
    return Wait::Until([this] { return done; });
}

SceneManager::SceneManager(Runtime& runtime) : runtime(runtime) {}

SceneManager& SceneManager::Get()
{
    return Runtime::Current().GetService<SceneManager>();
}

const std::string& SceneManager::GetActiveSceneName() const
{
    return runtime.GetActiveScene().GetName();
}

// Work that is held back reports its errors when it runs, so a caller cannot tell from the return
// whether a load succeeded.
void SceneManager::Request(std::function<void()> work)
{
    if (runtime.IsStepping())
        runtime.AtEndOfFrame(std::move(work));
    else
        work();
}

bool SceneManager::IsSceneName(std::string_view name)
{
    // True at the start and after each slash, so a slash needs a name character before it.
    // "UI/Shop" passes, while "", "/UI", "UI//Shop" and "UI/" fail. Dots are refused everywhere,
    // which rules out "..".
    bool segmentStart = true;
    for (char c : name)
    {
        bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-';
        if (!part && !(c == '/' && !segmentStart))
            return false;
        segmentStart = c == '/';
    }
    return !segmentStart; // neither empty nor ending in '/'
}

// The output is written only on success. The name is checked before it becomes part of a path.
bool SceneManager::ReadDocument(const std::string& name, JsonValue& document)
{
    if (!IsSceneName(name))
    {
        Log::Error("SceneManager: '", name,
                   "' is no scene name (letters, digits, _ and -, folders joined by /); ",
                   "nothing is loaded");
        return false;
    }
    std::string path = "scenes/" + name + ".json";
    std::optional<std::string> text = AssetFiles::ReadText(path);
    if (!text)
    {
        Log::Error("SceneManager: no scene '", name, "' (", path, " cannot be read); nothing is loaded");
        return false;
    }
    JsonReadResult read = JsonReader::Read(*text);
    if (!read.IsOk())
    {
        Log::Error("SceneManager: ", path, " is not valid JSON: ", read.error->ToString(),
                   "; nothing is loaded");
        return false;
    }
    document = std::move(read.value);
    return true;
}

void SceneManager::LoadScene(std::string name, LoadSceneMode mode)
{
    Request([this, name = std::move(name), mode] {
        JsonValue document;
        if (ReadDocument(name, document))
            Switch(name, document, mode);
    });
}

void SceneManager::LoadSceneFromDocument(std::string name, JsonValue document, LoadSceneMode mode)
{
    Request([this, name = std::move(name), document = std::move(document), mode] {
        Switch(name, document, mode);
    });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode)
{
    auto operation = std::make_shared<AsyncOperation>();
    // The document is read at the end of this frame and the switch made at the end of the next, so
    // a loading screen sees the progress move before the old scene goes.
    runtime.AtEndOfFrame([this, operation, name = std::move(name), mode] {
        // Shared, so the second callback holds the same document and copying that callback does
        // not copy the whole tree.
        auto document = std::make_shared<JsonValue>();
        if (!ReadDocument(name, *document))
        {
            // A failed load also ends as done with full progress, so waiting routines resume. The
            // operation itself does not tell failure from success.
            operation->progress = 1.0f;
            operation->done = true;
            return;
        }
        operation->progress = DocumentReadProgress;
        runtime.AtEndOfFrame([this, operation, document, name, mode] {
            Switch(name, *document, mode);
            operation->progress = 1.0f;
            operation->done = true;
        });
    });
    return operation;
}

void SceneManager::Switch(const std::string& name, const JsonValue& document, LoadSceneMode mode)
{
    LoadReport report("scene " + name);
    // A document without the array is reported but does not stop the switch: the old scenes still
    // go and the new one stays empty.
    const JsonValue* objects = document.IsObject() ? document.Find("objects") : nullptr;
    if (!objects || !objects->IsArray())
        report.Error("a scene document needs an \"objects\" array; the scene loads empty");

    Scene& scene = runtime.CreateScene(name);
    if (mode == LoadSceneMode::Single)
    {
        // Collected first, because unloading changes the list being indexed. The new scene is
        // already in that list and has to be left out along with the persistent one.
        std::vector<Scene*> old;
        for (std::size_t i = 0; i < runtime.GetSceneCount(); ++i)
            if (Scene& each = runtime.GetSceneAt(i); &each != &scene && &each != persistent)
                old.push_back(&each);
        for (auto it = old.rbegin(); it != old.rend(); ++it)
            Unload(**it);
        // Set before the objects are built, so their OnCreate already sees the new scene as active
        // and a level time of zero.
        runtime.SetActiveScene(scene);
        runtime.GetTime().levelLoadTime = runtime.GetTime().time;
    }
    if (objects && objects->IsArray())
        DocumentBuilder(scene, report).Build(*objects, nullptr);
    SceneLoaded.Raise(name, mode);
    if (!firstLoadDone)
    {
        // The flag is set and the list emptied before any hook runs, so a hook may load another
        // scene without running the hooks again, or add a hook without changing the list being
        // walked.
        firstLoadDone = true;
        std::vector<std::function<void()>> hooks;
        hooks.swap(startupHooks);
        for (const std::function<void()>& hook : hooks)
            hook();
    }
}

void SceneManager::Unload(Scene& scene)
{
    // Copied, since the scene is gone by the time listeners are told its name.
    std::string name = scene.GetName();
    runtime.UnloadScene(scene);
    SceneUnloaded.Raise(name);
}

void SceneManager::UnloadScene(std::string_view name)
{
    // The text is copied because the work may run after the caller's view has ended.
    Request([this, name = std::string(name)] {
        Scene* scene = runtime.FindScene(name);
        // The persistent scene is answered as if it were not loaded, so it cannot be unloaded by
        // name.
        if (!scene || scene == persistent)
        {
            Log::Error("SceneManager: no loaded scene '", name, "' to unload");
            return;
        }
        Unload(*scene);
    });
}

void SceneManager::MarkPersistent(GameObject& root)
{
    if (root.GetTransform().GetParent())
    {
        Log::Error("SceneManager: '", root.GetName(),
                   "' is not a root object; only roots can be kept across loads");
        return;
    }
    // Made on first use. This pointer is what Switch and UnloadScene compare against to spare the
    // scene.
    if (!persistent)
        persistent = &runtime.CreateScene(PersistentSceneName);
    runtime.MoveToScene(root, *persistent);
}

void SceneManager::AddStartupHook(std::function<void()> hook)
{
    // Hooks have to be added before the first load is announced, the one time the list is run.
    startupHooks.push_back(std::move(hook));
}
