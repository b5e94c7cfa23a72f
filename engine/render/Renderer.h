#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RenderCollector;

// The base of everything that puts geometry in the frame (meshes, lines, trails, particles, sprites).
// It draws while enabled on an active object. Materials come two ways: shared ones, which every user
// sees change, and per-renderer instances made on first access to GetMaterial(), so one renderer can
// fade or recolour alone. The renderer owns its instances; it never owns shared materials.
class Renderer : public Component
{
public:
    ~Renderer() override;

    // Drawn by at least one camera in the last rendered frame (culling included).
    bool IsVisible() const;
    // World-space box around what this renderer draws; a zero box at the object when it draws nothing.
    virtual Bounds GetBounds() const;

    Material* GetSharedMaterial() const
    {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    void SetSharedMaterial(Material* material);
    const std::vector<Material*>& GetSharedMaterials() const { return sharedMaterials; }
    void SetSharedMaterials(std::vector<Material*> materials);
    // This renderer's own copy of its first material, made on first access from the shared one (or the
    // default material) and used from then on instead of it.
    Material* GetMaterial();
    std::vector<Material*> GetMaterials(); // instances of every slot
    bool HasMaterialInstance() const { return !instances.empty(); }
    // The material a slot draws with: its instance when one was made, else the shared one, else the default.
    const Material& GetDrawnMaterial(std::size_t slot = 0) const;

    bool GetCastShadows() const { return castShadows; }
    void SetCastShadows(bool value) { castShadows = value; }
    bool GetReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }

    // Adds what this renderer draws this frame; the render system calls it on enabled renderers only.
    virtual void Collect(RenderCollector& collector) = 0;
    void MarkVisible(std::uint64_t frame) { visibleFrame = frame; }

    void Reflect(FieldVisitor& visitor) override;

    // The white "Diffuse" material renderers without one draw with.
    static Material& DefaultMaterial();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    void ApplyDocumentMaterial();

    // A document's material: a shader name and a main colour, shared by every renderer naming the same pair.
    std::string documentShader;
    Color documentColor = Color::White;
    std::vector<Material*> sharedMaterials;
    std::vector<std::unique_ptr<Material>> instances; // per slot, once made
    std::uint64_t visibleFrame = 0;
    int registryIndex = -1; // position in the render system's list, -1 when not drawn
    bool castShadows = true;
    bool receiveShadows = true;
};
