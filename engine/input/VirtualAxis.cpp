#include "engine/input/VirtualAxis.h"

#include "engine/input/VirtualInput.h"

VirtualAxis::VirtualAxis(VirtualInput& layer, std::string name) : cell(std::make_shared<Cell>())
{
    cell->name = std::move(name);
    layer.RegisterAxis(cell);
}

const std::string& VirtualAxis::GetName() const
{
    static const std::string none;
    return cell ? cell->name : none;
}

void VirtualAxis::Update(float value)
{
    if (cell)
        cell->value = value;
}

void VirtualAxis::Remove()
{
    // Dropping the cell is the unregistration: the layer holds it weakly and sees it expire.
    cell.reset();
}
