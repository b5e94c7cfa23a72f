#pragma once

#include "engine/core/AssetFiles.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A data asset holding a list: a document under assets/ of the form {"someParameters": [...]}, named by
// its path in the owner's fields. A missing or malformed document is logged and leaves no list.
template <typename T> class BaseListScriptable
{
public:
    std::string asset; // "data/UpgradeList.json"

    void Reflect(FieldVisitor& visitor) { visitor.Field("asset", asset); }

    // Reads the document again; false, logged, when it gives no list.
    bool Load()
    {
        std::optional<std::string> text = AssetFiles::ReadText(asset);
        if (!text)
        {
            someParameters.reset();
            Log::Error("BaseListScriptable: no document '", asset, "'");
            return false;
        }
        return ReadDocument(*text);
    }

    // The list from a document's text; false, logged, when it holds none.
    bool ReadDocument(std::string_view text)
    {
        someParameters.reset();
        JsonReadResult read = JsonReader::Read(text);
        const JsonValue* list =
            read.IsOk() && read.value.IsObject() ? read.value.Find("someParameters") : nullptr;
        if (!list || !list->IsArray())
        {
            Log::Error("BaseListScriptable: '", asset, "' holds no list \"someParameters\"");
            return false;
        }
        LoadReport report(asset);
        Holder holder;
        FieldReader reader(read.value, asset, report, [](const JsonValue&) { return nullptr; });
        holder.Reflect(reader);
        someParameters = std::move(holder.someParameters);
        return true;
    }

    // -1, logged, when there is no list.
    int Count() const
    {
        if (!someParameters)
        {
            Log::Error("param does't existe");
            return -1;
        }
        return static_cast<int>(someParameters->size());
    }
    T& Item(int index) { return someParameters->at(static_cast<std::size_t>(index)); }
    bool HasList() const { return someParameters.has_value(); }
    void Clear()
    {
        if (someParameters)
            someParameters->clear();
    }
    void Add(T obj)
    {
        if (someParameters)
            someParameters->push_back(std::move(obj));
    }

protected:
    std::optional<std::vector<T>> someParameters;

private:
    struct Holder
    {
        std::vector<T> someParameters;
        void Reflect(FieldVisitor& visitor) { visitor.Field("someParameters", someParameters); }
    };
};
