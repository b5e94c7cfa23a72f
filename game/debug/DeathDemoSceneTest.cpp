/*
 * Plays the whole death demo headless and checks how each of its five deaths ends. A listener
 * component is written into the scene document before loading and hears each death event once the
 * flow is over. Handlers on PlayerDieManager's died and resurrect events set the money, then
 * record what is left of it, the place of return and the blast's ragdoll. The test steps until
 * five events are heard and compares the lists in the demo's own order.
 */
#include "game/debug/DeathDemoDriver.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/quests/Achievement.h"
#include "game/ui/InGameLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Kind = SuicideAchievment::DethType;

// Hears the death events the hub hands its achievements, and how the hero stands at each.
class DeathDemoListener : public Achievement
{
public:
    // A copy taken inside the event, since the next death changes the hero and the screen before
    // the test looks.
    struct Heard
    {
        Kind kind;
        bool standing;    // alive, with full health
        float overlay;    // the dead screen's black
        std::string text; // its message
    };

    void PlayerDeadEvent(Kind type) override
    {
        const Player* hero = PlayerInteractionsManager::Instance().Player();
        const UILinks& links = PlayerDieManager::Instance()->Links;
        // A missing hero counts as not standing. The scene must supply both the black screen and
        // the message text, which are dereferenced here.
        heard.push_back({type, hero && !hero->Dead && hero->Health->Current == hero->Health->Max,
                         links.BlackScreen->GetColor().a, links.DeadMessageText->GetText()});
    }

    std::vector<Heard> heard;
};

// The scene document built below names the listener by this string, so it has to be registered
// before the scene loads.
const bool listenerType = ComponentTypes::Register<DeathDemoListener>("DeathDemoListener");

// The demo's scene with the test's listener on its hub.
JsonValue DemoWithListener()
{
    JsonValue scene = JsonReader::Read(AssetFiles::ReadText("scenes/DeathDemo.json").value_or("")).value;
    for (JsonValue& object : scene.Find("objects")->Items())
        if (const JsonValue* name = object.Find("name"); name && name->GetString() == "GameEventManager")
        {
            JsonValue listener = JsonValue::MakeObject();
            listener.Set("type", "DeathDemoListener");
            object.Find("components")->Append(std::move(listener));
        }
    return scene;
}

// Names the marker closest to a point, or "nowhere" when even that one is half a metre or more
// away.
std::string NearestMarker(const Vector3& at)
{
    std::string nearest;
    float best = 0.0f;
    for (const char* name : {"HospitalRessurectPoint", "PoliceRessurectPoint", "Port1", "Port2"})
    {
        const float distance =
            Vector3::Distance(Runtime::Current().Find(name)->GetTransform().GetPosition(), at);
        // The empty name marks the first pass, when best is still 0 and no distance could beat it.
        if (nearest.empty() || distance < best)
        {
            nearest = name;
            best = distance;
        }
    }
    return best < 0.5f ? nearest : "nowhere";
}

// Left alone, the demo kills him five ways; each flow brings him back where its death calls for,
// takes the fee by the money rule and tells the quests its kind.
TEST(DeathDemoSceneTest, FiveDeathsInTurnEachEndWithHimStandingWhereItCallsFor)
{
    HeadlessRunner runner;
    TestProfileStore store{"death-demo"};
    LogCapture log;
    ASSERT_TRUE(listenerType);
    SceneManager::Get().LoadSceneFromDocument("DeathDemo", DemoWithListener());
    runner.Step(2, 0.02f);
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    ASSERT_NE(deaths, nullptr);
    auto* listener = runner.GetRuntime().FindObjectOfType<DeathDemoListener>();
    ASSERT_NE(listener, nullptr);
    Player* hero = PlayerInteractionsManager::Instance().Player();
    ASSERT_NE(hero, nullptr);

    // Each death starts with the money of its row; the flow leaves what the fee rule says.
    const int moneyBefore[] = {999, 1000, 0, 5000, 999};
    // 999 goes down to 0 while 1000 and 5000 stay whole, so the rows stand on both sides of the
    // rule's limit; the 0 row shows that the fee does not push the money below zero.
    const int moneyAfter[] = {0, 1000, 0, 5000, 0};
    std::vector<int> money;
    std::vector<std::string> points;
    std::string blastRagdoll;
    int died = 0;
    deaths->PlayerDiedEvent.Add([&](float) {
        // Keeps a further death from reading past the table's five rows.
        if (died < 5)
            PlayerInfoManager::SetMoney(moneyBefore[died]);
        // Index 3 is the fourth death, the explosion, as died is raised only after this check. The
        // pool is asked for the ragdoll's prefab, whose name tells which kind was used.
        if (died == 3)
            if (GameObject* ragdoll = hero->GetCurrentRagdoll())
                blastRagdoll = PoolManager::Instance().PrefabOf(ragdoll)->GetName();
        ++died;
    });
    deaths->PlayerResurrectEvent.Add([&](float) {
        money.push_back(PlayerInfoManager::Money());
        points.push_back(NearestMarker(hero->GetTransform().GetPosition()));
    });

    // Up to 4000 steps of 0.02 s, 80 s of stepped time; if a death never comes the loop still ends
    // and the count check below fails.
    for (int frame = 0; frame < 4000 && listener->heard.size() < 5; ++frame)
        runner.Step(1, 0.02f);

    ASSERT_EQ(listener->heard.size(), 5u);
    std::vector<Kind> kinds;
    for (const DeathDemoListener::Heard& heard : listener->heard)
    {
        kinds.push_back(heard.kind);
        EXPECT_TRUE(heard.standing);
        // The black has to be fully gone and the message cleared by the time the quests hear of
        // the death.
        EXPECT_EQ(heard.overlay, 0.0f);
        EXPECT_EQ(heard.text, "");
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Falling, Kind::Drowing, Kind::Shooting, Kind::Explosion,
                                        Kind::CarAccident}));
    EXPECT_EQ(points, (std::vector<std::string>{"HospitalRessurectPoint", "Port2", "PoliceRessurectPoint",
                                                "HospitalRessurectPoint", "HospitalRessurectPoint"}));
    EXPECT_EQ(money, std::vector<int>(std::begin(moneyAfter), std::end(moneyAfter)));
    EXPECT_EQ(blastRagdoll, "CharredRagdoll");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
} // namespace
