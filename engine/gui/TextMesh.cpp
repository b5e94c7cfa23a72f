#include "engine/gui/TextMesh.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

static const bool textMeshType = ComponentTypes::Register<TextMesh>("TextMesh");

namespace
{
// Text smaller than this cannot be read; it is left out rather than drawn as a smudge.
constexpr float SmallestFontPixels = 4.0f;
} // namespace

bool TextMesh::GetScreenRect(Rect& rect, float& fontSize) const
{
    const Camera* camera = Camera::GetMain();
    if (!camera || text.empty())
        return false;
    const Vector3 screen = camera->WorldToScreenPoint(GetTransform().GetPosition());
    if (screen.z <= camera->GetNearClipPlane())
        return false;
    const float pixelsPerMetre =
        camera->IsOrthographic()
            ? camera->GetPixelRect().height / (2.0f * camera->GetOrthographicSize())
            : camera->GetPixelRect().height / (2.0f * screen.z * Mathf::Tan(camera->GetFieldOfView() * 0.5f * Mathf::Deg2Rad));
    fontSize = characterSize * pixelsPerMetre;
    if (fontSize < SmallestFontPixels)
        return false;
    // Screen points count from the bottom left; the GUI from the top left. The box is wide enough for
    // any line the label centres in it.
    const float top = static_cast<float>(camera->GetTargetHeight()) - screen.y;
    const float width = fontSize * static_cast<float>(text.size());
    rect = Rect(screen.x - width * 0.5f, top - fontSize * 0.5f, width, fontSize);
    return true;
}

void TextMesh::OnGUI()
{
    Rect rect;
    float fontSize = 0.0f;
    if (!GetScreenRect(rect, fontSize))
        return;
    GUIStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.alignX = 0.5f;
    style.alignY = 0.5f;
    GUI::Label(rect, text, style);
}

void TextMesh::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("text", text);
    visitor.Field("color", color);
    visitor.Field("characterSize", characterSize);
}
