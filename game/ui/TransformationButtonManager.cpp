/*
 * Finds the transformation control and swaps its icon. Instance tries the ordinary lookup first
 * and then a wider search that takes in hidden objects, so callers can set the sprite before the
 * control is first shown.
 */
#include "game/ui/TransformationButtonManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIImage.h"

static const bool transformationButtonManagerType =
    ComponentTypes::Register<TransformationButtonManager>("TransformationButtonManager");

TransformationButtonManager* TransformationButtonManager::Instance()
{
    if (TransformationButtonManager* shown =
            FindInstance<TransformationButtonManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        return shown;
    // The control stays hidden until a robot model is played, and the model asks for it before that.
    Runtime* runtime = Runtime::TryCurrent();
    // Null also when no runtime exists, so callers have to check the result.
    return runtime ? runtime->FindObjectOfType<TransformationButtonManager>(true) : nullptr;
}

void TransformationButtonManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ButtonImage", ButtonImage);
}

void TransformationButtonManager::ChangeSprite(const Sprite* sprite)
{
    // With no image assigned the call does nothing.
    if (UIImage* image = ButtonImage.Get())
        image->SetSprite(sprite);
}
