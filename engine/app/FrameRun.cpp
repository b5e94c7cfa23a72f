/*
 * Steps frames until the limit, a quit or the ended callback stops the loop; these are checked
 * before each step, so a run can finish without a single frame.
 */
#include "engine/app/FrameRun.h"

#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"

FrameRun::Result FrameRun::Run(RenderSystem& render) const
{
    Result result;
    const bool limited = frames > 0;
    while ((!limited || result.framesRun < frames) && !Application::IsQuitRequested() && !(ended && ended()))
    {
        // Requested before the step, so that the last frame itself is captured.
        if (limited && !screenshotPath.empty() && result.framesRun == frames - 1)
            render.RequestScreenshot(screenshotPath);
        step();
        ++result.framesRun;
    }
    result.screenshotWritten = screenshotPath.empty() || render.WasLastScreenshotWritten();
    return result;
}
