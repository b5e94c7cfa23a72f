#pragma once

// The viewer the sector tests move about (tests only).

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <string>

// Moves its object at a steady velocity, one physics step at a time.
class Walker : public Component
{
public:
    Vector3 velocity;

protected:
    void OnFixedUpdate() override
    {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.GetPosition() + velocity * Time::DeltaTime());
    }
};

// A main camera at a place, walking when given a velocity: the grid follows the main camera when
// there is no camera rig.
inline Walker& MakeWalkingViewer(Scene& scene, const Vector3& position)
{
    GameObject& viewer = scene.CreateGameObject("Viewer");
    viewer.SetTag(Camera::MainCameraTag);
    viewer.AddComponent<Camera>();
    viewer.GetTransform().SetPosition(position);
    return viewer.AddComponent<Walker>();
}
