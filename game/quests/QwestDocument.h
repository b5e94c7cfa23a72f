#pragma once

#include "game/quests/QwestGraph.h"

#include <optional>
#include <string>
#include <string_view>

// The quest list's text: the tagged JSON of a list of quests, a bare array or wrapped in
// {"$content":[...],"$type":...}. Task objects name their kind in "$type"; a quest or task met
// again is a {"$ref":"n"} to its first, whole appearance, and reads back as that one object.
// Nothing here recurses per nesting level.
class QwestDocument
{
public:
    // The quests a text holds, its list in document order; none, with the reason in error, for
    // text that is not JSON, is not a list of quests, names a kind outside the table, puts a
    // value where it does not fit or refers to an id it never gave.
    static std::optional<QwestGraph> Read(std::string_view text, std::string& error);
    // The list of the asset below the assets folder, ready to place; none for an empty path. A
    // missing or refused asset
    // logs one error naming it and gives no quests; then a null quest, an empty or repeated Name,
    // an empty TasksList and a null task each drop their quest from the list, with an error.
    static QwestGraph Load(std::string_view path);
};
