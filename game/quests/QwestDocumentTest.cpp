/*
 * Feeds quest list texts to QwestDocument::Read and checks the graph that comes out: which quests
 * are listed, how quests and tasks point at each other, and which values stand when the text omits
 * a member. The table at the end goes through QwestDocument::Load instead, which takes an asset
 * path and reports trouble in the log rather than in an error string. Where a text must be
 * accepted, MustRead wraps the call, so a refusal shows as a failed expectation with the reader's
 * own message.
 */
#include "game/quests/QwestDocument.h"

#include "engine/core/Log.h"
#include "game/quests/CounterTask.h"
#include "game/quests/MassacreTask.h"
#include "game/quests/QwestTestKit.h"
#include "game/quests/ReachPointTask.h"
#include "game/quests/TrainingBuyItemTask.h"
#include "game/quests/TrainingInputTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char* const Task = R"({"$type":"Game.GlobalComponent.Qwest.ReachPointTask","TaskText":"Go"})";

// Both arguments are pasted in unescaped, so the name must hold no quotes and tasks must be a
// complete JSON array: "A" with "[]" gives {"Name":"A","TasksList":[]}.
std::string QuestJson(const std::string& name, const std::string& tasks = std::string("[") + Task + "]")
{
    return R"({"Name":")" + name + R"(","TasksList":)" + tasks + "}";
}

// The expectation is not fatal: after a refusal the test goes on with an empty graph, so a caller
// must assert the size of List before indexing it.
QwestGraph MustRead(const std::string& text)
{
    std::string error;
    std::optional<QwestGraph> graph = QwestDocument::Read(text, error);
    EXPECT_TRUE(graph) << error;
    // Moving the graph keeps the pointers in List good, because the quests and tasks sit behind
    // unique_ptr and do not change address.
    return graph ? std::move(*graph) : QwestGraph();
}

std::vector<std::string> Names(const QwestGraph& graph)
{
    std::vector<std::string> names;
    for (const Qwest* qwest : graph.List)
        names.push_back(qwest ? qwest->Name : "null");
    return names;
}
} // namespace

TEST(QwestDocument, BareAndWrappedListsReadAlike)
{
    std::string list = "[" + QuestJson("A") + "," + QuestJson("B") + "]";
    // The same two quests in three forms: the bare array, and the array under $content with a
    // $type that names either the generic list or the plain array. $type follows $content here, so
    // the reader cannot count on knowing the type before the entries.
    const std::string wrappers[] = {
        list,
        R"({"$content":)" + list +
            R"(,"$type":"Herocity.Collections.List`1[[Game.GlobalComponent.Qwest.Qwest, )"
            R"(herocity.game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]"})",
        R"({"$content":)" + list + R"(,"$type":"Game.GlobalComponent.Qwest.Qwest[]"})",
    };
    for (const std::string& text : wrappers)
        EXPECT_EQ(Names(MustRead(text)), (std::vector<std::string>{"A", "B"})) << text;
}

// The writer's form: the follow-up stands whole inside its parent's tree and is a reference in the
// list; its tasks chain through NextTask and PrevTask, the later list entries being references.
TEST(QwestDocument, SharedQuestsAndTasksReadAsOneObjectEach)
{
    // Each $id closes its object, so some references come before the id they name: Child points to
    // "1" and the second task to "4" while those objects are still open. Resolving a reference at
    // the moment it is met would fail on this text.
    const char* text = R"([
      {"Name":"Parent","TasksList":[{"$type":"Game.GlobalComponent.Qwest.ReachPointTask"}],
       "QwestTree":[
         {"Name":"Child","ParentQwest":{"$ref":"1"},
          "TasksList":[
            {"$type":"Game.GlobalComponent.Qwest.ReachPointTask","TaskText":"first",
             "NextTask":{"$type":"Game.GlobalComponent.Qwest.CounterTask","TaskText":"second","TaskChecksCount":2,
                         "PrevTask":{"$ref":"4"},"ReturnTask":{"$ref":"4"},"$id":"5"},
             "$id":"4"},
            {"$ref":"5"}],
          "$id":"3"}],
       "$id":"1"},
      {"$ref":"3"}])";

    QwestGraph graph = MustRead(text);

    ASSERT_EQ(Names(graph), (std::vector<std::string>{"Parent", "Child"}));
    Qwest& parent = *graph.List[0];
    Qwest& child = *graph.List[1];
    ASSERT_EQ(parent.QwestTree.size(), 1u);
    // Compares addresses, not contents: a reader that built a second, equal Child for the list
    // entry would fail here.
    EXPECT_EQ(parent.QwestTree[0], &child) << "the tree's quest is the listed one";
    EXPECT_EQ(child.ParentQwest, &parent);
    ASSERT_EQ(child.TasksList.size(), 2u);
    BaseTask* first = child.TasksList[0];
    // The list entry is only {"$ref":"5"}, so the CounterTask kind has to come from the object
    // nested under NextTask.
    auto* second = dynamic_cast<CounterTask*>(child.TasksList[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->NextTask, second);
    EXPECT_EQ(second->PrevTask, first);
    EXPECT_EQ(second->ReturnTask, first);
    EXPECT_EQ(second->TaskChecksCount, 2);
    EXPECT_EQ(second->TaskText, "second");
}

TEST(QwestDocument, MissingMembersKeepTheConstructorsValues)
{
    const char* text = R"([{"Name":"Defaults","TasksList":[
        {"$type":"Game.GlobalComponent.Qwest.MassacreTask","WeaponItemID":7},
        {"$type":"TrainingBuyItemTask","GameItemId":12,"queueUiTasks":[{"needPanel":"Shop","requaedPanel":"Pause"}]},
        {"$type":"Game.GlobalComponent.Qwest.TrainingInputTask","UIelements":["Move","\u0410ttack"],
         "TestableAxis":[{"AxisName":"Horizontal"}]},
        {"$type":"Game.GlobalComponent.Qwest.ReachPointTask","PointPosition":{"x":1.5,"y":2,"z":-3}}],
      "StartPosition":{"x":10,"y":0,"z":20}}])";

    QwestGraph graph = MustRead(text);

    ASSERT_EQ(graph.List.size(), 1u);
    Qwest& qwest = *graph.List[0];
    EXPECT_TRUE(qwest.QwestTree.empty());
    EXPECT_EQ(qwest.ParentQwest, nullptr);
    EXPECT_EQ(qwest.MMMarkId, 0);
    EXPECT_EQ(qwest.StartPosition, Vector3(10, 0, 20));
    ASSERT_EQ(qwest.TasksList.size(), 4u);
    auto* massacre = dynamic_cast<MassacreTask*>(qwest.TasksList[0]);
    ASSERT_NE(massacre, nullptr);
    EXPECT_EQ(massacre->WeaponItemID, 7);
    // The text sets WeaponItemID in the same task but not this member, so defaults hold field by
    // field and not only for a wholly empty task.
    EXPECT_EQ(massacre->RequiredVictimsCount, 50);
    auto* shopTraining = dynamic_cast<TrainingBuyItemTask*>(qwest.TasksList[1]);
    ASSERT_NE(shopTraining, nullptr) << "the shop training kind is named without a namespace";
    EXPECT_EQ(shopTraining->GameItemId, 12);
    ASSERT_EQ(shopTraining->queueUiTasks.size(), 1u);
    EXPECT_EQ(shopTraining->queueUiTasks[0].needPanel, Panel::Shop);
    EXPECT_EQ(shopTraining->queueUiTasks[0].requaedPanel, Panel::Pause);
    auto* inputTraining = dynamic_cast<TrainingInputTask*>(qwest.TasksList[2]);
    ASSERT_NE(inputTraining, nullptr);
    EXPECT_EQ(inputTraining->UIelements, (std::vector<StateUI>{StateUI::Move, StateUI::Attack}));
    ASSERT_EQ(inputTraining->TestableAxis.size(), 1u);
    // HoldTime is absent from the axis entry, which shows that defaults also hold for elements
    // nested in a task's own lists.
    EXPECT_EQ(inputTraining->TestableAxis[0].HoldTime, 2.0f);
    auto* reach = dynamic_cast<ReachPointTask*>(qwest.TasksList[3]);
    ASSERT_NE(reach, nullptr);
    EXPECT_EQ(reach->PointPosition, Vector3(1.5f, 2, -3));
}

TEST(QwestDocument, TheLatinSpellingOfTheCyrillicStateIsRefused)
{
    std::string error;
    // Here "Attack" starts with the Latin letter. It looks the same as the accepted spelling but
    // is a different string, and one unknown state name refuses the whole text.
    EXPECT_FALSE(QwestDocument::Read(
        R"([{"Name":"A","TasksList":[{"$type":"Game.GlobalComponent.Qwest.TrainingInputTask","UIelements":["Attack"]}]}])",
        error));
    EXPECT_NE(error.find("Attack"), std::string::npos) << error;
}

// One faulty list for Load, with the names of the quests that must survive and a piece of the
// logged reason.
struct BadListCase
{
    const char* name;
    const char* text; // null: no file at all
    std::vector<std::string> kept;
    const char* reason; // a piece of the one error
};

// A text that cannot be resolved as a whole, such as one with an unknown type or a dangling $ref,
// keeps nothing. A fault inside one entry costs only that entry: in NullTask, A goes although its
// first task is good, and B stays. Each case holds a single fault because the test demands exactly
// one error. A task written as {} has no $type and still counts as a task.
const BadListCase BadListCases[] = {
    {"MissingAsset", nullptr, {}, "cannot be read"},
    {"EmptyText", "", {}, "refused"},
    {"Truncated", "{", {}, "refused"},
    {"UnknownType",
     R"([{"Name":"A","TasksList":[{"$type":"Game.GlobalComponent.Qwest.FlyTask"}]}])",
     {},
     "FlyTask"},
    {"QuestWhereATaskStands",
     R"([{"Name":"A","TasksList":[{"$type":"Game.GlobalComponent.Qwest.Qwest"}]}])",
     {},
     "refused"},
    {"DanglingReference", R"([{"Name":"A","TasksList":[{"$ref":"9"}]}])", {}, "$ref '9'"},
    {"NullQuest", R"([null,{"Name":"B","TasksList":[{}]}])", {"B"}, "a null quest"},
    {"NullTask",
     R"([{"Name":"A","TasksList":[{},null]},{"Name":"B","TasksList":[{}]}])",
     {"B"},
     "'A' is dropped: a null task"},
    {"RepeatedName",
     R"([{"Name":"A","TasksList":[{}]},{"Name":"A","TasksList":[{}]}])",
     {"A"},
     "a repeated Name"},
    {"EmptyName", R"([{"Name":"","TasksList":[{}]},{"Name":"B","TasksList":[{}]}])", {"B"}, "an empty Name"},
    {"EmptyTaskList",
     R"([{"Name":"A","TasksList":[]},{"Name":"B","TasksList":[{}]}])",
     {"B"},
     "'A' is dropped: an empty TasksList"},
    {"NoTaskList", R"([{"Name":"A"},{"Name":"B","TasksList":[{}]}])", {"B"}, "an empty TasksList"},
};

class QwestDocumentBadList : public testing::TestWithParam<BadListCase>
{
};

TEST_P(QwestDocumentBadList, LogsOneErrorNamingTheAssetAndKeepsTheRest)
{
    // Declared outside the branch so that the file object is still alive when Load runs; it stays
    // null for the case without a file.
    std::unique_ptr<QwestListFile> file;
    std::string path = "data/NoSuchQuestList.json";
    if (GetParam().text)
    {
        file = std::make_unique<QwestListFile>("bad-list", GetParam().text);
        path = file->AssetPath();
    }
    LogCapture log;

    QwestGraph graph = QwestDocument::Load(path);

    EXPECT_EQ(Names(graph), GetParam().kept);
    // Fatal, because the failure messages below read the first log entry, which must exist.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << log.Entries()[0].text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason)) << log.Entries()[0].text;
}

// GoogleTest needs these names to be unique and free of spaces and punctuation, so a new case must
// follow that.
INSTANTIATE_TEST_SUITE_P(Lists, QwestDocumentBadList, testing::ValuesIn(BadListCases),
                         [](const auto& info) { return std::string(info.param.name); });
