/*
 * Checks the shipped quest lists as data, without running a scene. Each test loads both language
 * lists through QwestDocument; the dialog and position tests then walk the graph with Reached, so
 * follow-up quests are covered as well as listed ones. DialogsOf pairs each dialog with a
 * description of its place, which makes a failure message point at the quest and task to edit.
 */
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "game/city/CityConfig.h"
#include "game/city/CityGenerator.h"
#include "game/quests/BaseTask.h"
#include "game/quests/LeaveACarAtPointTask.h"
#include "game/quests/QwestDocument.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
const char* const Lists[] = {"data/SerializedQwests.json", "data/SerializedQwests_zh.json"};

// Every quest the list reaches: the listed ones and their follow-ups.
std::vector<const Qwest*> Reached(const QwestGraph& graph)
{
    // The result is in visiting order, not list order, since the newest pending quest is taken
    // first: a listed A with follow-ups B and C gives A, C, B.
    std::vector<const Qwest*> quests;
    std::set<const Qwest*> seen;
    std::vector<const Qwest*> pending(graph.List.begin(), graph.List.end());
    while (!pending.empty())
    {
        const Qwest* qwest = pending.back();
        pending.pop_back();
        // A quest can be both listed and a follow-up; the set lets it through once and also ends
        // the walk if links form a loop.
        if (!qwest || !seen.insert(qwest).second)
            continue;
        quests.push_back(qwest);
        pending.insert(pending.end(), qwest->QwestTree.begin(), qwest->QwestTree.end());
    }
    return quests;
}

// The dialogs of a quest and of every task its chain reaches, with where each stands.
std::vector<std::pair<std::string, std::string>> DialogsOf(const Qwest& qwest)
{
    // Empty dialogs are included too; the caller decides which are long enough to play.
    std::vector<std::pair<std::string, std::string>> dialogs{{qwest.Name + ".StartDialog", qwest.StartDialog},
                                                             {qwest.Name + ".EndDialog", qwest.EndDialog}};
    // Tasks are followed both forwards and backwards, so two neighbours keep pushing each other;
    // without this set the loop would never end.
    std::set<const BaseTask*> seen;
    std::vector<const BaseTask*> pending(qwest.TasksList.begin(), qwest.TasksList.end());
    while (!pending.empty())
    {
        const BaseTask* task = pending.back();
        pending.pop_back();
        if (!task || !seen.insert(task).second)
            continue;
        std::string where = qwest.Name + ": task '" + task->TaskText + "'";
        dialogs.emplace_back(where + ".DialogData", task->DialogData);
        dialogs.emplace_back(where + ".EndDialogData", task->EndDialogData);
        // The cast gives null for tasks of other kinds, which add no third dialog.
        if (const auto* leave = dynamic_cast<const LeaveACarAtPointTask*>(task))
            dialogs.emplace_back(where + ".AtPointDialog", leave->AtPointDialog);
        pending.push_back(task->NextTask);
        pending.push_back(task->PrevTask);
    }
    return dialogs;
}
} // namespace

TEST(QuestContent, BothListsHoldTheSameUniqueQuestsInTheSameOrder)
{
    LogCapture log;
    std::vector<std::vector<std::string>> names;
    for (const char* list : Lists)
    {
        QwestGraph graph = QwestDocument::Load(list);
        // Names are copied as strings, so they can still be compared once this iteration's graph
        // is gone.
        names.emplace_back();
        for (const Qwest* qwest : graph.List)
            names.back().push_back(qwest->Name);
        // The minimum keeps two empty lists from passing as equal.
        EXPECT_GE(names.back().size(), 4u) << list;
        // A set drops repeats, so the names A, A, B would give 2 against 3 and fail.
        EXPECT_EQ(std::set<std::string>(names.back().begin(), names.back().end()).size(), names.back().size())
            << list;
    }
    EXPECT_EQ(names[0], names[1]);
    // The loader logs an error for a refused list and for each dropped quest, so a zero count
    // means every entry was accepted.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].text);
}

// A dialog without lines, or a line without text, never finishes typing and holds the game still.
TEST(QuestContent, EveryDialogParsesAndEachLineHasItsActorAndText)
{
    for (const char* list : Lists)
    {
        QwestGraph graph = QwestDocument::Load(list);
        int played = 0;
        for (const Qwest* qwest : Reached(graph))
            for (const auto& [where, dialog] : DialogsOf(*qwest))
            {
                // This is the limit StartSelectedDialog uses, so dialogs that would not play are
                // not parsed.
                if (dialog.size() <= static_cast<std::size_t>(Qwest::MinCharDialogLength))
                    continue;
                ++played;
                JsonReadResult read = JsonReader::Read(dialog);
                ASSERT_TRUE(read.IsOk()) << list << " " << where;
                const JsonValue* lines = read.value.Find("Replics");
                ASSERT_TRUE(lines && lines->IsArray() && lines->Size() > 0) << list << " " << where;
                for (const JsonValue& line : lines->Items())
                {
                    const JsonValue* actor = line.Find("Actor");
                    const JsonValue* replica = line.Find("Replica");
                    EXPECT_TRUE(actor && actor->IsString() && !actor->GetString().empty())
                        << list << " " << where;
                    EXPECT_TRUE(replica && replica->IsString() && !replica->GetString().empty())
                        << list << " " << where;
                }
            }
        // Without this check a list in which no dialog is long enough would pass with nothing
        // examined.
        EXPECT_GT(played, 0) << list;
    }
}

TEST(QuestContent, EveryStartStandsOnARoadOrASidewalk)
{
    CityLayout city = CityGenerator::Generate(CityConfig::Load("config/City.json"), Vector3::Zero);
    // A position counts when it lies on a road or in the ring of sidewalk around a block; height
    // is ignored.
    auto onStreet = [&](const Vector3& at) {
        for (const RoadSegment& road : city.roads)
            if (city.RoadArea(road).Contains(at.x, at.z))
                return true;
        for (const Block& block : city.blocks)
            if (block.area.Inset(-city.sidewalkWidth).Contains(at.x, at.z) &&
                !block.area.Inset(0.01f).Contains(at.x, at.z))
                return true;
        return false;
    };
    for (const char* list : Lists)
    {
        QwestGraph graph = QwestDocument::Load(list);
        for (const Qwest* qwest : Reached(graph))
            EXPECT_TRUE(onStreet(qwest->StartPosition)) << list << " " << qwest->Name;
    }
}
