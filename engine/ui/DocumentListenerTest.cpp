/*
 * Sends one event through two listeners on the same object and checks which components receive it,
 * and with which value. Two registered types share the method, so the component name has something
 * to narrow.
 */
#include "engine/ui/DocumentListener.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class LevelPicker : public Component
{
public:
    std::vector<int> levels;
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("SetLevel", &LevelPicker::SetLevel);
    }
    void SetLevel(int level) { levels.push_back(level); }
};

// Inherits SetLevel but is registered under its own name, so a listener naming LevelPicker must
// not reach it, although it is one by inheritance.
class LevelEcho : public LevelPicker
{
};

const bool pickerType = ComponentTypes::Register<LevelPicker>("LevelPicker");
const bool echoType = ComponentTypes::Register<LevelEcho>("LevelEcho");
} // namespace

TEST(DocumentListenerTest, AFixedArgumentReplacesTheWidgetsValueAndAComponentNarrowsTheReceivers)
{
    HeadlessRunner runner;
    GameObject& menu = runner.GetScene().CreateGameObject("Menu");
    LevelPicker& picker = menu.AddComponent<LevelPicker>();
    LevelEcho& echo = menu.AddComponent<LevelEcho>();
    std::vector<DocumentListener> listeners{
        {menu, "SetLevel", "LevelPicker", "3"}, // a level button: always level 3
        {menu, "SetLevel", "", ""},             // every receiver, with the widget's value
    };

    DocumentListener::InvokeAll(listeners, 7);

    // The picker hears the fixed 3 and then the widget's 7, in listener order; the echo hears the
    // second listener alone.
    EXPECT_EQ(picker.levels, (std::vector<int>{3, 7}));
    EXPECT_EQ(echo.levels, (std::vector<int>{7}));
}
