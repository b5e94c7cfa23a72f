#pragma once

#include <memory>
#include <string>

class VirtualInput;

// One named virtual axis, owned by whoever writes it (an on-screen stick, a pinch zoom). Creating it
// registers the name with a VirtualInput; when the name is already taken the layer logs it and this
// axis stays unregistered: its writes then reach only this object, never a reader by name. Destroying
// or removing the axis frees the name.
class VirtualAxis
{
public:
    VirtualAxis() = default; // no axis: writes go nowhere, IsRegistered is false
    VirtualAxis(VirtualInput& layer, std::string name);
    VirtualAxis(VirtualAxis&&) noexcept = default;
    VirtualAxis& operator=(VirtualAxis&&) noexcept = default;
    VirtualAxis(const VirtualAxis&) = delete;
    VirtualAxis& operator=(const VirtualAxis&) = delete;

    const std::string& GetName() const;
    bool IsRegistered() const { return cell && cell->registered; }
    float GetValue() const { return cell ? cell->value : 0.0f; }
    void Update(float value);
    void Remove(); // unregisters the name (if this axis held it) and forgets the value

private:
    friend class VirtualInput;

    // Shared with the layer's table, which holds it weakly: an axis that dies unregisters itself
    // without having to reach a layer that may be gone already.
    struct Cell
    {
        std::string name;
        float value = 0.0f;
        bool registered = false;
    };

    std::shared_ptr<Cell> cell;
};
