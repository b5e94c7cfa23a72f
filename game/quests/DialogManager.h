#pragma once

#include "engine/core/Component.h"

#include <string>

// Plays the quests' dialogs one at a time. Here only the entry point; nothing plays yet.
class DialogManager : public Component
{
public:
    // The registered manager; throws "DialogController is not initialized" when there is none.
    static DialogManager& Instance();

    void StartDialog(const std::string& jsonFileText);

protected:
    void OnCreate() override;
};
