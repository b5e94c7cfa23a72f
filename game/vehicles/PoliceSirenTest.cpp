#include "game/vehicles/PoliceSiren.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/vehicles/DriverTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float Step = 0.02f;

class PoliceSirenTest : public testing::Test
{
protected:
    bool Lit(const Ref<GameObject>& object) const { return object->IsActiveSelf(); }
    bool Dark() const
    {
        return !Lit(siren.RedLight) && !Lit(siren.BlueLight) && !Lit(siren.RedMark) && !Lit(siren.BlueMark);
    }
    bool Sounding() const { return siren.SirenAudioSource->IsPlaying(); }

    // One frame of one physics step; what the lights and marks show afterwards.
    struct Frame
    {
        bool redLight;
        bool blueLight;
        bool redMark;
        bool blueMark;
    };
    std::vector<Frame> Record(int frames)
    {
        std::vector<Frame> shown;
        for (int i = 0; i < frames; ++i)
        {
            runner.Step(1, Step);
            shown.push_back(
                {Lit(siren.RedLight), Lit(siren.BlueLight), Lit(siren.RedMark), Lit(siren.BlueMark)});
        }
        return shown;
    }
    // The frames at which the light (or the mark) changed, counted from the first frame recorded.
    static std::vector<int> Changes(const std::vector<Frame>& frames, bool Frame::*shown)
    {
        std::vector<int> at;
        bool last = false;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i].*shown != last)
            {
                at.push_back(static_cast<int>(i));
                last = frames[i].*shown;
            }
        return at;
    }

    HeadlessRunner runner;
    DriverStreet street{runner};
    DrivableVehicle& car = street.TakeCar(Vector3::Zero, "PoliceCar");
    PoliceSiren& siren = *car.GetComponentInChildren<PoliceSiren>();
    LogCapture log;
};

TEST_F(PoliceSirenTest, ACarWithoutADriverStaysDarkAndSilent)
{
    street.StepSeconds(2.0f);

    EXPECT_TRUE(Dark());
    EXPECT_FALSE(Sounding());
    EXPECT_FALSE(siren.IsWorking());
}

TEST_F(PoliceSirenTest, ASeatedOfficerStartsTheLightsAfterTheCheckAndTheMarksAtOnce)
{
    street.Seat(car, "PoliceDriver");
    std::vector<Frame> frames = Record(100); // two seconds

    std::vector<int> marks = Changes(frames, &Frame::redMark);
    std::vector<int> lights = Changes(frames, &Frame::redLight);
    ASSERT_GE(marks.size(), 2u);
    ASSERT_GE(lights.size(), 2u);
    // The check runs 0.2 s after the take: the marks change in that frame, the light at the next step.
    EXPECT_NEAR(marks[0], 9, 1);
    EXPECT_EQ(lights[0], marks[0] + 1);
    for (std::size_t i = 1; i < lights.size(); ++i)
        EXPECT_EQ(lights[i] - lights[i - 1], 25) << i; // 0.5 s of 0.02 s steps
    for (std::size_t i = 1; i < marks.size(); ++i)
        EXPECT_EQ(marks[i] - marks[i - 1], PoliceSiren::ChangeMarkerWaitingFrame) << i;
    for (std::size_t i = static_cast<std::size_t>(lights[0]); i < frames.size(); ++i)
    {
        EXPECT_NE(frames[i].redLight, frames[i].blueLight) << i; // one light at a time
        EXPECT_NE(frames[i].redMark, frames[i].blueMark) << i;
    }
    ASSERT_TRUE(Sounding());
    EXPECT_TRUE(siren.SirenAudioSource->IsLooping());
    EXPECT_EQ(siren.SirenAudioSource->GetClip()->GetName(), "Siren");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoliceSirenTest, TheOfficersExitTurnsEverythingOffTogether)
{
    DummyDriver& officer = street.Seat(car, "PoliceDriver");
    street.StepSeconds(1.0f);
    ASSERT_TRUE(siren.IsWorking());

    officer.InitOutOfVehicle(true, &street.hero, false);
    street.StepSeconds(2.9f);
    EXPECT_TRUE(Sounding()); // still climbing out
    street.StepSeconds(0.2f);

    EXPECT_TRUE(Dark());
    EXPECT_FALSE(Sounding());
    EXPECT_FALSE(siren.IsWorking());
    EXPECT_EQ(siren.SirenAudioSource->GetClip(), nullptr);
    street.StepSeconds(1.0f);
    EXPECT_TRUE(Dark()); // and nothing switches back on
}

TEST_F(PoliceSirenTest, DeInitStopsTheMarksAndThePendingDriverCheck)
{
    street.Seat(car, "PoliceDriver");
    siren.DeInit(); // before the check
    street.StepSeconds(1.0f);
    EXPECT_TRUE(Dark());
    EXPECT_FALSE(siren.IsInvoking());

    siren.Init();
    street.StepSeconds(0.5f);
    ASSERT_TRUE(siren.IsWorking());
    siren.DeInit();
    street.StepSeconds(1.0f); // the marks' routine would have changed them four times

    EXPECT_TRUE(Dark());
    EXPECT_FALSE(Sounding());
}

TEST_F(PoliceSirenTest, AReusedOfficerNeverSilencesTheCarHeServedBefore)
{
    DummyDriver& officer = street.Seat(car, "PoliceDriver");
    street.StepSeconds(0.5f);
    ASSERT_TRUE(siren.IsWorking());
    ASSERT_TRUE(officer.DummyExitEvent.HasListeners());
    siren.DeInit();
    EXPECT_FALSE(officer.DummyExitEvent.HasListeners()); // the siren left his event
    siren.Init();
    street.StepSeconds(0.5f);
    ASSERT_TRUE(siren.IsWorking());

    // The car goes back to its pool and takes him along; he drives another car next.
    street.pools.ReturnToPool(&car.GetGameObject());
    EXPECT_FALSE(officer.DummyExitEvent.HasListeners());
    DrivableVehicle& police = street.TakeCar(Vector3::Zero, "PoliceCar");
    ASSERT_EQ(&police, &car); // the same car again, with a new officer
    DummyDriver& newOfficer = street.Seat(police, "PoliceDriver");
    DrivableVehicle& other = street.TakeCar(Vector3(10, 0, 0));
    DummyDriver& reused = street.Seat(other, "PoliceDriver");
    ASSERT_NE(&newOfficer, &reused);
    street.StepSeconds(0.5f);
    ASSERT_TRUE(siren.IsWorking());

    reused.InitOutOfVehicle(false, nullptr, false);
    street.StepSeconds(3.0f);

    EXPECT_TRUE(siren.IsWorking());
    EXPECT_TRUE(Sounding());
}
} // namespace
