/*
 * Turns a faction's numeric standing into one of three relations and back, and exposes both fields
 * to the visitor.
 */
#include "game/character/PlayerRelations.h"

void PlayerRelations::Reflect(FieldVisitor& visitor)
{
    visitor.Field("NpcFaction", NpcFaction);
    visitor.Field("RelationValue", RelationValue);
}

Relations PlayerRelations::CurrentRelations() const
{
    if (RelationValue <= HostileRelationsTreshold)
        return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold)
        return Relations::Friendly;
    return Relations::Neutral;
}

void PlayerRelations::SetCurrentRelations(Relations relations)
{
    switch (relations)
    {
    case Relations::Hostile:
        // The comparisons above include the thresholds, so this value reads back as hostile.
        RelationValue = HostileRelationsTreshold;
        break;
    case Relations::Friendly:
        RelationValue = FriendlyRelationsTreshold;
        break;
    default:
        // Zero lies between the thresholds and reads back as neutral.
        RelationValue = 0.0f;
        break;
    }
}
