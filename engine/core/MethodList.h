#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

class Component;

// The one argument a method called by name may take; none (monostate) calls a one-argument method
// with its type's default.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

// The methods of a component class that can be called by name: messages, timed calls, animation
// events, host callbacks and document listener lists. A class lists them next to Reflect:
//
//   void Spinner::ListMethods(MethodList& methods)
//   {
//       Component::ListMethods(methods);
//       methods.Add("Spin", &Spinner::Spin);        // void Spin()
//       methods.Add("SetSpeed", &Spinner::SetSpeed); // void SetSpeed(float)
//   }
//
// The list is built once per class, on first use.
class MethodList
{
public:
    using Call = std::function<void(Component&, const MethodArgument&)>;

    template <typename C> void Add(std::string name, void (C::*method)())
    {
        calls[std::move(name)] = [method](Component& component, const MethodArgument&) {
            (static_cast<C&>(component).*method)();
        };
    }

    template <typename C, typename A> void Add(std::string name, void (C::*method)(A))
    {
        using Value = std::remove_cvref_t<A>;
        static_assert(std::is_same_v<Value, bool> || std::is_same_v<Value, int> ||
                          std::is_same_v<Value, float> || std::is_same_v<Value, std::string>,
                      "a method called by name takes nothing, bool, int, float or a string");
        calls[std::move(name)] = [method](Component& component, const MethodArgument& argument) {
            (static_cast<C&>(component).*method)(ArgumentAs<Value>(argument));
        };
    }

    // The call for a name, or null; the table for a component's class is built on first use.
    const Call* Find(std::string_view name) const;
    static const MethodList& For(Component& component);

private:
    template <typename Value> static Value ArgumentAs(const MethodArgument& argument)
    {
        if (const Value* value = std::get_if<Value>(&argument))
            return *value;
        if constexpr (std::is_same_v<Value, float>)
            if (const int* whole = std::get_if<int>(&argument))
                return static_cast<float>(*whole);
        // A document writes a fixed argument as text; the method's own parameter says what it means.
        if constexpr (!std::is_same_v<Value, std::string>)
            if (const std::string* text = std::get_if<std::string>(&argument))
                return FromText(*text, Value{});
        if (!std::holds_alternative<std::monostate>(argument))
            WrongKind(argument);
        return Value{};
    }
    static void WrongKind(const MethodArgument& argument);
    // The value the text spells ("true"/"True", "3", "0.5"); a logged error and the default otherwise.
    static bool FromText(const std::string& text, bool fallback);
    static int FromText(const std::string& text, int fallback);
    static float FromText(const std::string& text, float fallback);

    std::unordered_map<std::string, Call> calls;
};
