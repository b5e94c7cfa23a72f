/*
 * Pausing is a time scale of exactly 0, and the scale to go back to is kept in one static value
 * shared by pause and resume. Screenshots are named here and handed to Application for writing.
 */
#include "game/core/GameplayUtils.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/core/SoundManager.h"

#include <algorithm>

float GameplayUtils::currentTimeScale = 1.0f;
const bool GameplayUtils::currentTimeScaleReset = StaticReset::Register([] { currentTimeScale = 1.0f; });

bool GameplayUtils::OnPause()
{
    return Time::TimeScale() == 0.0f;
}

void GameplayUtils::PauseGame()
{
    // A second pause reads 0 here; storing it would make the resume restore 0.
    if (Time::TimeScale() > 0.0f)
        currentTimeScale = Time::TimeScale();
    Time::SetTimeScale(0.0f);
    SoundManager::Instance().SetGameSoundMuted(true);
    Application::CollectGarbage();
}

void GameplayUtils::ResumeGame()
{
    SoundManager::Instance().SetGameSoundMuted(false);
    Time::SetTimeScale(currentTimeScale);
}

std::string GameplayUtils::PerformScreenshot(int superSize)
{
    int factor = std::max(1, superSize);
    // The hour is on the twelve-hour clock: factor 2 on a 1280 x 720 screen at 13:05:09 gives
    // 2560x1440 and 010509.
    std::string name = "screen-" + std::to_string(Screen::Width() * factor) + "x" +
                       std::to_string(Screen::Height() * factor) + "-" +
                       FormatDateTime(Clock::Current().LocalNow(), "yyMMdd-hhmmss") + ".png";
    std::string path = Application::CaptureScreenshot(name, factor);
    Log::Info("Screenshot saved to location: ", path);
    return path;
}
