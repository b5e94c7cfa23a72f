#include "engine/math/Mathf.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/character/HeroTestKit.h"
#include "game/character/MoveState.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Step = 0.02f;
} // namespace

// The hero high over the test street, facing north, with the game's camera rig following him.
class GlideTest : public testing::Test
{
protected:
    GlideTest()
    {
        cameras.Start();
        cameras.manager->SetCameraTarget(&hero.hero.GetTransform());
        runner.Step(2, Step);
    }

    void DropFrom(float height, float fallSpeed = 0.0f)
    {
        hero.body.GetTransform().SetPosition(Vector3(0, height, 0));
        hero.body.SetVelocity(Vector3(0, -fallSpeed, 0));
    }
    // Steps until he glides or lands; true when he glides first.
    bool GlidesBeforeLanding(int maxSteps = 300)
    {
        for (int step = 0; step < maxSteps; ++step)
        {
            runner.Step(1, Step);
            if (hero.driver.IsGliding())
                return true;
            if (step > 2 && hero.driver.AnimOnGround())
                return false;
        }
        return false;
    }
    CameraMode::Type View() const { return cameras.manager->GetCurrentCameraMode()->GetType(); }
    Vector3 Flat(Vector3 v) const { return Vector3(v.x, 0, v.z); }

    HeadlessRunner runner;
    CameraRig cameras{runner};
    HeroOnGround hero{runner};
};

// Falling from 30 m he glides once past 10 m/s, sailing forward at 5 m/s with the fall kept, in the
// fly view; landing the superhero way, unhurt, he has the on-foot view back.
TEST_F(GlideTest, AFastFallFromHighGlidesInTheFlyViewUntilTheLanding)
{
    hero.driver.useSuperheroLandings = true; // a plain landing from this high kills him
    hero.player.UpdateOnFallImpact();
    DropFrom(30.0f);
    ASSERT_TRUE(GlidesBeforeLanding());
    EXPECT_LT(hero.body.GetVelocity().y, -10.0f);
    EXPECT_EQ(View(), CameraMode::Type::Fly);
    EXPECT_TRUE(hero.driver.IsFlyCameraEnabled());
    EXPECT_FALSE(cameras.manager->IsFastTranslation());
    runner.Step(5, Step);
    EXPECT_NEAR(Flat(hero.body.GetVelocity()).Magnitude(), 5.0f, 0.3f);
    EXPECT_GT(hero.body.GetVelocity().z, 4.5f) << "forward, north";
    for (int step = 0; step < 400 && !hero.driver.AnimOnGround(); ++step)
        runner.Step(1, Step);
    runner.Step(2, Step);
    EXPECT_FALSE(hero.driver.IsGliding());
    EXPECT_FALSE(hero.driver.IsFlyCameraEnabled());
    EXPECT_EQ(View(), CameraMode::Type::ThirdPerson);
    EXPECT_FLOAT_EQ(hero.player.Health->Current, hero.player.Health->Max);
}

TEST_F(GlideTest, TheStickSteersTheGlideAtTenMetresASecond)
{
    DropFrom(40.0f);
    ASSERT_TRUE(GlidesBeforeLanding());
    hero.feeder.record.camMove = Vector3(1, 0, 0);
    runner.Step(3, Step);
    // Along his forward (he turns toward the stick) at 5, plus the stick, which off sprint counts 80 %.
    const Vector3 expected = Flat(hero.body.GetTransform().GetForward()).Normalized() * 5.0f + Vector3(8, 0, 0);
    EXPECT_LT(Vector3::Distance(Flat(hero.body.GetVelocity()), expected), 0.5f) << hero.body.GetVelocity();
}

struct RoomCase
{
    const char* name;
    bool trigger; // the box below
    float below;  // m from his feet to its top
    bool glides;
};

const RoomCase RoomCases[] = {
    {"FloorFourMetresBelow", false, 4.0f, false},
    {"TriggerThreeMetresBelow", true, 3.0f, true},
};

class GlideRoom : public GlideTest, public testing::WithParamInterface<RoomCase>
{
};

// A glide needs 5 m of free height below; a trigger volume is no floor.
TEST_P(GlideRoom, AGlideNeedsFreeHeightBelow)
{
    const RoomCase& room = GetParam();
    GameObject& box = MakeSolid(runner, "Below", Vector3(0, 30.0f - room.below - 0.5f, 0), Vector3(6, 1, 6));
    box.GetComponent<BoxCollider>()->SetTrigger(room.trigger);
    DropFrom(30.0f, 12.0f);
    EXPECT_EQ(GlidesBeforeLanding(), room.glides);
}

INSTANTIATE_TEST_SUITE_P(Rooms, GlideRoom, testing::ValuesIn(RoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlideTest, ATakeOffEndsTheGlide)
{
    hero.driver.UseSuperFly = true;
    DropFrom(40.0f);
    ASSERT_TRUE(GlidesBeforeLanding());
    hero.player.defMoveState = MoveState::Fly;
    runner.Step(1, Step);
    EXPECT_FALSE(hero.driver.IsGliding());
    EXPECT_TRUE(hero.driver.IsSuperFlying());
}
