#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/core/RadioManager.h"
#include "game/ui/InGameLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> RadioLines()
{
    std::vector<std::string> names;
    for (const InGameLogManager::Line& line : InGameLogManager::Instance().GetLines())
        if (line.first == MessageType::RadioName)
            names.push_back(line.second);
    return names;
}

// The demo --scene SoundDemo shows: the car's radio comes on by itself; P pressed and let go tunes in
// the other station, shown on the panel and written to the HUD log, and O goes back; the fly camera carries
// the player into the sphere zone, whose wind starts, and out again, where it stops.
TEST(SoundDemoSceneTest, RadioSwitchesOnReleaseAndTheSphereZoneFollowsThePlayer)
{
    LogCapture log;
    HeadlessRunner runner;
    ScriptedInput script(runner.GetRuntime());
    SceneManager::Get().LoadScene("SoundDemo");
    runner.Step(20, 0.05f);

    RadioManager* radio = RadioManager::Instance();
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(radio->IsPlay());
    Text& name = *runner.GetRuntime().Find("Radio/Panel/Name")->GetComponent<Text>();
    std::string first = name.GetText();
    EXPECT_EQ(RadioLines(), (std::vector<std::string>{first}));

    const int framesSoFar = 20; // the script counts frames from the first Step
    script.PressKey(framesSoFar + 1, KeyCode::P);
    script.ReleaseKey(framesSoFar + 6, KeyCode::P);
    runner.Step(5, 0.05f);
    EXPECT_EQ(name.GetText(), first) << "held";
    runner.Step(3, 0.05f);
    std::string second = name.GetText();
    EXPECT_NE(second, first) << "released";
    EXPECT_EQ(RadioLines(), (std::vector<std::string>{first, second}));
    script.PressKey(framesSoFar + 9, KeyCode::O);
    script.ReleaseKey(framesSoFar + 10, KeyCode::O);
    runner.Step(3, 0.05f);
    EXPECT_EQ(name.GetText(), first) << "O goes back";

    Transform& camera = runner.GetRuntime().Find("GameCamera/Main Camera")->GetTransform();
    AudioSource& wind = *runner.GetRuntime().Find("AudioSorses/zone_0")->GetComponent<AudioSource>();
    EXPECT_FALSE(wind.IsPlaying());
    camera.SetPosition(Vector3(0, 2, 36));
    runner.Step(20, 0.05f);
    EXPECT_TRUE(wind.IsPlaying()) << "inside the sphere";
    camera.SetPosition(Vector3(0, 2, 70));
    runner.Step(20, 0.05f);
    EXPECT_FALSE(wind.IsPlaying()) << "out again";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
