#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

class MiniMap;

// A world object's mark on the maps: a flat icon on the map layer at the object's x and z, above the
// plane by SortLayer. On the small map an object beyond the view shows an edge arrow on a circle
// round the centre instead. Hiding makes icon and arrow transparent and stops them following; the
// objects stay.
class MarkForMiniMap : public Component
{
public:
    static constexpr int MMLayer = 21;
    static constexpr float MarkVisibleOffset = 13.0f;    // m inside the small map's edge
    static constexpr float ScaleCounterReduction = 8.0f; // the full map's icons grow by its size over this

    std::string IconImage;  // sprite path
    std::string ArrowImage; // sprite path; without one the mark never shows an arrow
    bool RotateArrow = true;
    bool FullMapArrow = true;
    float NotFullMapVisibleRange = 0.0f; // m the arrow reaches when FullMapArrow is off
    Color color = Color::White;
    float IconScale = 20.0f;
    float ArrowScale = 90.0f;
    float SortLayer = 0.0f; // m above the map space; higher icons cover lower ones

    void Reflect(FieldVisitor& visitor) override;

    void Init();
    void ShowIcon();
    void HideIcon();
    bool IsDrawing() const { return drawing; }
    // Lays the icon flat, showing a heading (the rotation's y angle).
    void RotateIcon(const Vector3& eulerRotation);
    void DrawArrow(const Vector3& position, bool draw);
    void ScaleControll();
    void CheckVisibility();
    virtual void MarckOnClick() {}

    GameObject* GetIcon() const { return drawedIcon.Get(); }
    GameObject* GetArrow() const { return drawedArrow.Get(); }
    SpriteRenderer* GetIconSprite() const { return drawedIconSprite.Get(); }
    float GetVisibleRange() const { return visibleRange; }
    float GetIconY() const { return iconY; }

protected:
    virtual void DrawIcon();
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine ArrowRoutine();
    void Tint(SpriteRenderer* renderer, float alpha) const;
    Vector3 OnMap(const Vector3& position) const { return Vector3(position.x, iconY, position.z); }

    Ref<GameObject> drawedIcon;
    Ref<GameObject> drawedArrow;
    Ref<SpriteRenderer> drawedIconSprite;
    Ref<SpriteRenderer> drawedArrowSprite;
    bool drawing = false;
    float iconY = 0.0f;
    Ref<GameObject> target;
    Ref<GameObject> parent;
    float visibleRange = 0.0f;
    Ref<MiniMap> miniMap;
    RoutineHandle arrowRoutine;
};
