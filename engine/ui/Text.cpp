/*
 * Turns a label's stored text and settings into one text command on the draw list, or none when
 * there is nothing to show.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

static const bool textType = ComponentTypes::Register<Text>("Text");

void Text::Reflect(FieldVisitor& visitor)
{
    Graphic::Reflect(visitor);
    visitor.Field("text", text);
    visitor.Field("fontSize", fontSize);
    visitor.Field("alignment", alignment);
    visitor.Field("wrap", wrap);
}

void Text::Emit(UIDrawList& list, const UIDrawContext& context)
{
    RectTransform& rect = GetRectTransform();
    if (text.empty() || fontSize <= 0 || rect.IsCollapsed())
        return;
    Rect screen = rect.GetScreenRect();
    // The anchors run row by row, three to a row: MiddleRight is 5, so column 2 and row 1, giving
    // alignX 1 and alignY 0.5.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    UIDrawCommand command;
    command.text = text;
    command.fontSize = static_cast<float>(fontSize) * GetTransform().GetLossyScale().y;
    command.color = DrawnColor(context);
    // Flipping to a top-left origin starts from the top edge: with a screen height of 1080 and
    // YMax 150, y becomes 930.
    command.box = {screen.x, context.screenHeight - screen.YMax(), screen.width, screen.height};
    command.alignX = static_cast<float>(column) * 0.5f;
    command.alignY = static_cast<float>(row) * 0.5f;
    command.wrap = wrap;
    command.clip = context.clip;
    list.AddText(std::move(command));
}
