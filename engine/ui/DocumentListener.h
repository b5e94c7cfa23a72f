#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class FieldVisitor;

// A listener a document binds to a UI event: a method, by name, of the components of an object
// (listed by their ListMethods). The widget calls it with its value (a toggle's bool, a slider's
// float) or with nothing (a button's click); a missing object or method is logged, not fatal.
struct DocumentListener
{
    Ref<GameObject> target;
    std::string method;

    void Reflect(FieldVisitor& visitor);

    static void InvokeAll(const std::vector<DocumentListener>& listeners,
                          const MethodArgument& argument = {});
};
