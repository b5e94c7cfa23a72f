#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> events;

enum class LampMode
{
    Steady,
    Blinking,
};

struct Bulb
{
    float watts = 40.0f;
    void Reflect(FieldVisitor& visitor) { visitor.Field("watts", watts); }
};

class Lamp : public Component
{
public:
    float intensity = 1.0f;
    int count = 0;
    std::string label;
    Vector3 offset;
    LampMode mode = LampMode::Steady;
    std::vector<float> steps;
    Bulb bulb;
    Ref<GameObject> target;
    Ref<Lamp> partner;
    std::function<void()> onUpdate; // runs once, in the next OnUpdate

    void Reflect(FieldVisitor& visitor) override
    {
        Component::Reflect(visitor);
        visitor.Field("intensity", intensity);
        visitor.Field("count", count);
        visitor.Field("label", label);
        visitor.Field("offset", offset);
        visitor.Field("mode", mode);
        visitor.Field("steps", steps);
        visitor.Field("bulb", bulb);
        visitor.Field("target", target);
        visitor.Field("partner", partner);
    }

protected:
    void OnCreate() override
    {
        events.push_back(GetName() + ".OnCreate intensity " + std::to_string(int(intensity)));
    }
    void OnEnable() override { events.push_back(GetName() + ".OnEnable"); }
    void OnStart() override { events.push_back(GetName() + ".OnStart"); }
    void OnUpdate() override
    {
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
    }
    void OnDestroy() override { events.push_back(GetName() + ".OnDestroy"); }
};

const bool lampType = ComponentTypes::Register<Lamp>("Lamp");

JsonValue Parse(const char* text)
{
    JsonReadResult result = JsonReader::Read(text);
    EXPECT_TRUE(result.IsOk()) << (result.error ? result.error->ToString() : "");
    return result.value;
}

class DocumentTest : public testing::Test
{
protected:
    void SetUp() override { events.clear(); }

    HeadlessRunner runner;
    SceneManager& scenes = runner.GetRuntime().GetService<SceneManager>();
    Templates& templates = runner.GetRuntime().GetService<Templates>();
};
} // namespace

TEST_F(DocumentTest, SceneDocumentSetsFieldsBeforeOnCreateAndResolvesReferences)
{
    scenes.LoadSceneFromDocument("Street", Parse(R"({"objects": [
        {"name": "Post", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Light", "layer": 4,
         "components": [{"type": "Lamp", "intensity": 7, "count": 3, "label": "north", "offset": [0, 1, 0],
                         "mode": 1, "steps": [0.5, 1.5], "bulb": {"watts": 60}, "target": "Post/Head",
                         "partner": {"id": "other"}}],
         "children": [{"name": "Head"}]},
        {"name": "Other", "id": "other", "active": false, "components": [{"type": "Lamp"}]}
    ]})"));

    GameObject* post = runner.GetRuntime().Find("Post");
    ASSERT_NE(post, nullptr);
    Lamp& lamp = *post->GetComponent<Lamp>();
    EXPECT_EQ(events, (std::vector<std::string>{"Post.OnCreate intensity 7", "Post.OnEnable"}))
        << "fields are set before OnCreate; the inactive object waits";
    EXPECT_EQ(lamp.count, 3);
    EXPECT_EQ(lamp.label, "north");
    EXPECT_EQ(lamp.offset, Vector3(0, 1, 0));
    EXPECT_EQ(lamp.mode, LampMode::Blinking);
    EXPECT_EQ(lamp.steps, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(lamp.bulb.watts, 60.0f);
    EXPECT_EQ(lamp.target.Get(), &post->GetTransform().GetChild(0).GetGameObject());
    ASSERT_NE(lamp.partner.Get(), nullptr);
    EXPECT_EQ(lamp.partner->GetName(), "Other");
    EXPECT_EQ(post->GetTransform().GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(post->GetTag(), "Light");
    EXPECT_EQ(post->GetLayer(), 4);
    EXPECT_EQ(scenes.GetActiveSceneName(), "Street");
}

struct BadDocumentCase
{
    const char* name;
    const char* document;
    const char* logged;
};

// Each row is one kind of bad data; the load still builds what it can and logs what it skipped.
const BadDocumentCase BadDocuments[] = {
    {"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Lantern"}]}]})",
     "unknown component type 'Lantern'"},
    {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "brightness": 2}]}]})",
     "Lamp on 'A': unknown field 'brightness'"},
    {"WrongKind", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "intensity": "bright"}]}]})",
     "field 'intensity' expects a number, not a string; keeping its value"},
    {"FractionForAWholeNumber",
     R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "count": 1.5}]}]})",
     "field 'count' expects a whole number"},
    {"ShortVector", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "offset": [1, 2]}]}]})",
     "field 'offset' expects an array of 3 numbers"},
    {"DanglingPath", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "target": "A/Nope"}]}]})",
     "field 'target' refers to nothing"},
    {"MissingTemplate", R"({"objects": [{"template": "NoSuchThing"}, {"name": "A"}]})",
     "no template 'NoSuchThing'"},
    {"NoObjectsArray", R"({"things": []})", "needs an \"objects\" array"},
};

class DocumentBad : public DocumentTest, public testing::WithParamInterface<BadDocumentCase>
{
};

TEST_P(DocumentBad, IsLoggedAndSkipped)
{
    LogCapture capture;
    scenes.LoadSceneFromDocument("Bad", Parse(GetParam().document));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().logged));
    EXPECT_EQ(capture.Count(LogLevel::Error), GetParam().name == std::string("MissingTemplate") ? 2 : 1);
    if (GameObject* a = runner.GetRuntime().Find("A"); a && a->GetComponent<Lamp>())
    {
        EXPECT_EQ(a->GetComponent<Lamp>()->intensity, 1.0f) << "a bad value leaves the default";
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentBad, testing::ValuesIn(BadDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, RepeatedProblemsOfOneDocumentAreLoggedOnce)
{
    LogCapture capture;
    scenes.LoadSceneFromDocument("Bad", Parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Lantern"}]}, {"name": "B", "components": [{"type": "Lantern"}]}]})"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(DocumentTest, TemplatesAreReadableWithoutInstantiatingAndCopiesRunTheirBatch)
{
    Template* car = templates.Add("Car", Parse(R"({"components": [{"type": "Lamp", "intensity": 3,
        "target": "Car/Wheel", "partner": "Car/Wheel"}],
        "children": [{"name": "Wheel", "components": [{"type": "Lamp", "intensity": 5}]}]})"));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetRoot().GetComponent<Lamp>()->intensity, 3.0f);
    EXPECT_TRUE(events.empty()) << "a prototype never runs hooks";
    EXPECT_EQ(runner.GetRuntime().FindObjectOfType<Lamp>(true), nullptr) << "nor shows up in searches";

    GameObject* copy = Instantiate("Car", Vector3(0, 0, 5), Quaternion::Identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Car(Clone)");
    EXPECT_EQ(events, (std::vector<std::string>{"Car(Clone).OnCreate intensity 3", "Car(Clone).OnEnable",
                                                "Wheel.OnCreate intensity 5", "Wheel.OnEnable"}));
    Lamp& lamp = *copy->GetComponent<Lamp>();
    GameObject& wheel = copy->GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(lamp.target.Get(), &wheel) << "references inside the copy point into the copy";
    EXPECT_EQ(lamp.partner.Get(), wheel.GetComponent<Lamp>());
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(0, 0, 5));
}

TEST_F(DocumentTest, ATemplateEntrysChildrenChangeTheCopysChildrenOrAddNewOnes)
{
    templates.Add("Car", Parse(R"({"components": [{"type": "Lamp"}],
        "children": [{"name": "Wheel", "components": [{"type": "Lamp", "intensity": 5, "count": 2}],
                      "children": [{"name": "Hub", "components": [{"type": "Lamp"}]}]}]})"));
    scenes.LoadSceneFromDocument("Street", Parse(R"({"objects": [
        {"name": "Sign"},
        {"template": "Car", "name": "Car", "children": [
          {"name": "Wheel", "position": [1, 0, 0], "components": [{"type": "Lamp", "intensity": 7, "target": "Sign"}],
           "children": [{"name": "Hub", "components": [{"type": "Lamp", "label": "chrome"}]}]},
          {"name": "Trailer", "components": [{"type": "Lamp", "intensity": 2}]}]}]})"));

    GameObject& car = *runner.GetRuntime().Find("Car");
    ASSERT_EQ(car.GetTransform().GetChildCount(), 2);
    GameObject& wheel = car.GetTransform().GetChild(0).GetGameObject();
    const Lamp& lamp = *wheel.GetComponent<Lamp>();
    EXPECT_EQ(wheel.GetComponents<Lamp>().size(), 1u) << "the template's own lamp, not a second one";
    EXPECT_EQ(lamp.intensity, 7.0f);
    EXPECT_EQ(lamp.count, 2) << "what the entry leaves out keeps the template's value";
    EXPECT_EQ(lamp.target.Get(), runner.GetRuntime().Find("Sign"));
    EXPECT_EQ(wheel.GetTransform().GetLocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(wheel.GetTransform().Find("Hub")->GetGameObject().GetComponent<Lamp>()->label, "chrome");
    GameObject& trailer = car.GetTransform().GetChild(1).GetGameObject();
    EXPECT_EQ(trailer.GetName(), "Trailer");
    EXPECT_EQ(trailer.GetComponent<Lamp>()->intensity, 2.0f);
}

TEST_F(DocumentTest, AReferenceMayNameATemplatesPrototype)
{
    Template* crate = templates.Add("Crate", Parse(R"({"components": [{"type": "Lamp"}]})"));
    LogCapture capture;
    scenes.LoadSceneFromDocument("Depot", Parse(R"({"objects": [{"name": "Spawner", "components": [
        {"type": "Lamp", "target": {"template": "Crate"}, "partner": {"template": "Crate"}}]},
        {"name": "Broken", "components": [{"type": "Lamp", "target": {"template": "NoSuchCrate"}}]}]})"));

    Lamp& spawner = *runner.GetRuntime().Find("Spawner")->GetComponent<Lamp>();
    EXPECT_EQ(spawner.target.Get(), &crate->GetRoot());
    EXPECT_EQ(spawner.partner.Get(), crate->GetRoot().GetComponent<Lamp>());
    EXPECT_EQ(runner.GetRuntime().Find("Broken")->GetComponent<Lamp>()->target.Get(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no template 'NoSuchCrate'"));
}

TEST_F(DocumentTest, CopyingALiveObjectTakesCurrentValuesAndKeepsOutsideReferences)
{
    GameObject& outside = runner.GetScene().CreateGameObject("Outside");
    GameObject& original = runner.GetScene().CreateGameObject("Original");
    Lamp& lamp = original.AddComponent<Lamp>();
    lamp.intensity = 9.0f;
    lamp.target = outside;
    lamp.partner = lamp;
    original.AddComponent<Lamp>().SetEnabled(false);

    Lamp& copy = Instantiate(lamp);

    EXPECT_EQ(copy.intensity, 9.0f);
    EXPECT_EQ(copy.target.Get(), &outside);
    EXPECT_EQ(copy.partner.Get(), &copy) << "a self reference follows the copy";
    EXPECT_FALSE(copy.GetGameObject().GetComponents<Lamp>()[1]->IsEnabled());
}

TEST_F(DocumentTest, CopyOfAnInactiveOriginalStaysInactive)
{
    GameObject& original = runner.GetScene().CreateGameObject("Pooled");
    original.SetActive(false);
    original.AddComponent<Lamp>();
    events.clear();
    GameObject& copy = Instantiate(original);
    EXPECT_FALSE(copy.IsActiveInHierarchy());
    EXPECT_TRUE(events.empty());
    copy.SetActive(true);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DocumentTest, MissingTemplateGivesNoneAndALog)
{
    LogCapture capture;
    EXPECT_EQ(Instantiate("Unicorn"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no template 'Unicorn'"));
}

struct TemplateCycleCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // template name, document
    const char* logged;
    std::vector<std::string> children; // of the asked-for template's root, as built
};

// "A" is asked for. Each row is a way for a template to reach itself again.
const TemplateCycleCase TemplateCycles[] = {
    {"NamesItself",
     {{"A", R"({"children": [{"name": "Cape"}, {"template": "A"}]})"}},
     "Templates: 'A' includes itself;",
     {"Cape"}},
    {"TwoNameEachOther",
     {{"A", R"({"children": [{"template": "B"}]})"},
      {"B", R"({"children": [{"name": "Wheel"}, {"template": "A"}]})"}},
     "Templates: 'A' includes itself through 'B';",
     {"B"}},
};

// The templates of one row as the asset root while it lives.
class TemplateCycle : public DocumentTest, public testing::WithParamInterface<TemplateCycleCase>
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "templates-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "templates");
        for (const auto& [name, text] : GetParam().files)
            ASSERT_TRUE(Files::WriteText(root / "templates" / (name + ".json"), text));
        AssetFiles::SetRoot(root.string());
    }
    void TearDown() override
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    std::string previousRoot = AssetFiles::GetRoot();
    std::filesystem::path root;
};

TEST_P(TemplateCycle, IsRefusedWithOneErrorAndTheRestIsBuilt)
{
    LogCapture capture;
    Template* asked = templates.Get("A");

    ASSERT_NE(asked, nullptr);
    std::vector<std::string> children;
    for (std::size_t i = 0; i < asked->GetRoot().GetTransform().GetChildCount(); ++i)
        children.push_back(asked->GetRoot().GetTransform().GetChild(i).GetGameObject().GetName());
    EXPECT_EQ(children, GetParam().children);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().logged));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateCycle, testing::ValuesIn(TemplateCycles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, SceneLoadOrder)
{
    scenes.SceneLoaded.Add([](const std::string& name, LoadSceneMode mode) {
        events.push_back("loaded " + name + (mode == LoadSceneMode::Additive ? " additive" : ""));
    });
    scenes.SceneUnloaded.Add([](const std::string& name) { events.push_back("unloaded " + name); });
    scenes.AddStartupHook([] { events.push_back("startup"); });
    const char* lampScene = R"({"objects": [{"name": "%", "components": [{"type": "Lamp"}]}]})";
    auto document = [&](const char* name) {
        std::string text = lampScene;
        text.replace(text.find('%'), 1, name);
        return Parse(text.c_str());
    };

    scenes.LoadSceneFromDocument("Menu", document("MenuLamp"));
    GameObject& keeper = runner.GetScene().CreateGameObject("Keeper");
    keeper.AddComponent<Lamp>();
    scenes.MarkPersistent(keeper);
    scenes.LoadSceneFromDocument("ShopRoom", document("ShopLamp"), LoadSceneMode::Additive);
    runner.Step();
    events.clear();

    // Asked for inside a frame: the caller's frame finishes in the old scenes first.
    Lamp& asker = *runner.GetRuntime().Find("MenuLamp")->GetComponent<Lamp>();
    asker.onUpdate = [&] { scenes.LoadSceneFromDocument("Game", document("GameLamp")); };
    runner.Step();

    EXPECT_EQ(events, (std::vector<std::string>{
                          "ShopLamp.OnDestroy", "unloaded ShopRoom", "MenuLamp.OnDestroy", "unloaded Menu",
                          "GameLamp.OnCreate intensity 1", "GameLamp.OnEnable", "loaded Game"}));
    EXPECT_EQ(scenes.GetActiveSceneName(), "Game");
    EXPECT_NE(runner.GetRuntime().Find("Keeper"), nullptr) << "persistent objects survive";
}
