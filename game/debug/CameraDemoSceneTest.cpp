#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/TransparencyManager.h"

#include <gtest/gtest.h>

#include <algorithm>

// The demo --scene CameraDemo shows: the stand-in hero walks west under the arcade's low roof, past a
// low wall that pulls the camera in and a shelter the camera sees through, then round the yard past a
// post only the big models' camera treats as solid.
TEST(CameraDemoSceneTest, UnderTheRoofTheCameraPullsInAndTheShelterFades)
{
    LogCapture log;
    HeadlessRunner runner;
    SceneManager::Get().LoadScene("CameraDemo");
    runner.Step(0.02f);
    GameObject* mover = runner.GetRuntime().Find("Mover");
    GameObject* shelter = runner.GetRuntime().Find("Shelter");
    ASSERT_TRUE(mover && shelter);
    Transform& eye = CameraManager::Instance().GetCamera()->GetTransform();
    float nearestBesideWall = 10.0f;
    float faintestShelter = 1.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        runner.Step(HeadlessRunner::DefaultDelta);
        const Vector3 at = mover->GetTransform().GetPosition();
        const bool underRoof = std::abs(at.z - 12.0f) < 0.01f;
        if (underRoof && at.x > 2.0f && at.x < 3.0f) // by then the pull-in has caught up
            nearestBesideWall = std::min(nearestBesideWall, at.z - eye.GetPosition().z);
        if (underRoof && at.x > -5.0f && at.x < -3.0f)
            faintestShelter = std::min(faintestShelter, TransparencyManager::Instance().GetAlpha(*shelter));
    }
    EXPECT_LT(nearestBesideWall, 0.9f) << "pulled in front of the low wall";
    EXPECT_NEAR(faintestShelter, 0.5f, 0.02f);
    EXPECT_EQ(TransparencyManager::Instance().GetAlpha(*shelter), 1.0f) << "faded back once passed";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    const Collider& post = *runner.GetRuntime().Find("Post")->GetComponent<Collider>();
    CameraCollision& collision = *CameraCollision::Find();
    EXPECT_EQ(collision.GetCollisionClass(post), ViewCollision::CollisionClass::Ignore);
    CameraManager::Instance().SetMode(CameraMode::Type::ThirdPersonBig);
    EXPECT_EQ(collision.GetCollisionClass(post), ViewCollision::CollisionClass::Collision);
}
