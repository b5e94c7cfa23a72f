#include "engine/physics/PhysicMaterial.h"

#include "engine/physics/PhysicsTestKit.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

// A flat 10 kg slab resting on a floor (both default material, friction 0.6) gets a material at run
// time, then slides off at 4 m/s for half a second.
struct SlideCase
{
    const char* name;
    PhysicMaterial material;
    float lowestSpeed;
    float highestSpeed;
};

PhysicMaterial Friction(float value, PhysicMaterialCombine combine)
{
    PhysicMaterial material;
    material.dynamicFriction = value;
    material.staticFriction = value;
    material.frictionCombine = combine;
    return material;
}

const SlideCase SlideCases[] = {
    // Minimum outranks the floor's Average: nothing holds the slab back.
    {"Zero", Friction(0.0f, PhysicMaterialCombine::Minimum), 3.95f, 4.01f},
    // μ = 0.6: 5.9 m/s² for 0.5 s takes about 2.9 m/s off.
    {"Default", PhysicMaterial{}, 0.8f, 1.3f},
    // μ = 2 stops it within a quarter of a second.
    {"High", Friction(2.0f, PhysicMaterialCombine::Maximum), 0.0f, 0.02f},
};

class PhysicMaterialSlide : public testing::TestWithParam<SlideCase>
{
};

TEST_P(PhysicMaterialSlide, FrictionFollowsTheMaterialAssignedAtRunTime)
{
    HeadlessRunner runner;
    MakeBox(runner, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& slab = MakeBox(runner, "Slab", {0, 0.2f, 0}, {1, 0.4f, 1});
    Rigidbody& body = slab.AddComponent<Rigidbody>();
    body.SetMass(10.0f);
    runner.StepPhysics(5);

    slab.GetComponent<Collider>()->SetMaterial(GetParam().material);
    body.SetVelocity({4, 0, 0});
    runner.StepPhysics(25);

    const float speed = body.GetVelocity().x;
    EXPECT_GE(speed, GetParam().lowestSpeed);
    EXPECT_LE(speed, GetParam().highestSpeed);
    EXPECT_GT(slab.GetTransform().GetUp().y, 0.999f); // slid, never tipped
}

INSTANTIATE_TEST_SUITE_P(Materials, PhysicMaterialSlide, testing::ValuesIn(SlideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Friction combining is global to Bullet: a second Bullet world in the process, whose objects carry
// none of ours, must still step (with Bullet's own combining) while one of ours lives.
TEST(PhysicMaterialTest, AnotherBulletWorldInTheProcessKeepsBulletsOwnCombining)
{
    HeadlessRunner runner;
    MakeBox(runner, "Floor", {0, -0.5f, 0}, {4, 1, 4});
    runner.StepPhysics(); // our world exists and has set its callbacks

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    btBoxShape floorShape(btVector3(5, 0.5f, 5));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
    floor.setFriction(0.5f);
    world.addCollisionObject(&floor);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    btRigidBody box(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia));
    box.getWorldTransform().setOrigin(btVector3(0, 0.5f, 0));
    box.setFriction(0.5f);
    world.addRigidBody(&box);
    box.setLinearVelocity(btVector3(2, 0, 0));

    for (int i = 0; i < 10; ++i)
        world.stepSimulation(0.02f, 0);

    // Bullet multiplies frictions: μ = 0.25, 2.45 m/s² for 0.2 s (less the first contact steps).
    EXPECT_GT(box.getLinearVelocity().x(), 2.0f - 0.25f * 9.81f * 0.2f - 0.05f);
    EXPECT_LT(box.getLinearVelocity().x(), 2.0f - 0.25f * 9.81f * 0.15f);
    world.removeRigidBody(&box);
    world.removeCollisionObject(&floor);
}

} // namespace
