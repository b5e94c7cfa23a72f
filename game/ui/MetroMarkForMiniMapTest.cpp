/*
 * Checks the station marks together with the map, MetroManager and MetroPanel in a headless scene.
 * Station builds a metro with its mark, TapAt sends a tap through the map's downward ray, and the
 * results are read from the manager's fields and the icon's tint. The last test uses no fixture,
 * since it needs a scene without a manager.
 */
#include "game/ui/MetroMarkForMiniMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/population/Metro.h"
#include "game/population/MetroManager.h"
#include "game/population/MetroPanel.h"
#include "game/ui/MarkButton.h"
#include "game/ui/MiniMapTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
const Color White(1, 1, 1, 1);
const Color Green(0, 1, 0, 1);
const Color Red(1, 0, 0, 1); // the current station's yellow times red

class MetroMarkForMiniMapTest : public MiniMapFixture
{
protected:
    MetroMarkForMiniMapTest()
    {
        MakeMap();
        manager = &runner.GetScene().CreateGameObject("MetroManager").AddComponent<MetroManager>();
        panel = &runner.GetScene().CreateGameObject("MetroPanel").AddComponent<MetroPanel>();
    }

    MetroMarkForMiniMap& Station(const char* name, const Vector3& at)
    {
        GameObject& station = runner.GetScene().CreateGameObject(name);
        station.GetTransform().SetPosition(at);
        Metro& metro = station.AddComponent<Metro>();
        GameObject& markObject = runner.GetScene().CreateGameObject("Mark");
        // Inactive while it is filled in, so the mark already has its picture name and metro when
        // SetActive(true) follows.
        markObject.SetActive(false);
        // With false the mark keeps its local place, so it lands on the station instead of staying
        // at the origin.
        markObject.GetTransform().SetParent(&station.GetTransform(), false);
        MetroMarkForMiniMap& mark = markObject.AddComponent<MetroMarkForMiniMap>();
        mark.IconImage = "UI/Map/Metro";
        mark.MainMetro = &metro;
        markObject.SetActive(true);
        return mark;
    }
    // A tap on the full map straight over a place.
    void TapAt(const Vector3& place)
    {
        MiniMap& map = *MiniMap::Instance();
        // MarkOnClick takes an offset from the camera, so the camera's position is taken off: with
        // the camera at (0, 200, 0), a tap on (100, 0, 0) passes (100, -200, 0), and the ray
        // starts at the place itself.
        map.MarkOnClick(place - map.MiniMapCamera->GetTransform().GetPosition());
    }
    static Color Tint(MetroMarkForMiniMap& mark) { return mark.GetIconSprite()->GetColor(); }

    MetroManager* manager = nullptr;
    MetroPanel* panel = nullptr;
};

TEST_F(MetroMarkForMiniMapTest, TheIconTakesTapsThroughATapAreaTwiceThePicture)
{
    MetroMarkForMiniMap& mark = Station("North", Vector3(100, 0, 0));
    GameObject* icon = mark.GetIcon();
    ASSERT_NE(icon, nullptr);
    const BoxCollider* area = icon->GetComponent<BoxCollider>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetSize(), Vector3(1.28f, 1.28f, 0.01f)); // the 64-pixel picture at 100 pixels a metre
    ASSERT_NE(icon->GetComponent<MarkButton>(), nullptr);
    EXPECT_EQ(icon->GetComponent<MarkButton>()->mark.Get(), &mark);
}

TEST_F(MetroMarkForMiniMapTest, UndergroundTheFirstTapChoosesAStationAndTheSecondRidesThere)
{
    MetroMarkForMiniMap& north = Station("North", Vector3(100, 0, 0));
    MetroMarkForMiniMap& harbour = Station("Harbour", Vector3(-150, 0, 80));
    MiniMap::Instance()->ChangeMapSize(true); // as the metro opens it: every station's icon shows
    runner.Step(1, 0.02f);
    ASSERT_EQ(manager->Metros.size(), 2u);
    Metro& northMetro = *north.MainMetro.Get();
    Metro& harbourMetro = *harbour.MainMetro.Get();

    TapAt(Vector3(-150, 0, 80));
    EXPECT_EQ(manager->TerminusMetro.Get(), nullptr) << "above ground a tap does nothing";

    manager->InMetro = true;
    // The state is set directly rather than by entering a station; the tap below reads InMetro,
    // and the current metro is what turns North red.
    manager->CurrentMetro = &northMetro;
    TapAt(Vector3(-150 + 5, 0, 80 - 5)); // within the tap area, off the picture's centre
    EXPECT_EQ(manager->TerminusMetro.Get(), &harbourMetro);
    EXPECT_EQ(Tint(harbour), Green);
    EXPECT_EQ(Tint(north), Red);

    TapAt(Vector3(-150, 0, 80));
    // No step runs between the tap and these checks: the ride is over within the tap, with the
    // terminus cleared.
    EXPECT_EQ(manager->CurrentMetro.Get(), &harbourMetro);
    EXPECT_EQ(manager->TerminusMetro.Get(), nullptr);
    EXPECT_FALSE(manager->InMetro);
}

TEST_F(MetroMarkForMiniMapTest, ThePanelsTintsAndPicturesComeAndGo)
{
    MetroMarkForMiniMap& mark = Station("North", Vector3(100, 0, 0));
    mark.Select();
    EXPECT_EQ(Tint(mark), Green);
    mark.DisableSelected();
    EXPECT_EQ(Tint(mark), White);
    mark.SetMetroSprite(nullptr);
    EXPECT_EQ(mark.GetIconSprite()->GetSprite(), nullptr);
    // Size and tint are upset first, so the checks show SetNormalSprite restoring them and not
    // values that never changed.
    mark.GetIcon()->GetTransform().SetLocalScale(Vector3::One * 3.0f);
    mark.SetCurrent();
    mark.SetNormalSprite(nullptr);
    EXPECT_NE(mark.GetIconSprite()->GetSprite(), nullptr) << "its own picture again";
    EXPECT_EQ(mark.GetIcon()->GetTransform().GetLocalScale(), Vector3::One * mark.IconScale);
    EXPECT_EQ(Tint(mark), White);
}

TEST(MetroManagerTest, WithoutAManagerInstanceThrowsAndAStationRidesNowhere)
{
    StaticReset::RunAll();
    HeadlessRunner runner;
    EXPECT_THROW(
        {
            try
            {
                MetroManager::Instance();
            }
            catch (const std::runtime_error& error)
            {
                // The text is checked inside and the error thrown on, so EXPECT_THROW still sees
                // its type.
                EXPECT_STREQ(error.what(), "Metro Manager not find");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(MetroPanel::Instance(), nullptr);
    // Passes if leaving a station without a manager returns quietly.
    runner.GetScene().CreateGameObject("Station").AddComponent<Metro>().ExitFromMetro();
    StaticReset::RunAll();
}
} // namespace
