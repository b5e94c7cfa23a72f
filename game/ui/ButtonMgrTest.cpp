/*
 * Loads the real Menu scene with a scripted bridge and a fake host, then checks which host buttons
 * appear and what a click on each one does. OpenMenu gives the bridge's cache and the fake host
 * the same answers and runs two frames, after which the buttons have settled whether they show.
 * Lookups go through Button, where a hidden object reads as null, and Shown collects the names
 * that are found. Tables drive the visibility, age, click and language cases, while two tests
 * build a lone ButtonMgr on a bare object to reach cases the menu does not hold.
 */
#include "game/ui/ButtonMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/TestProfileStore.h"
#include "game/ui/HostBridgeTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The menu's host buttons, by their object's name under the main panel.
const char* const HostButtons[] = {"Reward", "MoreGame", "Privacy",   "Service", "Exit",
                                   "Age",    "Lang",     "AgeButton", "Clean"};

class ButtonMgrTest : public testing::Test
{
protected:
    // Set through a static call, so it is in place before any test loads the menu.
    void SetUp() override { PerformanceDetecting::SetPerformanceDetected(true); }

    // The menu as the host answers: the desktop reads the bridge's cache, the phone asks the host.
    void OpenMenu(HostPlatform platform, const std::string& channel, int age, bool reward)
    {
        SceneManager::Get().LoadScene("Menu");
        Constant& bridge = Constant::instance();
        HostBridgeTestKit::SetPlatform(bridge, platform);
        // The fields must be filled before the first Step, because the buttons read them once, at
        // their start.
        bridge.sChannel = channel;
        bridge.nAge = age;
        bridge.bReward = reward;
        // On the phone Ask overwrites the cache with the host's answer, so the host needs the same
        // values; on the other platforms these are never asked for.
        kit.host.SetAnswer("getChannel", channel);
        kit.host.SetAnswer("getAge", age);
        kit.host.SetAnswer("getReward", reward);
        kit.runner.Step(2, 0.02f);
    }

    // Find sees only active objects.
    GameObject* Button(const std::string& name)
    {
        // Takes a child path too, such as "Age/img". Null means absent or inactive.
        return kit.runner.GetRuntime().Find("Canvas/MainPanel/HostButtons/" + name);
    }
    std::set<std::string> Shown()
    {
        // A set, so the comparison does not depend on the order of the buttons.
        std::set<std::string> shown;
        for (const char* name : HostButtons)
            if (Button(name))
                shown.insert(name);
        return shown;
    }
    const Sprite* SpriteOf(const std::string& path)
    {
        // A hidden object and an image without a sprite both give null; a test that must tell them
        // apart checks Button first. The object has to carry a UIImage.
        GameObject* object = Button(path);
        return object ? object->GetComponent<UIImage>()->GetSprite() : nullptr;
    }

    HostBridgeTestKit kit;
    TestProfileStore profile{"button-mgr"};
};

struct VisibilityCase
{
    const char* name;
    HostPlatform platform;
    const char* channel;
    int age;
    bool reward;
    // The exact set: a button too many fails the row just as a missing one does.
    std::set<std::string> shown;
};

// Exit is in every row. The two "hw" rows differ only in age, 16 against 18, and so only in
// AgeButton, which isolates the age limit from the channel's rule.
const VisibilityCase VisibilityCases[] = {
    // Test mode answers "none", 18 and no videos whatever the cache holds.
    {"TestMode", HostPlatform::Test, "hw", 8, true, {"Exit", "Age"}},
    // The bridge's starting cache off the phone.
    {"DesktopStartingCache", HostPlatform::Desktop, "xiaomi", 8, true, {"Reward", "Privacy", "Exit", "Age"}},
    // The desktop bridge the scenes carry: nothing of the host's.
    {"DesktopBridge", HostPlatform::Desktop, "overseas", 18, false, {"Exit"}},
    {"PhoneHwAge16",
     HostPlatform::Phone,
     "hw",
     16,
     false,
     {"Privacy", "Exit", "Age", "Lang", "AgeButton", "Clean"}},
    {"PhoneHwAge18", HostPlatform::Phone, "hw", 18, false, {"Privacy", "Exit", "Age", "Lang", "Clean"}},
    {"PhoneOppo",
     HostPlatform::Phone,
     "oppo",
     12,
     true,
     {"Reward", "MoreGame", "Privacy", "Service", "Exit", "Age"}},
    {"PhoneHwiaaAge12",
     HostPlatform::Phone,
     "hwiaa",
     12,
     false,
     {"Privacy", "Exit", "Age", "AgeButton", "Clean"}},
    {"PhoneHwedu", HostPlatform::Phone, "hwedu", 8, false, {"Privacy", "Service", "Exit"}},
    {"PhoneNone", HostPlatform::Phone, "none", 18, false, {"Exit", "Age"}},
};

class ButtonMgrVisibility : public ButtonMgrTest, public testing::WithParamInterface<VisibilityCase>
{
};

TEST_P(ButtonMgrVisibility, ShowsTheButtonsTheChannelAgeAndVideoOfferAllow)
{
    const VisibilityCase& row = GetParam();
    OpenMenu(row.platform, row.channel, row.age, row.reward);
    EXPECT_EQ(Shown(), row.shown);
}

// The row's name becomes part of the test's name, so gtest needs it unique within the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, ButtonMgrVisibility, testing::ValuesIn(VisibilityCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AgeCase
{
    const char* name;
    int age;
    bool picture;           // the picture badge ("img") shown, else the text one
    const char* spritePath; // what the picture shows; null: its own (no picture for that age)
};

// 17 and 18 sit on either side of the limit; 17 also covers an age for which no picture exists.
const AgeCase AgeCases[] = {
    {"Age8", 8, true, "My/Textrues/8"},
    {"Age17HasNoPicture", 17, true, nullptr},
    {"Age18", 18, false, nullptr},
};

class ButtonMgrAge : public ButtonMgrTest, public testing::WithParamInterface<AgeCase>
{
};

TEST_P(ButtonMgrAge, TheBadgeIsTheAgesPictureBelowEighteenAndTextFromThen)
{
    // Capturing starts before the menu opens, since the badge picks its picture during the frames
    // that OpenMenu runs.
    LogCapture log;
    OpenMenu(HostPlatform::Desktop, "xiaomi", GetParam().age, false);
    ASSERT_NE(Button("Age"), nullptr);

    // Together the two checks demand exactly one active child, never both or neither.
    EXPECT_EQ(Button("Age/img") != nullptr, GetParam().picture);
    EXPECT_EQ(Button("Age/Text") != nullptr, !GetParam().picture);
    if (GetParam().picture)
    {
        const Sprite* sprite = SpriteOf("Age/img");
        // Null maps to "its own" on both sides, so at 17 the row passes when the image has no
        // sprite loaded over it.
        EXPECT_EQ(sprite ? sprite->path : "its own",
                  GetParam().spritePath ? GetParam().spritePath : "its own");
    }
    // The condition groups as (picture && !spritePath) ? 1 : 0. Age 17 gives 1; age 18 gives 0
    // although its path is null too, because no picture is wanted there.
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().picture && !GetParam().spritePath ? 1 : 0)
        << "a missing picture is said once";
}

INSTANTIATE_TEST_SUITE_P(Ages, ButtonMgrAge, testing::ValuesIn(AgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonMgrTest, TheAgeButtonShowsTheAgesPicture)
{
    // This channel shows AgeButton at 12, as the PhoneHwiaaAge12 row has it.
    OpenMenu(HostPlatform::Phone, "hwiaa", 12, false);
    const Sprite* sprite = SpriteOf("AgeButton");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "My/Textrues/12");
}

TEST_F(ButtonMgrTest, AnAgeBadgeWithoutItsChildrenIsLoggedAndLeftAsItIs)
{
    // A live bridge is needed here: without one, instance() would log an error of its own.
    Constant& bridge = kit.AddBridge(HostPlatform::Test);
    (void)bridge;
    ButtonMgr& badge = kit.runner.GetScene().CreateGameObject("Badge").AddComponent<ButtonMgr>();
    // Set before the Step that starts the component; until then the kind is the default, EXIT.
    badge.name = ButtonMgr::BTN::AGE;
    LogCapture log;

    kit.runner.Step();

    EXPECT_TRUE(badge.GetGameObject().IsActiveSelf()) << "shown, as test mode's age rating asks";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"img\""));
}

TEST_F(ButtonMgrTest, AKindOutsideTheTableStaysHidden)
{
    kit.AddBridge(HostPlatform::Test);
    ButtonMgr& button = kit.runner.GetScene().CreateGameObject("Odd").AddComponent<ButtonMgr>();
    // 1 is the gap between REWARD (0) and MOREGAME (2). The cast is well defined, because an enum
    // class has int as its underlying type.
    button.name = static_cast<ButtonMgr::BTN>(1);

    kit.runner.Step();

    EXPECT_FALSE(button.GetGameObject().IsActiveSelf());
}

// A click on each host button reaches the host through its handler, as the menu binds it.
struct ClickCase
{
    const char* name;
    const char* channel;
    const char* button;
    // The full list of host calls the click may cause, in order.
    std::vector<std::string> calls;
};

const ClickCase ClickCases[] = {
    {"Exit", "hw", "Exit", {"exit"}},
    {"Privacy", "hw", "Privacy", {"clickYS"}},
    {"ServiceOpensThePrivacyPage", "oppo", "Service", {"clickYS"}},
    {"MoreGames", "oppo", "MoreGame", {"moreGame"}},
    {"AgeBadge", "hw", "Age", {"clickAge"}},
    {"AgeButton", "hw", "AgeButton", {"clickAge"}},
    {"Reward", "oppo", "Reward", {"openVideo"}},
};

class ButtonMgrClick : public ButtonMgrTest, public testing::WithParamInterface<ClickCase>
{
};

TEST_P(ButtonMgrClick, ReachesTheHost)
{
    // Age 12 and a video offer of true make AgeButton and Reward visible, so the channel alone
    // decides whether a row's button exists.
    OpenMenu(HostPlatform::Phone, GetParam().channel, 12, true);
    GameObject* button = Button(GetParam().button);
    ASSERT_NE(button, nullptr);
    // Opening the menu has already asked the host for its answers; those calls must not count as
    // the click's.
    kit.host.ClearCalls();

    // The leading :: is required, as the fixture's own Button function hides the class of that
    // name.
    button->GetComponent<::Button>()->Click();

    EXPECT_EQ(kit.host.Calls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonMgrClick, testing::ValuesIn(ClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LangCase
{
    const char* name;
    const char* stored;
    const char* after;
};

// "zh" becomes "en" and anything else becomes "zh", so an unknown value ends up as a valid one
// after a single click.
const LangCase LangCases[] = {
    {"English", "en", "zh"},
    {"Chinese", "zh", "en"},
    {"Junk", "xx", "zh"},
};

class ButtonMgrLang : public ButtonMgrTest, public testing::WithParamInterface<LangCase>
{
};

TEST_P(ButtonMgrLang, TheLanguageButtonTogglesTheStoredLanguage)
{
    profile.Live().SetString(LocalizationManager::LanguageKey, GetParam().stored);
    OpenMenu(HostPlatform::Phone, "hw", 12, false);
    // Stored again after the menu has opened, so the click meets the row's value whatever the
    // start of the scene left under the key.
    profile.Live().SetString(LocalizationManager::LanguageKey, GetParam().stored);

    Button("Lang")->GetComponent<::Button>()->Click();

    // Read back from disk, which proves the click saved the value and did not only change it in
    // memory.
    EXPECT_EQ(profile.OnDisk()->GetString(LocalizationManager::LanguageKey), GetParam().after);
    EXPECT_EQ(LocalizationManager::GetInstance().GetLanguage(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Stored, ButtonMgrLang, testing::ValuesIn(LangCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonMgrTest, CleanLeavesOnlyChineseStored)
{
    OpenMenu(HostPlatform::Phone, "hw", 12, false);
    profile.Live().SetString(LocalizationManager::LanguageKey, "en");
    profile.Live().SetInt("Current_Level", 4);
    profile.Live().SetFloat("v1_3_Volume", 0.5f);
    // Saved first, so that the entries' absence from the disk later can only come from the click.
    profile.Live().Save();

    Button("Clean")->GetComponent<::Button>()->Click();

    std::unique_ptr<KeyValueStore> onDisk = profile.OnDisk();
    // Comparing the whole text catches any leftover entry, whatever its key or type; the string,
    // int and float above cover three kinds.
    EXPECT_EQ(onDisk->SerializedText(), R"({"entries":{)"
                                        "\n"
                                        R"("lang":{"string":"zh"})"
                                        "\n"
                                        "}}\n")
        << "nothing but the language";
    EXPECT_EQ(LocalizationManager::GetInstance().GetLanguage(), "zh");
}
