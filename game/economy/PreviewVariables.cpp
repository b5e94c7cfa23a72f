/*
 * Hands each preview setting to a field visitor under a fixed name, in declaration order; a member
 * left out here stays unseen by every visitor.
 */
#include "game/economy/PreviewVariables.h"

#include "engine/core/FieldVisitor.h"

void PreviewVariables::Reflect(FieldVisitor& visitor)
{
    visitor.Field("PreviewModel", PreviewModel);
    visitor.Field("CameraPosition", CameraPosition);
    visitor.Field("AdditionalCameraDistance", AdditionalCameraDistance);
    visitor.Field("DummyPosition", DummyPosition);
    visitor.Field("ItemPosition", ItemPosition);
    visitor.Field("PositionOffset", PositionOffset);
    visitor.Field("PreviewAnimation", PreviewAnimation);
}
