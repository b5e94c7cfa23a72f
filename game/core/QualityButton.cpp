/*
 * Shows whether one quality level is the stored one and stores its own when pressed; the press
 * comes back through updateQuality, so the other listening buttons redraw along with the pressed
 * one.
 */
#include "game/core/QualityButton.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "game/core/QualityManager.h"

static const bool qualityButtonType = ComponentTypes::Register<QualityButton>("QualityButton");

void QualityButton::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ApplyNow", applyNow);
    visitor.Field("QualityLvl", qualityLvl);
    visitor.Field("OnStateObject", onStateObject);
    visitor.Field("OffStateObject", offStateObject);
}

void QualityButton::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("Press", &QualityButton::Press);
}

void QualityButton::OnCreate()
{
    QualityManager::updateQuality.Add(*this, [this] { Refresh(); });
}

// Catches up on enabling, without waiting for the next level change.
void QualityButton::OnEnable()
{
    Refresh();
}

void QualityButton::Press()
{
    QualityManager::ChangeQuality(qualityLvl, applyNow);
}

void QualityButton::Refresh()
{
    // A stored level that is none of 7, 8 or 9 counts as Low, so the Low button lights up for it.
    bool selected = qualityLvl == QualityManager::QualityLvl();
    if (GameObject* on = onStateObject.Get())
        on->SetActive(selected);
    if (GameObject* off = offStateObject.Get())
        off->SetActive(!selected);
}
