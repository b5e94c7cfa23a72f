#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/HostActivity.h"
#include "game/ui/Constant.h"
#include "game/ui/RewardNode.h"

// The three places the game can run, as the bridge tells them apart.
enum class HostPlatform
{
    Test,    // the bridge's test mode
    Desktop, // no test mode, not the phone
    Phone,   // no test mode, on the phone: the recording host answers
};

// For the bridge's tests: a headless run with the recording host installed (so a call that reaches it
// shows), the platform switched as asked, and a bridge object as the host addresses it.
struct HostBridgeTestKit
{
    HostBridgeTestKit() { HostActivity::SetCurrent(&host); }
    ~HostBridgeTestKit() { HostActivity::SetCurrent(nullptr); }
    HostBridgeTestKit(const HostBridgeTestKit&) = delete;
    HostBridgeTestKit& operator=(const HostBridgeTestKit&) = delete;

    // Made in the active scene; its Constant is the live bridge when it is the first.
    Constant& AddBridge(HostPlatform platform)
    {
        GameObject& node = runner.GetScene().CreateGameObject(DefaultHostCallbackObject);
        node.AddComponent<RewardNode>();
        Constant& bridge = node.AddComponent<Constant>();
        SetPlatform(bridge, platform);
        return bridge;
    }

    static void SetPlatform(Constant& bridge, HostPlatform platform)
    {
        bridge.isTest = platform == HostPlatform::Test;
        PlatformFlags flags = Application::GetFlags();
        flags.isAndroid = platform == HostPlatform::Phone;
        Application::SetFlags(flags);
    }

    HeadlessRunner runner;
    FakeHost host;
};
