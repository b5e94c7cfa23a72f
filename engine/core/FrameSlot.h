#pragma once

// The frame, top to bottom. Each system that runs at a fixed place in the frame registers into its
// own slot here (Runtime::AddPhase(slot, "Name", ...)); a slot holds one system. The lines between
// the slots are the frame loop's own work, in the order Runtime::Step runs it.
enum class FrameSlot
{
    // the frame's start
    AudioClock,         // AudioSystem: the playback clock, finished sources, the listener
    NavigationSteering, // NavMeshSystem: agents steer from where their objects stood at the frame's start
    // platform events
    ScriptedEvents, // ScriptedInput: a test's keys and touches, as a window would give them
    HostCallbacks,  // the host activity's callbacks queued since the last frame
    // the input latch
    PlatformLatch, // InputService: this frame's touches and keys, then the key map into the virtual layer
    UIDispatch,    // UISystem: pointer events to the retained UI
    VirtualLatch,  // InputService: the virtual-button latch, after the UI's buttons pressed theirs
    // each due physics step: pending OnStart, OnFixedUpdate, then
    FixedAnimators,   // AnimatorSystem: physics-mode animators
    PhysicsWorldStep, // PhysicsWorld: the world step
    PhysicsContacts,  // PhysicsWorld: contact and trigger hooks
    //   then FixedStep waits
    // pending OnStart, OnUpdate, Frame/Seconds/Realtime/Until waits, timed calls, then
    FrameAnimators, // AnimatorSystem: frame-mode animators, root motion and IK hooks
    // OnLateUpdate, then
    UILayout,   // UISystem: layout of the retained UI and its draw list
    Gui,        // GuiSystem: the debug GUI pass (OnGUI)
    DebugLines, // DebugLines: hands this frame's lines to the renderer
    Cameras,    // RenderSystem: every camera draws
    GuiOverlay, // GuiSystem: the debug GUI over the cameras
    // EndOfFrame waits, then
    ScreenCapture, // RenderSystem: screenshots asked for this frame
    // deferred destruction, then the scene switch
};
constexpr int FrameSlotCount = static_cast<int>(FrameSlot::ScreenCapture) + 1;

const char* FrameSlotName(FrameSlot slot);
