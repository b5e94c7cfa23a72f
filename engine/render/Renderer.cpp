/*
 * Keeps the material slots and registration that every drawable component shares. Enabling first
 * turns a document's shader and colour into a shared material, then puts the renderer on the
 * render system's list; disabling takes it off. For each slot, drawing picks the instance, then
 * the shared material, then the default, so the two slot vectors may differ in length or hold
 * nulls.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/RenderSystem.h"

Renderer::~Renderer() = default;

// Built on first use and shared: a change made through this reference shows on each renderer that
// falls back to it.
Material& Renderer::DefaultMaterial()
{
    static Material material("Diffuse");
    return material;
}

bool Renderer::IsVisible() const
{
    const RenderSystem* system = FindService<RenderSystem>();
    // Frame 0 stands for never drawn, so a fresh renderer does not count as visible if the
    // system's frame is also 0.
    return system && visibleFrame != 0 && visibleFrame == system->GetRenderedFrame();
}

Bounds Renderer::GetBounds() const
{
    return Bounds(GetTransform().GetPosition(), Vector3::Zero);
}

void Renderer::SetSharedMaterial(Material* material)
{
    if (sharedMaterials.empty())
        sharedMaterials.push_back(material);
    else
        sharedMaterials.front() = material;
    if (!instances.empty())
        instances.front().reset(); // a new shared material replaces the old copy
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials)
{
    sharedMaterials = std::move(materials);
    // The instances were copies of the old materials; the next GetMaterials() call copies the new
    // ones.
    instances.clear();
}

Material* Renderer::GetMaterial()
{
    // GetMaterials() gives at least one slot, so front() is valid even with no shared material.
    return GetMaterials().front();
}

std::vector<Material*> Renderer::GetMaterials()
{
    const std::size_t slots = std::max<std::size_t>(1, sharedMaterials.size());
    // Grows but never shrinks, and each instance has its own allocation, so pointers handed out
    // earlier survive the resize.
    instances.resize(std::max(instances.size(), slots));
    std::vector<Material*> result;
    for (std::size_t slot = 0; slot < slots; ++slot)
    {
        if (!instances[slot])
        {
            Material* shared = slot < sharedMaterials.size() ? sharedMaterials[slot] : nullptr;
            instances[slot] = std::make_unique<Material>(shared ? *shared : DefaultMaterial());
            instances[slot]->SetName((shared ? shared->GetName() : std::string("Default-Material")) +
                                     " (Instance)");
        }
        result.push_back(instances[slot].get());
    }
    return result;
}

const Material& Renderer::GetDrawnMaterial(std::size_t slot) const
{
    if (slot < instances.size() && instances[slot])
        return *instances[slot];
    if (slot < sharedMaterials.size() && sharedMaterials[slot])
        return *sharedMaterials[slot];
    return DefaultMaterial();
}

void Renderer::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("shader", documentShader);
    visitor.Field("color", documentColor);
    visitor.Field("castShadows", castShadows);
    visitor.Field("receiveShadows", receiveShadows);
}

void Renderer::ApplyDocumentMaterial()
{
    // A material set from code before enabling wins over the document's; enabling again finds the
    // list filled and leaves it alone.
    if (!documentShader.empty() && sharedMaterials.empty())
        SetSharedMaterial(&MaterialCache::Get(documentShader, documentColor));
}

void Renderer::OnEnable()
{
    ApplyDocumentMaterial();
    GetService<RenderSystem>().AddRenderer(*this);
}

void Renderer::OnDisable()
{
    if (RenderSystem* system = FindService<RenderSystem>())
        system->RemoveRenderer(*this);
}
