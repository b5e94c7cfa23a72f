/*
 * Loads the hero and robot templates and the key map as they ship and checks the values the game's
 * code counts on, so that a bad edit to the content fails here and not in play. The tests
 * instantiate a template, read its components and resolve layer names through the project's layer
 * table; one goes on to run frames, to see the rope follow the hand. Where a template is
 * instantiated, the test ends by demanding that no error was logged since the fixture was built.
 */
#include "game/character/Player.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/input/DesktopBindings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/ui/SpriteAtlases.h"
#include "game/character/AnimationController.h"
#include "game/character/ClimbingSensors.h"
#include "game/character/PowerShield.h"
#include "game/character/Rope.h"
#include "game/character/SuperKick.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The shipped hero: the template's values the driver relies on, and the key map's reset.
class PlayerContentTest : public testing::Test
{
protected:
    bool ClipExists(const std::string& name) { return AudioSystem::Current().GetClip(name) != nullptr; }

    // Order matters: pools is initialized from the runner's scene, and the capture is already
    // running when the pool manager is created, so errors from its creation count too.
    HeadlessRunner runner;
    LogCapture log;
    PoolManager& pools = runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
};

TEST_F(PlayerContentTest, TheHeroTemplateHasItsSoundsAgentAndMasks)
{
    GameObject* hero = Instantiate("Player");
    ASSERT_NE(hero, nullptr);
    const Player& player = *hero->GetComponent<Player>();

    const std::vector<std::pair<const char*, const std::vector<std::string>*>> lists = {
        {"footsteps", &player.footsteps},
        {"SwimSplashes", &player.SwimSplashes},
        {"FlySounds", &player.FlySounds}};
    for (const auto& [name, clips] : lists)
    {
        // An empty list would pass the loop below unnoticed, so it is checked on its own.
        EXPECT_FALSE(clips->empty()) << name;
        for (const std::string& clip : *clips)
            EXPECT_TRUE(ClipExists(clip)) << name << ": " << clip;
    }
    AudioSource* breath = player.StaminaAduioSource.Get();
    ASSERT_NE(breath, nullptr);
    EXPECT_NE(breath, hero->GetComponent<AudioSource>()) << "the breath never cuts a footstep short";
    ASSERT_NE(breath->GetClip(), nullptr) << "a low-stamina clip";
    EXPECT_TRUE(breath->IsLooping());
    EXPECT_FALSE(breath->GetPlayOnAwake()) << "it waits for a tired hero";

    EXPECT_FALSE(player.WalkByDefault);
    EXPECT_FALSE(player.UseSuperLandingExplosion);
    const LayerTable& layers = LayerTable::Project();
    const std::uint32_t blocking = layers.NamedMask(player.BlockedLayerMask);
    // The whole Static mask has to lie inside the blocking mask, so a comparison with zero would
    // not do: if Static held layers 0 and 3 (binary 1001), a mask with just layer 0 would give
    // 0001, which is not zero but does not equal 1001 either.
    EXPECT_EQ(blocking & layers.NamedMask("Static"), layers.NamedMask("Static"));
    EXPECT_NE(blocking & layers.GetMask({"BigDynamic"}), 0u);

    const NavMeshAgent* agent = hero->GetComponent<NavMeshAgent>();
    const CapsuleCollider* capsule = hero->GetComponent<CapsuleCollider>();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(capsule, nullptr);
    // The walk to a vehicle moves the same body as normal play, so the agent has to plan with the
    // capsule's size; a thinner agent could be led through gaps where the capsule sticks.
    EXPECT_FLOAT_EQ(agent->GetRadius(), capsule->GetRadius());
    EXPECT_FLOAT_EQ(agent->GetHeight(), capsule->GetHeight());
    EXPECT_FALSE(agent->IsEnabled()) << "it steers only the walk to a vehicle";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The owner's death kills the shield by an Instant hit of twice its health: a shield that shrugs it
// off would outlive him. The kick's volume must not catch his own feet, the street or a wall.
TEST_F(PlayerContentTest, TheShieldDiesWithHimAndTheKickLooksOnlyAhead)
{
    GameObject* hero = Instantiate("Player");
    ASSERT_NE(hero, nullptr);
    // The true takes inactive objects into the search, so the shield is found even if the template
    // has it switched off.
    const PowerShield* shield = hero->GetComponentInChildren<PowerShield>(true);
    ASSERT_NE(shield, nullptr);
    EXPECT_GT(shield->Health->Max, 0.0f);
    for (const DefencePrimitive& entry : shield->Defence.defencePrimitives)
    {
        // An entry passes if it is for another damage type or its multiplier is at most 0.5.
        // Taking the multiplier as the share held back, a shield of 100 health hit for 200 still
        // loses 100 at 0.5, just enough to kill it; at 0.6 it would lose 80 and live on.
        EXPECT_TRUE(entry.DamageType != DamageType::Instant || entry.DefenceMultiplier <= 0.5f);
    }
    ASSERT_NE(shield->MainCollider.Get(), nullptr);
    EXPECT_TRUE(shield->MainCollider->IsTrigger()) << "the bubble never changes how he collides";
    EXPECT_TRUE(shield->GetGameObject().CompareTag("Player")) << "the camera passes it by its tag";

    const SuperKick* kick = hero->GetComponentInChildren<SuperKick>(true);
    ASSERT_NE(kick, nullptr);
    EXPECT_FALSE(kick->IsEnabled()) << "the ability item switches it on";
    const BoxCollider* volume = kick->GetGameObject().GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    const Bounds box = volume->GetBounds();
    const CapsuleCollider& capsule = *hero->GetComponent<CapsuleCollider>();
    // The bounds are compared with plain numbers, so this counts on the template standing at the
    // origin and facing along +z.
    EXPECT_GT(box.Min().z, capsule.GetRadius()) << "clear of his capsule";
    EXPECT_GT(box.Min().y, 0.1f) << "above his feet and the street";
    const LayerTable& layers = LayerTable::Project();
    const int sensor = kick->GetGameObject().GetLayer();
    EXPECT_EQ(sensor, layers.NameToLayer("KickSensor"));
    // The sensor must meet what can be kicked, and the list after this one names what it must pass
    // through; a layer left out of both lists is not checked.
    for (const char* layer : {"SmallDynamic", "BigDynamic", "Character"})
        EXPECT_TRUE(layers.Collides(sensor, layers.NameToLayer(layer))) << layer;
    for (const char* layer : {"Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject",
                              "CollisionSensor", "Water", "Ignore Raycast"})
        EXPECT_FALSE(layers.Collides(sensor, layers.NameToLayer(layer))) << layer;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Reset brings the hero back on every step it is held: a debug key, never on a pad or a mouse
// where a player could press it by chance.
TEST_F(PlayerContentTest, ResetSitsOnlyOnAFunctionKey)
{
    const DesktopBindings bindings = DesktopBindings::Load(AssetFiles::PathOf("config/InputBindings.json"));
    const auto& buttons = bindings.GetButtons();
    const auto reset = std::find_if(buttons.begin(), buttons.end(),
                                    [](const auto& button) { return button.name == "Reset"; });
    ASSERT_NE(reset, buttons.end());
    EXPECT_TRUE(reset->gamepad.empty());
    EXPECT_TRUE(reset->mouseButtons.empty());
    // Without a key the loop below would check nothing, and the reset could be reached by no key
    // at all.
    ASSERT_FALSE(reset->keys.empty());
    // The range test relies on the function keys having consecutive values in KeyCode.
    for (KeyCode key : reset->keys)
        EXPECT_TRUE(key >= KeyCode::F1 && key <= KeyCode::F12) << static_cast<int>(key);
}

TEST_F(PlayerContentTest, TheHeroClimbsBuildingsNotTerrainAndHisRopeHasItsStates)
{
    GameObject* hero = Instantiate("Player");
    ASSERT_NE(hero, nullptr);
    const LayerTable& layers = LayerTable::Project();
    const AnimationController& driver = *hero->GetComponent<AnimationController>();
    const ClimbingSensors* sensors = hero->GetComponentInChildren<ClimbingSensors>();
    ASSERT_NE(sensors, nullptr);
    // A mask holds one bit per layer, so a layer with index 8, say, is looked up with 1 << 8 =
    // 256.
    const std::uint32_t hooks = layers.NamedMask(sensors->HookLayerMask);
    for (const char* layer : {"SimpleStaticObject", "ComplexStaticObject"})
    {
        EXPECT_TRUE(hooks & (1u << layers.NameToLayer(layer))) << layer;
        EXPECT_TRUE(layers.NamedMask(driver.WallsLayerMask) & (1u << layers.NameToLayer(layer))) << layer;
    }
    EXPECT_FALSE(hooks & (1u << layers.NameToLayer("Terrain")));
    for (const char* layer : {"SmallDynamic", "BigDynamic", "Character"})
        EXPECT_TRUE(layers.NamedMask(driver.DragLayerMask) & (1u << layers.NameToLayer(layer))) << layer;
    EXPECT_TRUE(layers.NamedMask(driver.DoNotShootThroughThisLayerMask) &
                (1u << layers.NameToLayer("Terrain")));
    EXPECT_FLOAT_EQ(driver.StaminaCost, 10.0f);
    // Both flags must be off: a single one that is on makes the OR true and fails the check.
    EXPECT_FALSE(driver.EnableClimbWalls || driver.useRope) << "the abilities turn them on";
    EXPECT_NE(driver.rope.Get(), nullptr);

    const CapsuleCollider& capsule = *hero->GetComponent<CapsuleCollider>();
    // Half the height is added to the centre: a centre at 0.9 with a height of 1.8, for example,
    // puts the top at 0.9 + 0.9 = 1.8 above his origin.
    const float top = capsule.GetCenter().y + capsule.GetHeight() * 0.5f;
    for (const Transform* point : {sensors->TopPoint.Get(), sensors->BottomPoint.Get()})
    {
        ASSERT_NE(point, nullptr);
        EXPECT_LT(point->GetLocalPosition().y, top);
    }

    const AnimatorController& states = *hero->GetComponent<Animator>()->GetController();
    for (const char* name : {"RopeDrag", "Fail", "WallClimb", "ClimbSide", "RopeShot", "RopeFly"})
    {
        // Just the first animator layer is searched, so a state of the right name on another layer
        // does not count.
        const auto& base = states.layers[0].states;
        EXPECT_TRUE(std::any_of(base.begin(), base.end(), [&](const auto& state) {
            return state.name == name;
        })) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The robot model is switched to from the hero: the weapon items carried over go slot by slot, so
// his slots must stand in the hero's order; and a car form taller than where the robot's room check
// starts would see its own roof and never let him stand up again.
TEST_F(PlayerContentTest, TheRobotModelKeepsTheHerosSlotsAndFoldsIntoALowCar)
{
    GameObject* hero = Instantiate("Player");
    GameObject* robot = Instantiate("PlayerRobot");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(robot, nullptr);
    const WeaponSet& heroSlots = hero->GetComponent<WeaponController>()->WeaponSet;
    const WeaponSet& robotSlots = robot->GetComponent<WeaponController>()->WeaponSet;
    // The sizes are asserted first because the loop indexes the robot's slots by the hero's slot
    // numbers.
    ASSERT_EQ(robotSlots.Slots.size(), heroSlots.Slots.size());
    for (std::size_t slot = 0; slot < heroSlots.Slots.size(); ++slot)
        EXPECT_EQ(robotSlots.Slots[slot].WeaponSlotType, heroSlots.Slots[slot].WeaponSlotType) << slot;

    const Player& player = *robot->GetComponent<Player>();
    EXPECT_TRUE(player.IsTransformer);
    const Transformer* transformer = player.Transformer.Get();
    ASSERT_NE(transformer, nullptr);
    EXPECT_TRUE(transformer->isPlayer);
    EXPECT_NE(transformer->robotModel.Get(), nullptr);
    EXPECT_NE(transformer->transformationModel.Get(), nullptr);
    ASSERT_NE(transformer->transformationCollider.Get(), nullptr);
    // With an empty mask the collider loop further down would skip every part and pass without
    // measuring anything.
    EXPECT_NE(LayerTable::Project().NamedMask(transformer->SpaceCheckMask), 0u);
    EXPECT_NE(SpriteAtlases::Find(player.transformerSprite), nullptr);
    transformer->transformationModel->SetActive(true); // its animator takes its controller when shown
    const Animator* folding = transformer->transformationModel->GetComponent<Animator>();
    ASSERT_NE(folding, nullptr);
    for (const char* parameter : {"SpeedMultipler", "Transformating"})
        EXPECT_TRUE(folding->HasParameter(Animator::StringToHash(parameter))) << parameter;

    ASSERT_NE(transformer->carPrefab.Get(), nullptr);
    GameObject* car = Instantiate(transformer->carPrefab->GetName());
    ASSERT_NE(car, nullptr);
    for (const Collider* part : car->GetComponentsInChildren<Collider>(true))
    {
        // Triggers and parts on layers outside the check's mask do not count for the room check,
        // so their height does not matter.
        if (part->IsTrigger() || !(LayerTable::Project().NamedMask(transformer->SpaceCheckMask) &
                                   (1u << part->GetGameObject().GetLayer())))
            continue;
        const Bounds bounds = part->GetBounds();
        // The height is measured from the car's origin, not the world's: a part reaching y 3 on a
        // car standing at y 2 counts as 1.
        EXPECT_LT(bounds.Max().y - car->GetTransform().GetPosition().y, Transformer::RobotRayStartHeight)
            << part->GetGameObject().GetName();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The rope leaves from the point in his right hand and follows it as the hand is posed, not from a
// spot beside his shoulder.
TEST_F(PlayerContentTest, TheRopeLeavesFromTheHookPointInHisRightHand)
{
    GameObject* hero = Instantiate("Player");
    ASSERT_NE(hero, nullptr);
    hero->GetComponent<Player>()->Remote = true;
    RopeNamespace::Rope& rope = *hero->GetComponent<AnimationController>()->rope.Get();
    const Transform* hook =
        hero->GetTransform().Find("metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/HookPlaceholder");
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(rope.HookPlaceholder.Get(), hook);

    rope.ShootTarget(Vector3(0, 1, 15), 0.2f, 0.2f);
    hero->GetComponent<Animator>()->SetFloat("Forward", 0.8f); // a running pose moves the hand
    for (int frame = 0; frame < 5; ++frame)
    {
        runner.Step(1, 0.02f);
        // The distance is checked after every frame, as a rope that lags one frame behind the
        // hand, or is placed just once at the shot, could still look right at the end.
        EXPECT_LT(Vector3::Distance(rope.GetTransform().GetPosition(), hook->GetPosition()), 1e-4f) << frame;
    }
    // Entries of every level are searched, so even a warning about HookPlaceholder fails the test,
    // which the error count below would not catch.
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.text.find("HookPlaceholder"), std::string::npos) << entry.text;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
