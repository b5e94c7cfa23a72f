#pragma once

#include <vector>

class IUpdateWaiter;

// The waiting tasks that the hub calls once a frame. A waiter asking for its removal during a pass
// is only queued, and leaves at the end of that pass. The lists outlive scenes; a fresh run (and
// every test) starts them empty.
class Updater
{
public:
    static void AddWaiting(IUpdateWaiter& waiter);    // unless it is there
    static void RemoveWaiting(IUpdateWaiter& waiter); // queued when it is there
    static void Update();                             // one pass

private:
    static std::vector<IUpdateWaiter*> allWaitings;
    static std::vector<IUpdateWaiter*> forDelete;
    static const bool reset;
};
