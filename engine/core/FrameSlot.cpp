/*
 * Turns a frame slot into its printable name by using the enum value as an index into a static
 * table.
 */
#include "engine/core/FrameSlot.h"

const char* FrameSlotName(FrameSlot slot)
{
    // The order must match the enum's: Cameras has the value 14, so its name is the fifteenth
    // entry. A surplus name fails to compile, but a missing one leaves a null pointer at the end.
    static const char* const names[FrameSlotCount] = {"AudioClock",
                                                      "NavigationSteering",
                                                      "ScriptedEvents",
                                                      "HostCallbacks",
                                                      "PlatformLatch",
                                                      "UIDispatch",
                                                      "VirtualLatch",
                                                      "FixedAnimators",
                                                      "PhysicsWorldStep",
                                                      "PhysicsContacts",
                                                      "FrameAnimators",
                                                      "UILayout",
                                                      "Gui",
                                                      "DebugLines",
                                                      "Cameras",
                                                      "GuiOverlay",
                                                      "ScreenCapture"};
    // There is no range check here, so slot must be a declared enumerator.
    return names[static_cast<int>(slot)];
}
