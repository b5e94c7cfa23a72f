#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SpecificNPCLinks.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class NpcTemplates : public testing::TestWithParam<const char*>
{
protected:
    HeadlessRunner runner;
};

// An NPC asked for a kind its template does not link throws at run time, in the middle of an alarm
// or a spawn: every kind it can be asked for is checked here instead.
TEST_P(NpcTemplates, LinkEveryKindTheyCanBeAskedForTheirBonesAndTheirBodies)
{
    Template* source = Templates::Find(GetParam());
    ASSERT_NE(source, nullptr);
    GameObject& root = source->GetRoot();
    const BaseNPC* npc = root.GetComponent<BaseNPC>();
    ASSERT_NE(npc, nullptr);
    for (NPCControllerType kind :
         {NPCControllerType::Simple, NPCControllerType::Smart, npc->QuietControllerType})
    {
        const BaseControllerNPC* controller = nullptr;
        for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
            if (link.ControllerType == kind)
            {
                controller = link.Controller.Get();
                break;
            }
        EXPECT_NE(controller, nullptr) << ToString(kind);
    }
    const SpecificNPCLinks* links = npc->SpecificNpcLinks.Get();
    ASSERT_NE(links, nullptr);
    EXPECT_NE(links->Hips.Get(), nullptr);
    EXPECT_NE(links->Head.Get(), nullptr);
    EXPECT_NE(links->LeftHand.Get(), nullptr);
    EXPECT_NE(links->RightHand.Get(), nullptr);
    const HumanoidStatusNPC* status = root.GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(npc->StatusNpc.Get(), status);
    EXPECT_NE(status->Ragdoll.Get(), nullptr);
    EXPECT_NE(status->RagdollWakeUper.Get(), nullptr);
    // Aimed at the chest: at zero the crosshair would glide to the feet.
    EXPECT_NEAR(Vector3::Distance(status->NPCShootVectorOffset(), root.GetTransform().GetUp() * 1.3f), 0.0f, 1e-4f);
    EXPECT_EQ(npc->RootModel.Get(), &root);
}

INSTANTIATE_TEST_SUITE_P(Models, NpcTemplates,
                         testing::Values("Citizen1", "Citizen2", "Citizen3", "PoliceOfficer"),
                         [](const auto& info) { return std::string(info.param); });
} // namespace
