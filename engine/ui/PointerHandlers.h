#pragma once

struct PointerEventData;

// What a UI component implements to hear a pointer. The event system finds the handler by walking
// up from the element hit, first object with that handler wins; every enabled component of that
// object that implements it is called, in attach order.
//
//   class Joystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler
class PointerDownHandler
{
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler
{
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Released over the object that took the press (a press that leaves its element does not click).
class PointerClickHandler
{
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;

protected:
    ~PointerClickHandler() = default;
};

class PointerEnterHandler
{
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler
{
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;

protected:
    ~PointerExitHandler() = default;
};

class BeginDragHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler
{
public:
    virtual void OnDrag(PointerEventData& data) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler
{
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;

protected:
    ~EndDragHandler() = default;
};
