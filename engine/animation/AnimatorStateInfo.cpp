/*
 * Matches a state by hashing the asked name or tag; an invalid info matches nothing, whatever its
 * hashes hold.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/AnimatorHash.h"

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    if (!valid)
        return false;
    int hash = AnimatorHash::FromName(name);
    return hash == nameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const
{
    return valid && AnimatorHash::FromName(tag) == tagHash;
}
