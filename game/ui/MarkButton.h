#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MarkForMiniMap;

// Joins a clickable icon on the map to its mark: a tap on the full map that lands on the icon's
// collider reaches the mark.
class MarkButton : public Component
{
public:
    Ref<MarkForMiniMap> mark;

    void Reflect(FieldVisitor& visitor) override;
    void Init(MarkForMiniMap& m) { mark = &m; }
    void OnMarkClick();
};
