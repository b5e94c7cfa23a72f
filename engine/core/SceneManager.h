#pragma once

#include "engine/core/Event.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Runtime;
class Scene;

enum class LoadSceneMode
{
    Single,   // unloads every loaded scene (persistent objects stay), then loads
    Additive, // loads beside the others; the active scene stays
};

// Progress of an asynchronous scene load: 0 when asked, 0.9 once the document is read, 1 and done
// after the switch. The old scene keeps running until then.
//   co_await operation->Wait();
class AsyncOperation
{
public:
    float GetProgress() const { return progress; }
    bool IsDone() const { return done; }
    WaitAwaiter Wait() const;

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool done = false;
};

// Loads scenes by name from assets/scenes/<Name>.json (or from documents given in memory):
//   {"objects": [ ...object descriptions, see DocumentBuilder... ]}
//
// Order of a load: the unloaded scenes' objects get OnDisable/OnDestroy, then SceneUnloaded for each
// (reverse load order); the new scene's objects run OnCreate/OnEnable as one batch; then
// SceneLoaded; their OnStart comes at the next start point. A single load asked for while a frame
// runs takes effect at the end of that frame (the caller's code still runs in the old scene); asked
// between frames it happens at once. A missing or unreadable document is logged and loads nothing.
class SceneManager
{
public:
    explicit SceneManager(Runtime& runtime);

    static SceneManager& Get(); // the current runtime's

    Event<const std::string&, LoadSceneMode> SceneLoaded;
    Event<const std::string&> SceneUnloaded;

    void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // The document form, for tests and generated scenes; same timing as LoadScene.
    void LoadSceneFromDocument(std::string name, JsonValue document,
                               LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(std::string_view name); // an additive scene; at the end of the frame while one runs

    const std::string& GetActiveSceneName() const;
    // Whether a scene could have this name: letters, digits, '_' and '-', in folders of scenes/
    // joined by '/'. Nothing else, so a name never reads a file outside scenes/.
    static bool IsSceneName(std::string_view name);
    // Moves a root object (and its subtree) out of the scenes single loads unload.
    void MarkPersistent(GameObject& root);
    // Runs once, right after the first scene loaded through the manager is announced.
    void AddStartupHook(std::function<void()> hook);

private:
    void Request(std::function<void()> work);
    void Switch(const std::string& name, const JsonValue& document, LoadSceneMode mode);
    void Unload(Scene& scene);
    static bool ReadDocument(const std::string& name, JsonValue& document);

    Runtime& runtime;
    Scene* persistent = nullptr;
    std::vector<std::function<void()>> startupHooks;
    bool firstLoadDone = false;
};
