#pragma once

#include "engine/core/Component.h"
#include "game/ui/MessageType.h"

#include <string>
#include <utility>
#include <vector>

// The HUD's message log: money picked up, quests started, the radio station tuned in. For now it keeps
// the lines it is given, newest last; the panel that shows them comes with the HUD.
class InGameLogManager : public Component
{
public:
    using Line = std::pair<MessageType, std::string>;

    // The scene's log, made on first use.
    static InGameLogManager& Instance();
    // Whether the scene has a log; asking makes none.
    static bool Exists();

    void RegisterNewMessage(MessageType type, const std::string& text);
    const std::vector<Line>& GetLines() const { return lines; }

private:
    std::vector<Line> lines;
};
