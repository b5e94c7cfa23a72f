#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

class GameObject;
class MeshRenderer;

// Fades see-through objects that stand between the camera and the hero to half transparency, and
// back once they have stopped blocking the view for a tenth of a second. Each object fades its own
// renderer's material instance, so objects sharing a material never disturb each other or the shared
// material; the alpha restored is the shared material's, read when the object was first faded.
class TransparencyManager : public Component
{
public:
    static constexpr float fadeoutTimerMax = 0.1f; // s without a block before fading back

    // Found under the camera root, or made there as "TransparencyManager".
    static TransparencyManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    // Called for each frame the object blocks the view; an object with no mesh renderer stays opaque.
    void UpdateObject(GameObject& object);
    float GetAlpha(GameObject& object) const; // 1 without a mesh renderer
    void SetAlpha(GameObject& object, float alpha);
    bool IsFading(const GameObject& object) const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    struct TransObject
    {
        Ref<MeshRenderer> renderer;
        float originalAlpha = 1.0f;
        bool fadeIn = true;
        float fadeoutTimer = 0.0f;
    };
    static void SetRendererAlpha(MeshRenderer& renderer, float alpha);
    void RestoreAll();

    float TransparencyMax = 0.5f;     // alpha of a faded object
    float TransparencyFadeOut = 0.2f; // smoothing times, s
    float TransparencyFadeIn = 0.1f;
    float fadeVelocity = 0.0f;            // shared by every faded object
    OrderedMap<int, TransObject> objects; // by object id
};
