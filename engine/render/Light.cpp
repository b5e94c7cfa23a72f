/*
 * Registers the Light component by name, lists its fields for a visitor, and keeps RenderSystem's
 * set of lights in step with the enabled state: OnEnable adds the light and OnDisable removes it.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

static const bool lightType = ComponentTypes::Register<Light>("Light");

void Light::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("lightType", type); // "type" names the component class in documents
    visitor.Field("color", color);
    visitor.Field("intensity", intensity);
    visitor.Field("range", range);
    visitor.Field("spotAngle", spotAngle);
    visitor.Field("shadows", shadows);
}

void Light::OnEnable()
{
    GetService<RenderSystem>().AddLight(*this);
}

void Light::OnDisable()
{
    // Disabling copes with there being no RenderSystem to find; there is then no list to leave.
    if (RenderSystem* system = FindService<RenderSystem>())
        system->RemoveLight(*this);
}
