/*
 * Appends messages to one list in the scene's log. Instance creates the log when there is none,
 * while Exists only looks.
 */
#include "game/ui/InGameLogManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"

static const bool inGameLogManagerType = ComponentTypes::Register<InGameLogManager>("InGameLogManager");

InGameLogManager& InGameLogManager::Instance()
{
    return *FindInstance<InGameLogManager>({InstanceKind::CreatedOnUse});
}

bool InGameLogManager::Exists()
{
    return FindInstance<InGameLogManager>({InstanceKind::FoundInScene, MissingInstance::Null}) != nullptr;
}

void InGameLogManager::RegisterNewMessage(MessageType type, const std::string& text)
{
    // Nothing is merged or dropped, so equal messages stay separate lines.
    lines.emplace_back(type, text);
}
