/*
 * Checks the templates the game ships rather than its code. The template folder is searched for
 * roots that carry a given component, and each one found is checked for the parts it refers to:
 * figures and NPCs for drivers, poses for seats, lights and sound for sirens. Each test first
 * expects a minimum number of templates, since a loop over an empty list would pass without
 * checking anything. Most messages end in the template's name, which tells the failing asset.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"
#include "game/vehicles/VehicleSpecific.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Every template the game ships, by name, that carries a T on its root.
template <typename T> std::vector<std::string> TemplatesWith()
{
    // The directory is read in no particular order, so callers must not rely on the order of the
    // names.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(AssetFiles::PathOf("templates")))
    {
        if (entry.path().extension() != ".json")
            continue;
        const std::string name = entry.path().stem().string();
        // A template that cannot be found is skipped without a message, and so is one that carries
        // the component only on a child.
        if (const Template* found = Templates::Find(name); found && found->GetRoot().GetComponent<T>())
            names.push_back(name);
    }
    return names;
}

bool Links(const BaseNPC& npc, NPCControllerType kind)
{
    // A link of the right kind with no controller set does not count; the search goes on to the
    // next one.
    for (const BaseNPC::NPCControllerLink& link : npc.Controllers)
        if (link.ControllerType == kind && link.Controller)
            return true;
    return false;
}

// The bones of the figure below the node that the pose lacks or places elsewhere, by path.
void CollectMismatches(const Transform& figure, const Transform& pose, const std::string& path,
                       std::vector<std::string>& mismatches)
{
    // Only positions are compared, since a pose is free to turn its bones. Below a bone that is
    // missing or misplaced the walk stops, so one wrong hip gives one path and not one for each
    // bone under it. Bones that only the pose has are not reported.
    for (std::size_t i = 0; i < figure.GetChildCount(); ++i)
    {
        const Transform& bone = figure.GetChild(i);
        const std::string& name = bone.GetName();
        if (name == "Block")
            continue; // the stand-in's drawn box, no bone
        const Transform* namesake = pose.Find(name);
        if (!namesake || Vector3::Distance(namesake->GetLocalPosition(), bone.GetLocalPosition()) > 1e-4f)
            mismatches.push_back(path + "/" + name);
        else
            CollectMismatches(bone, *namesake, path + "/" + name, mismatches);
    }
}

class DriverContentTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    TestProfileStore store{"driver-content"};
};

TEST_F(DriverContentTest, EveryDriverNamesAFigureWithHipsAnNpcThatFightsAndWalksAndASeatStatus)
{
    const std::vector<std::string> drivers = TemplatesWith<DummyDriver>();
    EXPECT_GE(drivers.size(), 4u);
    for (const std::string& name : drivers)
    {
        const DummyDriver& driver = *Templates::Find(name)->GetRoot().GetComponent<DummyDriver>();
        // Asserted, not expected, because the model is dereferenced on the next line.
        ASSERT_TRUE(driver.DriverModel) << name;
        GameObject& figure = Instantiate(*driver.DriverModel.Get(), Vector3::Zero, Quaternion::Identity);
        figure.SetActive(true);
        EXPECT_NE(figure.GetTransform().Find(HumanoidStatusNPC::HipsPath), nullptr) << name;
        // A driver without an NPC gives null here, so it fails the check below instead of being
        // dereferenced.
        const BaseNPC* npc = driver.DriverNPC ? driver.DriverNPC->GetComponent<BaseNPC>() : nullptr;
        ASSERT_NE(npc, nullptr) << name;
        EXPECT_TRUE(Links(*npc, NPCControllerType::Smart)) << name;
        EXPECT_TRUE(Links(*npc, NPCControllerType::Pedestrian)) << name;
        // Null for an empty status as well as for one of another type, so this covers both.
        EXPECT_NE(dynamic_cast<const HumanoidStatusNPC*>(npc->StatusNpc.Get()), nullptr) << name;
        ASSERT_TRUE(driver.DriverVehStatusPrefab) << name;
        EXPECT_NE(driver.DriverVehStatusPrefab->GetComponent<DriverStatus>(), nullptr) << name;
    }
}

TEST_F(DriverContentTest, EverySeatPoseCarriesTheFiguresBonesAtTheirRestPositions)
{
    // One figure serves as the measure for every seat, so all the poses have to share its
    // skeleton.
    GameObject& figure = *Instantiate("Citizen1Seated", Vector3::Zero, Quaternion::Identity);
    const Transform& rig = *figure.GetTransform().Find("metarig");
    const std::vector<std::string> models = TemplatesWith<VehicleSpecific>();
    EXPECT_GE(models.size(), 2u);
    for (const std::string& name : models)
    {
        const VehicleSpecific& seat = *Templates::Find(name)->GetRoot().GetComponent<VehicleSpecific>();
        // Both the living and the dead pose must match the figure.
        for (const Ref<Transform>& pose : {seat.Skeleton, seat.SkeletonDead})
        {
            ASSERT_TRUE(pose) << name;
            const Transform* poseRig = pose->Find("metarig");
            ASSERT_NE(poseRig, nullptr) << name << " " << pose->GetName();
            std::vector<std::string> mismatches;
            CollectMismatches(rig, *poseRig, "metarig", mismatches);
            // Comparing with an empty list, instead of asking whether it is empty, prints the path
            // of each wrong bone on failure.
            EXPECT_EQ(mismatches, std::vector<std::string>{}) << name << " " << pose->GetName();
        }
    }
}

TEST_F(DriverContentTest, EverySirenHasItsLightsMarksSourceAndClip)
{
    const std::vector<std::string> cars = TemplatesWith<PoliceSiren>();
    EXPECT_GE(cars.size(), 1u);
    for (const std::string& name : cars)
    {
        GameObject& car = *Instantiate(name.c_str(), Vector3::Zero, Quaternion::Identity);
        const PoliceSiren& siren = *car.GetComponent<PoliceSiren>();
        EXPECT_TRUE(siren.RedLight && siren.BlueLight && siren.RedMark && siren.BlueMark) << name;
        // The marks are checked one by one, because the combined check above does not stop the
        // test and a missing mark must not be dereferenced.
        for (const Ref<GameObject>& mark : {siren.RedMark, siren.BlueMark})
        {
            ASSERT_TRUE(mark) << name;
            EXPECT_EQ(mark->GetLayer(), LayerTable::Project().NameToLayer("MiniMap")) << name;
        }
        ASSERT_TRUE(siren.SirenAudioSource) << name;
        EXPECT_TRUE(siren.SirenAudioSource->IsLooping()) << name;
        // The clip is looked up by the name stored in the siren, so a name that matches no clip
        // fails here, and the message shows it.
        EXPECT_NE(AudioSystem::Of(siren).GetClip(siren.SirenSound), nullptr)
            << name << " " << siren.SirenSound;
    }
}
} // namespace
