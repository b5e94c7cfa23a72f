/*
 * Forwards presses and releases of named buttons to CrossPlatformInput, and lists the component's
 * field and methods under string names.
 */
#include "engine/input/ButtonHandler.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/input/CrossPlatformInput.h"

static const bool buttonHandlerType = ComponentTypes::Register<ButtonHandler>("ButtonHandler");

void ButtonHandler::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("name", name);
}

void ButtonHandler::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // Documents bind to these strings, so changing one breaks their bindings. The first two act on
    // the stored name; Press and Release need the button passed in.
    methods.Add("SetDownState", &ButtonHandler::SetDownState);
    methods.Add("SetUpState", &ButtonHandler::SetUpState);
    methods.Add("Press", &ButtonHandler::Press);
    methods.Add("Release", &ButtonHandler::Release);
}

void ButtonHandler::Press(const std::string& button)
{
    CrossPlatformInput::PressButton(button);
}

void ButtonHandler::Release(const std::string& button)
{
    CrossPlatformInput::ReleaseButton(button);
}
