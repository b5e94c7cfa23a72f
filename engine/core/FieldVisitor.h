#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Walks the fields a component (or a record inside one) lists in Reflect. The scene and template
// loader, the debug inspector and object copies each implement it; a component lists its fields once:
//
//   void Blinker::Reflect(FieldVisitor& visitor)
//   {
//       Component::Reflect(visitor);
//       visitor.Field("target", target);     // Ref<Renderer>
//       visitor.Field("interval", interval); // float
//       visitor.Field("mode", mode);         // an enum, visited as its int
//       visitor.Field("points", points);     // std::vector<Vector3>
//       visitor.Field("lanes", lanes);       // std::vector<Lane>, Lane having its own Reflect
//   }
//
// A visitor may read the value, write it, or both; the enum, list and record forms below adapt to
// the few virtual calls an implementation provides.
class FieldVisitor
{
public:
    // A Ref of any target class, erased: Accepts says whether an object may be stored in it.
    class RefField
    {
    public:
        virtual ~RefField() = default;
        virtual Object* Get() const = 0;
        virtual bool Accepts(Object* object) const = 0;
        virtual void Set(Object* object) = 0; // ignored unless Accepts
        virtual const std::type_info& TargetType() const = 0;
    };

    // A std::vector of any visitable element, erased.
    class ListField
    {
    public:
        virtual ~ListField() = default;
        virtual std::size_t Size() const = 0;
        virtual void Resize(std::size_t size) = 0;
        // Visits element index as a field named by its index ("0", "1"...).
        virtual void VisitElement(FieldVisitor& visitor, std::size_t index) = 0;
    };

    // A nested record with its own Reflect, erased.
    class RecordField
    {
    public:
        virtual ~RecordField() = default;
        virtual void Visit(FieldVisitor& visitor) = 0;
    };

    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, double& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vector2& value) = 0;
    virtual void Field(const char* name, Vector3& value) = 0;
    virtual void Field(const char* name, Vector4& value) = 0;
    virtual void Field(const char* name, Quaternion& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void Field(const char* name, RefField& value) = 0;
    virtual void List(const char* name, ListField& list) = 0;
    virtual void Record(const char* name, RecordField& record) = 0;

    // Enums travel as their int value.
    template <typename E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& value)
    {
        int raw = static_cast<int>(value);
        Field(name, raw);
        value = static_cast<E>(raw);
    }

    template <typename T> void Field(const char* name, Ref<T>& value)
    {
        TypedRef<T> field(value);
        Field(name, static_cast<RefField&>(field));
    }

    template <typename T> void Field(const char* name, std::vector<T>& values)
    {
        TypedList<T> list(values);
        List(name, list);
    }

    // A struct or class with a member `void Reflect(FieldVisitor&)`.
    template <typename T>
    requires requires(T& record, FieldVisitor& visitor) { record.Reflect(visitor); }
    void Field(const char* name, T& value)
    {
        TypedRecord<T> record(value);
        Record(name, record);
    }

private:
    template <typename T> class TypedRef final : public RefField
    {
    public:
        explicit TypedRef(Ref<T>& ref) : ref(ref) {}
        Object* Get() const override { return ref.Get(); }
        bool Accepts(Object* object) const override { return !object || dynamic_cast<T*>(object); }
        void Set(Object* object) override
        {
            if (Accepts(object))
                ref = Ref<T>(dynamic_cast<T*>(object));
        }
        const std::type_info& TargetType() const override { return typeid(T); }

    private:
        Ref<T>& ref;
    };

    template <typename T> class TypedList final : public ListField
    {
    public:
        explicit TypedList(std::vector<T>& values) : values(values) {}
        std::size_t Size() const override { return values.size(); }
        void Resize(std::size_t size) override { values.resize(size); }
        void VisitElement(FieldVisitor& visitor, std::size_t index) override
        {
            std::string name = std::to_string(index);
            if constexpr (std::is_same_v<T, bool>)
            {
                bool value = values[index]; // vector<bool> hands out proxies, not references
                visitor.Field(name.c_str(), value);
                values[index] = value;
            }
            else
                visitor.Field(name.c_str(), values[index]);
        }

    private:
        std::vector<T>& values;
    };

    template <typename T> class TypedRecord final : public RecordField
    {
    public:
        explicit TypedRecord(T& value) : value(value) {}
        void Visit(FieldVisitor& visitor) override { value.Reflect(visitor); }

    private:
        T& value;
    };
};
