#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

class FieldVisitor;

// A listener a document binds to a UI event: a method, by name, of the components of an object
// (listed by their ListMethods), of one component type when named:
//   {"target": "Canvas/Shop", "method": "ChangeThePanelState", "component": "RewardController", "argument": "1"}
// The widget calls it with its value (a toggle's bool, a slider's float) or with nothing (a button's
// click); a fixed argument, written as text and read as the method's parameter type, replaces that
// value. A missing object or method is logged, not fatal.
struct DocumentListener
{
    DocumentListener() = default;
    DocumentListener(Ref<GameObject> target, std::string method, std::string component = {},
                     std::string argument = {})
        : target(target), method(std::move(method)), component(std::move(component)), argument(std::move(argument))
    {
    }

    Ref<GameObject> target;
    std::string method;
    std::string component; // a registered type name; empty: every component that lists the method
    std::string argument;  // empty: the widget's own value

    void Reflect(FieldVisitor& visitor);

    static void InvokeAll(const std::vector<DocumentListener>& listeners,
                          const MethodArgument& argument = {});
};
