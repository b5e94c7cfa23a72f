/*
 * Registers the manager as it is created, which is what lets the static lookups find it, and
 * switches the static mark's view on or off.
 */
#include "game/ui/UIMarkManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

static const bool uiMarkManagerType = ComponentTypes::Register<UIMarkManager>("UIMarkManager");

bool UIMarkManager::InstanceExist()
{
    return SingleInstance<UIMarkManager>::Exists();
}

UIMarkManager* UIMarkManager::Instance()
{
    return FindInstance<UIMarkManager>({InstanceKind::Registered, MissingInstance::Null});
}

void UIMarkManager::Reflect(FieldVisitor& visitor)
{
    visitor.Field("m_StaticMark", m_StaticMark);
}

void UIMarkManager::ActivateStaticMark(bool value)
{
    // With no view set, the call does nothing.
    GameObject* view = m_StaticMark.markView.Get();
    if (view && view->IsActiveSelf() != value)
        view->SetActive(value);
}

void UIMarkManager::OnCreate()
{
    RegisterInstance(*this);
}
