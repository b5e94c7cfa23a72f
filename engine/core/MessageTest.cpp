/*
 * Checks how SendMessage turns one loosely typed argument into the parameter type of a method
 * found by name, and which components on an object receive it. Receiver lists one method per
 * supported type and writes each call into a vector owned by the test. A table of cases drives the
 * conversion test through a LogCapture, so both the value received and the error logged are
 * compared. A separate test covers picking receivers by type name.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes each call it gets as "<type> <kind> <value>".
class Receiver : public Component
{
public:
    // Must be set before any message arrives, since Record writes through it without a check.
    std::vector<std::string>* calls = nullptr;

    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("SetBool", &Receiver::SetBool);
        methods.Add("SetInt", &Receiver::SetInt);
        methods.Add("SetFloat", &Receiver::SetFloat);
        methods.Add("SetText", &Receiver::SetText);
    }
    void SetBool(bool value) { Record("bool " + std::string(value ? "true" : "false")); }
    void SetInt(int value) { Record("int " + std::to_string(value)); }
    void SetFloat(float value) { Record("float " + Log::Concat(value)); }
    void SetText(const std::string& value) { Record("text " + value); }

private:
    // The name comes from the component's actual class, so a method inherited by OtherReceiver is
    // logged under "OtherReceiver".
    void Record(const std::string& call) { calls->push_back(ComponentTypes::NameOf(*this) + " " + call); }
};

class OtherReceiver : public Receiver
{
};

// These constants exist for their initializers, which register the names before the tests run.
const bool receiverType = ComponentTypes::Register<Receiver>("Receiver");
const bool otherReceiverType = ComponentTypes::Register<OtherReceiver>("OtherReceiver");

struct ArgumentCase
{
    // Becomes part of the test's name, so it must be unique in the table and use only letters and
    // digits.
    const char* name;
    const char* method;
    MethodArgument argument;
    // What Record writes after the type name. A refused argument still leads to a call with the
    // default, so "text " with nothing after the space is an empty string.
    const char* received;
    const char* error; // a fragment of the logged error, or null for none
};

// Text is how documents write a fixed argument; the other rows are what widgets and code pass.
const ArgumentCase ArgumentCases[] = {
    {"TextToInt", "SetInt", std::string("3"), "int 3", nullptr},
    {"TextToNegativeInt", "SetInt", std::string("-12"), "int -12", nullptr},
    {"FractionToInt", "SetInt", std::string("3.5"), "int 0", "not a whole number"},
    {"TextToFloat", "SetFloat", std::string("0.25"), "float 0.25", nullptr},
    {"WordToFloat", "SetFloat", std::string("fast"), "float 0", "not a number"},
    {"TextToBool", "SetBool", std::string("True"), "bool true", nullptr},
    {"YesToBool", "SetBool", std::string("yes"), "bool false", "not true or false"},
    {"TextStaysText", "SetText", std::string("3"), "text 3", nullptr},
    {"IntToFloat", "SetFloat", 2, "float 2", nullptr},
    {"NothingToInt", "SetInt", std::monostate{}, "int 0", nullptr},
    {"FloatToInt", "SetInt", 2.5f, "int 0", "a float it does not take"},
    {"BoolToText", "SetText", true, "text ", "a bool it does not take"},
};

class MessageArgument : public testing::TestWithParam<ArgumentCase>
{
};
} // namespace

TEST_P(MessageArgument, ReachesTheMethodAsItsParameterType)
{
    const ArgumentCase& row = GetParam();
    HeadlessRunner runner;
    std::vector<std::string> calls;
    runner.GetScene().CreateGameObject("Panel").AddComponent<Receiver>().calls = &calls;
    LogCapture log;

    runner.GetRuntime().Find("Panel")->SendMessage(row.method, row.argument);

    // Exactly one call is expected even when the argument is unusable. For FractionToInt, "3.5"
    // can't be read whole as an int, so SetInt gets 0 and the log reads "Receiver int 0" beside
    // one error.
    EXPECT_EQ(calls, (std::vector<std::string>{std::string("Receiver ") + row.received}));
    EXPECT_EQ(log.Count(LogLevel::Error), row.error ? 1 : 0);
    if (row.error)
    {
        EXPECT_TRUE(log.Contains(LogLevel::Error, row.error));
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, MessageArgument, testing::ValuesIn(ArgumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageTest, ANamedComponentTypeAloneReceives)
{
    HeadlessRunner runner;
    std::vector<std::string> calls;
    GameObject& panel = runner.GetScene().CreateGameObject("Panel");
    panel.AddComponent<Receiver>().calls = &calls;
    panel.AddComponent<OtherReceiver>().calls = &calls;
    LogCapture log;

    // Without a type name both components receive the call, in attach order. The named call after
    // it reaches OtherReceiver alone, and the unknown name reaches nobody and logs an error.
    panel.SendMessage("SetInt", 1);
    panel.SendMessage("SetInt", 2, "OtherReceiver");
    panel.SendMessage("SetInt", 3, "Missing");

    EXPECT_EQ(calls,
              (std::vector<std::string>{"Receiver int 1", "OtherReceiver int 1", "OtherReceiver int 2"}))
        << "a subclass is not its base's type by name";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no receiver of type Missing"));
}
