/*
 * Fills the table that ties the quest and task types to their fields, factories and readers. The
 * constructor enters everything once, on the first call of Get; after that the table is only read,
 * through FindTask and ReadQwest. QwestLinkTypes has to enter the quest and the task base first,
 * since their fields name each other, and the constructor ensures this by calling its Get at the
 * start.
 */
#include "game/quests/QwestKinds.h"

#include "game/quests/BaseTask.h"
#include "game/quests/BossTask.h"
#include "game/quests/BuyGameItemTask.h"
#include "game/quests/CollectItemsTask.h"
#include "game/quests/ComboTask.h"
#include "game/quests/CounterTask.h"
#include "game/quests/DriveToPointTask.h"
#include "game/quests/LeaveACarAtPointTask.h"
#include "game/quests/MassacreTask.h"
#include "game/quests/Qwest.h"
#include "game/quests/ReachPointTask.h"
#include "game/quests/StealAVehicleTask.h"
#include "game/quests/TrainingBuyItemTask.h"
#include "game/quests/TrainingInputTask.h"

namespace
{
constexpr const char* Namespace = "Game.GlobalComponent.Qwest.";

// A record of the kind with every field null: a member the document leaves out then keeps the
// value the object's constructor gives it.
std::function<SerialValue()> EmptyRecord(const SerialType* const* type, std::size_t fieldCount)
{
    // Captures the address of the type pointer and follows it only when called, because a task
    // kind's type is not known until RegisterRecord returns. The pointer's holder must therefore
    // outlive this function and keep its address.
    return [type, fieldCount] {
        auto record = std::make_shared<SerialRecord>();
        record->type = *type;
        // One null per field, so that the binding can pair values with its readers by index.
        record->fields.resize(fieldCount);
        return SerialValue::Record(std::move(record));
    };
}

// Entered before the first frame, so a general read anywhere knows the quest kinds.
const bool kindsEntered = (QwestKinds::Get(), true);
} // namespace

const QwestKinds& QwestKinds::Get()
{
    static const QwestKinds kinds;
    return kinds;
}

QwestKinds::QwestKinds()
{
    const QwestLinkTypes& links = QwestLinkTypes::Get();
    SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
    Qwest::ListFields(qwest);
    registry.DefineFields(*links.qwest, qwest.Fields(), EmptyRecord(&links.qwest, qwest.Fields().size()));
    Enter<BaseTask>("");
    Enter<ReachPointTask>("ReachPointTask");
    Enter<DriveToPointTask>("DriveToPointTask");
    Enter<LeaveACarAtPointTask>("LeaveACarAtPointTask");
    Enter<StealAVehicleTask>("StealAVehicleTask");
    Enter<CounterTask>("CounterTask");
    Enter<BossTask>("BossTask");
    Enter<MassacreTask>("MassacreTask");
    Enter<ComboTask>("ComboTask");
    Enter<CollectItemsTask>("CollectItemsTask");
    Enter<BuyGameItemTask>("BuyGameItemTask");
    Enter<TrainingInputTask>("TrainingInputTask");
    Enter<TrainingBuyItemTask>("TrainingBuyItemTask");
}

// The base is entered by QwestLinkTypes and gets its fields here (an empty name); the kinds are
// "Game.GlobalComponent.Qwest." and the class name, but the shop training kind has no namespace.
template <typename T> void QwestKinds::Enter(const std::string& name)
{
    // Shared because the read function below keeps using the binding after this call has returned.
    auto binding = std::make_shared<QwestRecordBinding<T>>();
    T::ListFields(*binding);
    SerialTypeRegistry& registry = SerialTypeRegistry::Instance();
    const QwestLinkTypes& links = QwestLinkTypes::Get();
    TaskKind kind;
    // A heap cell of its own keeps its address when the holder moves into typeHolders and when
    // that vector grows.
    auto type = std::make_unique<const SerialType*>();
    if (name.empty())
    {
        *type = links.task;
        registry.DefineFields(*links.task, binding->Fields(),
                              EmptyRecord(type.get(), binding->Fields().size()));
    }
    else
    {
        std::string fullName = name == "TrainingBuyItemTask" ? name : Namespace + name;
        *type = &registry.RegisterRecord(fullName, SerialTypeRegistry::GameLibrary, true, binding->Fields(),
                                         EmptyRecord(type.get(), binding->Fields().size()), links.task);
    }
    kind.type = *type;
    kind.make = [] { return std::make_unique<T>(); };
    kind.read = [binding](const SerialRecord& record, BaseTask& task, QwestLinks& reader,
                          std::string& error) {
        // The cast is unchecked, so the task must come from the make of the same kind.
        return binding->Read(record, static_cast<T&>(task), reader, error);
    };
    tasks.push_back(std::move(kind));
    typeHolders.push_back(std::move(type));
}

const QwestKinds::TaskKind* QwestKinds::FindTask(const SerialType& type) const
{
    // Matches by address, not by name. The task base is in the table too and is found; the quest
    // type gives null.
    for (const TaskKind& kind : tasks)
        if (kind.type == &type)
            return &kind;
    return nullptr;
}

bool QwestKinds::ReadQwest(const SerialRecord& record, Qwest& target, QwestLinks& links,
                           std::string& error) const
{
    // Reading stops at the first field that does not fit, so on false the target may already hold
    // the fields before it.
    return qwest.Read(record, target, links, error);
}
