#pragma once

// A pooled component that wants to hear when its copy is handed out and given back: the pool calls
// Init after the copy is activated and placed, and DeInit after it is deactivated on return. Pooled
// objects are reused, never rebuilt, so whatever OnCreate would set up per life belongs in Init.
class IInitable
{
public:
    virtual ~IInitable() = default;

    virtual void Init() = 0;
    virtual void DeInit() = 0;
};
