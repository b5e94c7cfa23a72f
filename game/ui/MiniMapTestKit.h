#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MarkForMiniMap.h"
#include "game/ui/MiniMap.h"

#include <gtest/gtest.h>

// For the maps' tests: the map's objects as the game's template lays them out, without a city. The
// map space is a 1000 m square centred on the origin at y = -3, the map camera rides the map 200 m up
// looking down, and the followed object is a bare "Hero".
class MiniMapFixture : public testing::Test
{
protected:
    static constexpr float SpaceSide = 1000.0f;
    static constexpr float SpaceHeight = -3.0f;

    MiniMapFixture() { StaticReset::RunAll(); }
    ~MiniMapFixture() override { StaticReset::RunAll(); }

    // Builds the map; options set on the component before it is created.
    MiniMap& MakeMap()
    {
        Scene& scene = runner.GetScene();
        GameObject& spaceObject = scene.CreateGameObject("WorldSpace");
        spaceObject.GetTransform().SetPosition(Vector3(0.0f, SpaceHeight, 0.0f));
        RectTransform& space = spaceObject.AddComponent<RectTransform>();
        space.SetSizeDelta(Vector2(SpaceSide, SpaceSide));

        GameObject& mapObject = scene.CreateGameObject("MiniMap");
        mapObject.SetActive(false);
        GameObject& cameraObject = scene.CreateGameObject("MiniMapCamera");
        cameraObject.GetTransform().SetParent(&mapObject.GetTransform(), false);
        cameraObject.GetTransform().SetLocalPosition(Vector3(0.0f, 200.0f, 0.0f));
        cameraObject.GetTransform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetFarClipPlane(400.0f);

        userMark = &scene.CreateGameObject("UserMark");
        userMark->SetActive(false);
        userMark->AddComponent<MarkForMiniMap>();
        playerMark = &scene.CreateGameObject("PlayerMark");
        playerMark->AddComponent<MarkForMiniMap>();

        MiniMap& map = mapObject.AddComponent<MiniMap>();
        map.Target = hero;
        map.MiniMapCamera = &camera;
        map.WorldSpace = &space;
        map.UserMark = userMark;
        map.PlayerMark = playerMark;
        mapObject.SetActive(true);
        return map;
    }

    HeadlessRunner runner;
    GameObject* hero = &runner.GetScene().CreateGameObject("Hero");
    GameObject* userMark = nullptr;
    GameObject* playerMark = nullptr;
};
