#pragma once

#include <memory>

// A backend's copy of a mesh or texture on the graphics card, owned by the asset it copies so that it
// goes when the asset goes. The asset's version tells the backend when the copy is stale.
class GpuResource
{
public:
    virtual ~GpuResource() = default;
};

// The slot an asset keeps its backend copy in. Copying an asset never copies the slot: the copy uploads its
// own.
class GpuSlot
{
public:
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&)
    {
        resource.reset();
        return *this;
    }

    GpuResource* Get() const { return resource.get(); }
    void Set(std::unique_ptr<GpuResource> value) const { resource = std::move(value); }

private:
    mutable std::unique_ptr<GpuResource> resource;
};
