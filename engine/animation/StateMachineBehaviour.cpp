#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace
{
// The table of behaviour classes: facts of the program, like its class list, so no run resets it.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories()
{
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}
} // namespace

void StateMachineBehaviour::RegisterFactory(std::string typeName, Factory factory)
{
    Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view typeName)
{
    auto found = Factories().find(typeName);
    return found == Factories().end() ? nullptr : found->second();
}
