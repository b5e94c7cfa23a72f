/*
 * Registers the manager when it is created and hands it out to callers, while starting a dialog
 * does nothing.
 */
#include "game/quests/DialogManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

#include <stdexcept>

static const bool dialogManagerType = ComponentTypes::Register<DialogManager>("DialogManager");

DialogManager& DialogManager::Instance()
{
    // Asks for null on a missing manager so that the error thrown is the one below.
    DialogManager* manager = FindInstance<DialogManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!manager)
        throw std::runtime_error("DialogController is not initialized");
    return *manager;
}

void DialogManager::StartDialog(const std::string&) {}

void DialogManager::OnCreate()
{
    RegisterInstance(*this);
}
