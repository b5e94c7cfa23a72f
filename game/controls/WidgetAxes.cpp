/*
 * Create picks the directions and registers their axes, Update feeds just those, and Remove ends
 * the cycle, so updates belong between the two.
 */
#include "game/controls/WidgetAxes.h"

#include "engine/input/CrossPlatformInput.h"

void WidgetAxes::Create(AxisOption option, const std::string& horizontalName, const std::string& verticalName)
{
    useX = option == AxisOption::Both || option == AxisOption::OnlyHorizontal;
    useY = option == AxisOption::Both || option == AxisOption::OnlyVertical;
    if (useX)
        horizontal = CrossPlatformInput::CreateAxis(horizontalName);
    if (useY)
        vertical = CrossPlatformInput::CreateAxis(verticalName);
}

void WidgetAxes::Remove()
{
    horizontal.Remove();
    vertical.Remove();
    // Empty handles replace the removed axes, so GetValue no longer reads through them; useX and
    // useY keep their values until the next Create.
    horizontal = VirtualAxis();
    vertical = VirtualAxis();
}

void WidgetAxes::Update(Vector2 value)
{
    if (useX)
        horizontal.Update(value.x);
    if (useY)
        vertical.Update(value.y);
}
