/*
 * Turns the text of a quest list into a graph of linked quests and tasks. Read deserializes the
 * text into records, lets GraphBuilder make one object per record, and fills them all before
 * returning. Load adds the file access and then removes entries that cannot be placed. A fault in
 * the text refuses the whole list, whereas a fault in one listed quest costs just that entry.
 */
#include "game/quests/QwestDocument.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "game/core/TesselSerializier.h"
#include "game/quests/QwestKinds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
// Makes one object per record the first time a link reaches it, and fills the objects from a work
// list afterwards, so a chain of follow-ups however deep never nests a call.
class GraphBuilder final : public QwestLinks
{
public:
    explicit GraphBuilder(QwestGraph& graph) : graph(graph) {}

    Qwest* QwestOf(const SerialValue& value) override
    {
        // The record's address is the key, so the deserialized document must outlive the builder;
        // in Read it does. A null link stays null.
        const SerialRecord* record = value.RecordHandle().get();
        if (!record)
            return nullptr;
        // A quest that is listed and is also another's follow-up arrives here twice with the same
        // record, and both links get the same object.
        auto [found, added] = qwests.try_emplace(record, nullptr);
        if (added)
        {
            // The object is entered in the map before its fields are read, so a child whose
            // ParentQwest points back finds it instead of making a second one.
            found->second = &graph.AddQwest();
            pendingQwests.emplace_back(record, found->second);
        }
        return found->second;
    }

    BaseTask* TaskOf(const SerialValue& value) override
    {
        const SerialRecord* record = value.RecordHandle().get();
        if (!record)
            return nullptr;
        auto [found, added] = tasks.try_emplace(record, nullptr);
        if (added)
        {
            const QwestKinds::TaskKind* kind = QwestKinds::Get().FindTask(*record->type);
            // The reader only lets task kinds stand where a task is declared.
            found->second = &graph.AddTask(kind->make());
            pendingTasks.emplace_back(record, found->second);
        }
        return found->second;
    }

    bool Fill(std::string& error)
    {
        const QwestKinds& kinds = QwestKinds::Get();
        // Reading an object can queue more quests or tasks, so the loop ends only when both lists
        // are empty.
        while (!pendingQwests.empty() || !pendingTasks.empty())
        {
            if (!pendingQwests.empty())
            {
                // The pair is copied out and popped before the read, because the read may push to
                // this same vector and move its storage.
                auto [record, qwest] = pendingQwests.back();
                pendingQwests.pop_back();
                if (!kinds.ReadQwest(*record, *qwest, *this, error))
                    return false;
                continue;
            }
            auto [record, task] = pendingTasks.back();
            pendingTasks.pop_back();
            if (!kinds.FindTask(*record->type)->read(*record, *task, *this, error))
                return false;
        }
        return true;
    }

private:
    QwestGraph& graph;
    std::unordered_map<const SerialRecord*, Qwest*> qwests;
    std::unordered_map<const SerialRecord*, BaseTask*> tasks;
    std::vector<std::pair<const SerialRecord*, Qwest*>> pendingQwests;
    std::vector<std::pair<const SerialRecord*, BaseTask*>> pendingTasks;
};

// Why a quest of the list cannot be placed; empty when it can.
std::string Fault(const Qwest* qwest, const std::unordered_set<std::string>& namesBefore)
{
    // The null test comes first, since every later one dereferences the quest.
    if (!qwest)
        return "a null quest";
    if (qwest->Name.empty())
        return "a quest with an empty Name";
    // Only accepted names are in the set: if a first \"A\" is dropped for an empty TasksList, a
    // later sound \"A\" is still taken.
    if (namesBefore.contains(qwest->Name))
        return "a repeated Name";
    if (qwest->TasksList.empty())
        return "an empty TasksList";
    if (std::find(qwest->TasksList.begin(), qwest->TasksList.end(), nullptr) != qwest->TasksList.end())
        return "a null task in its TasksList";
    return {};
}
} // namespace

std::optional<QwestGraph> QwestDocument::Read(std::string_view text, std::string& error)
{
    const QwestKinds& kinds = QwestKinds::Get();
    SerialValue document;
    try
    {
        document = TesselSerializier::JSONDeserialize(text, kinds.ListType());
    }
    catch (const TesselSerializier::Error& refused)
    {
        // The deserializer reports refusal by throwing; callers of Read get it as an empty result
        // and a reason instead.
        error = refused.what();
        return std::nullopt;
    }
    // A null document raises no exception, so it is turned away here, before its items are read.
    if (document.IsNull())
    {
        error = "the document is null, not a list of quests";
        return std::nullopt;
    }
    QwestGraph graph;
    GraphBuilder builder(graph);
    // Null entries keep their place in the list, so the index Load prints matches the document.
    // The quests are still blank at this point; Fill reads their fields.
    for (const SerialValue& item : document.Items())
        graph.List.push_back(builder.QwestOf(item));
    if (!builder.Fill(error))
        return std::nullopt;
    return graph;
}

QwestGraph QwestDocument::Load(std::string_view path)
{
    if (path.empty()) // a scene that plays no quests, such as a demo, names no list
        return {};
    std::optional<std::string> text = AssetFiles::ReadText(path);
    if (!text)
    {
        Log::Error("Quest list '", path, "' cannot be read; the city has no quests");
        return {};
    }
    std::string error;
    std::optional<QwestGraph> read = Read(*text, error);
    if (!read)
    {
        Log::Error("Quest list '", path, "' is refused (", error, "); the city has no quests");
        return {};
    }
    // Only the list is narrowed. A dropped quest is no longer listed, but links to it from other
    // quests are left as they were.
    std::vector<Qwest*> accepted;
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < read->List.size(); ++i)
    {
        Qwest* qwest = read->List[i];
        std::string fault = Fault(qwest, names);
        if (!fault.empty())
        {
            // The index counts from 0, and the name is added only when there is a quest to ask.
            Log::Error("Quest list '", path, "': entry ", i,
                       (qwest ? " '" + qwest->Name + "'" : std::string()), " is dropped: ", fault);
            continue;
        }
        names.insert(qwest->Name);
        accepted.push_back(qwest);
    }
    read->List = std::move(accepted);
    // The graph sits inside the optional, so it has to be moved out explicitly; a plain return
    // would not do that.
    return std::move(*read);
}
