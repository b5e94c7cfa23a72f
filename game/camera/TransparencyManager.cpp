#include "game/camera/TransparencyManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraInstance.h"

// Back at its alpha: the smoothing creeps toward the last step below it and may never land on it
// exactly, which would leave the object blended (and in the fader) for good. The rest is invisible.
constexpr float ArrivedAlpha = 1e-4f;

static const bool transparencyManagerType =
    ComponentTypes::Register<TransparencyManager>("TransparencyManager");

TransparencyManager& TransparencyManager::Instance()
{
    return CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
}

void TransparencyManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("TransparencyMax", TransparencyMax);
    visitor.Field("TransparencyFadeOut", TransparencyFadeOut);
    visitor.Field("TransparencyFadeIn", TransparencyFadeIn);
}

void TransparencyManager::UpdateObject(GameObject& object)
{
    if (TransObject* known = objects.Find(object.GetInstanceId()))
    {
        known->fadeIn = true;
        known->fadeoutTimer = 0.0f;
        return;
    }
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    const Material* shared = renderer ? renderer->GetSharedMaterial() : nullptr;
    if (!shared)
        return; // counts as opaque: nothing to fade
    objects.Set(object.GetInstanceId(), TransObject{renderer, shared->GetColor().a, true, 0.0f});
}

float TransparencyManager::GetAlpha(GameObject& object) const
{
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->GetSharedMaterial())
        return 1.0f;
    return renderer->GetDrawnMaterial().GetColor().a;
}

void TransparencyManager::SetAlpha(GameObject& object, float alpha)
{
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (renderer && renderer->GetSharedMaterial())
        SetRendererAlpha(*renderer, alpha);
}

bool TransparencyManager::IsFading(const GameObject& object) const
{
    return objects.Contains(object.GetInstanceId());
}

void TransparencyManager::SetRendererAlpha(MeshRenderer& renderer, float alpha)
{
    Material& own = *renderer.GetMaterial(); // this renderer's instance, never the shared material
    Color color = own.GetColor();
    color.a = alpha;
    own.SetColor(color);
}

void TransparencyManager::OnUpdate()
{
    const float dt = Time::DeltaTime();
    for (auto& [id, faded] : objects)
    {
        MeshRenderer* renderer = faded.renderer.Get();
        if (!renderer)
        {
            objects.Erase(int(id)); // destroyed while faded; the rest wait for the next frame
            return;
        }
        faded.fadeoutTimer += dt;
        if (faded.fadeoutTimer > fadeoutTimerMax)
            faded.fadeIn = false;
        const float alpha = renderer->GetDrawnMaterial().GetColor().a;
        const float goal = faded.fadeIn ? TransparencyMax : faded.originalAlpha;
        const float next =
            Mathf::SmoothDamp(alpha, goal, fadeVelocity,
                              faded.fadeIn ? TransparencyFadeIn : TransparencyFadeOut, Mathf::Infinity, dt);
        if (!faded.fadeIn && !(Mathf::Abs(next - faded.originalAlpha) > ArrivedAlpha))
        {
            SetRendererAlpha(*renderer, faded.originalAlpha);
            objects.Erase(int(id)); // the map changed under the walk: the rest wait for the next frame
            return;
        }
        SetRendererAlpha(*renderer, next);
    }
}

void TransparencyManager::RestoreAll()
{
    for (auto& [id, faded] : objects)
        if (MeshRenderer* renderer = faded.renderer.Get())
            SetRendererAlpha(*renderer, faded.originalAlpha);
    objects.Clear();
}

void TransparencyManager::OnDestroy()
{
    RestoreAll();
}

void TransparencyManager::OnApplicationQuit()
{
    RestoreAll();
}
