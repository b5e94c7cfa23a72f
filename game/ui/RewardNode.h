#pragma once

#include "engine/core/Component.h"

// The object the host calls back by name ("RewardSuccess" after a watched video). It lives across
// scene loads so the host reaches it in every scene; every scene that calls the bridge carries one,
// and the first one wins: a later one removes its own object.
class RewardNode : public Component
{
public:
    void ListMethods(MethodList& methods) override;

    void RewardSuccess();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
