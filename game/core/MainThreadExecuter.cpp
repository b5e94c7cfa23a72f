/*
 * Holds a queue of callables that OnUpdate empties from the front, up to RunsPerFrame a frame.
 * OnCreate decides which executer is the registered one that Instance() finds, and OnDestroy takes
 * it off again.
 */
#include "game/core/MainThreadExecuter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

#include <exception>
#include <utility>

static const bool mainThreadExecuterType = ComponentTypes::Register<MainThreadExecuter>("MainThreadExecuter");

MainThreadExecuter* MainThreadExecuter::Instance()
{
    return FindInstance<MainThreadExecuter>({InstanceKind::Registered, MissingInstance::Null});
}

void MainThreadExecuter::Run(Runnable runnable)
{
    runnables.push_back(std::move(runnable));
}

void MainThreadExecuter::OnCreate()
{
    if (SingleInstance<MainThreadExecuter>::Exists())
    {
        Object::Destroy(GetGameObject());
        return;
    }
    RegisterInstance(*this);
    // The root is marked rather than this object, since the executer may sit below a parent that a
    // scene load would take away with it.
    Transform& root = GetTransform().GetRoot();
    GetService<SceneManager>().MarkPersistent(root.GetGameObject());
}

void MainThreadExecuter::OnUpdate()
{
    // Work queued by a running piece counts towards the same limit, so a piece that queues itself
    // again runs at most five times a frame and can't hang it.
    for (int run = 0; run < RunsPerFrame && !runnables.empty(); ++run)
    {
        // Taken off first: the work may queue more, and a throw must not leave it to run again.
        Runnable runnable = std::move(runnables.front());
        runnables.pop_front();
        try
        {
            runnable();
        }
        catch (const std::exception& error)
        {
            Log::Exception(error, "MainThreadExecuter");
        }
    }
}

void MainThreadExecuter::OnDestroy()
{
    SingleInstance<MainThreadExecuter>::Unregister(*this);
}
