/*
 * Stores a material's shader choice, property values, texture slots and keywords. Names pass
 * through one process-wide table that turns each into a small integer, and the values sit in short
 * per-type vectors searched by that id. Getters fall back to a neutral value when nothing is
 * stored, while setters overwrite or append, so an id occurs at most once in a list. The shader
 * pointer is kept non-null by falling back to "Diffuse" or by refusing the change, which lets
 * other methods dereference it unchecked.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// An id is the index of its name in names, so both containers must grow together and entries must
// stay put: materials hold bare ids, and reordering would make them mean other properties.
struct PropertyTable
{
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// Built on the first call, so code running during static initialisation can already ask for ids.
PropertyTable& Properties()
{
    static PropertyTable table;
    return table;
}

const Shader* ShaderOrDefault(const Shader* shader)
{
    return shader ? shader : Shader::Find("Diffuse");
}

// T cannot be deduced from the arguments, so callers name it. The pointer leads into the list and
// lasts only until that list grows.
template <typename T, typename List> const T* FindValue(const List& list, int id)
{
    for (const auto& property : list)
        if (property.id == id)
            return &property.value;
    return nullptr;
}

template <typename T, typename List> void StoreValue(List& list, int id, const T& value)
{
    for (auto& property : list)
        if (property.id == id)
        {
            property.value = value;
            return;
        }
    list.push_back({id, value});
}

} // namespace

int Material::PropertyToID(const std::string& name)
{
    PropertyTable& table = Properties();
    // "Color" is the older spelling of the main colour and reaches the same value.
    const std::string& key = name == "Color" ? std::string("_Color") : name;
    // The candidate id is the next free index: with two names stored, a new third one gets 2. For
    // a known name emplace changes nothing and found holds the earlier id.
    auto [found, added] = table.ids.emplace(key, static_cast<int>(table.names.size()));
    if (added)
        table.names.push_back(key);
    return found->second;
}

const std::string& Material::PropertyName(int id)
{
    static const std::string unknown;
    const PropertyTable& table = Properties();
    return id >= 0 && id < static_cast<int>(table.names.size()) ? table.names[id] : unknown;
}

int Material::MainColorId()
{
    static const int id = PropertyToID("_Color");
    return id;
}

Material::Material(const Shader* shader) : shader(ShaderOrDefault(shader)) {}

Material::Material(const std::string& shaderName) : shader(ShaderOrDefault(Shader::Find(shaderName))) {}

void Material::SetShader(const Shader* value)
{
    if (!value)
    {
        Log::Error("Material '", name, "': a null shader was set, keeping '", shader->GetName(), "'");
        return;
    }
    shader = value;
}

// An unset main colour must read as opaque white, since IsBlended looks at its alpha; other unset
// colours have alpha 0 as well as black.
Color Material::GetColor(int id) const
{
    if (const Color* found = FindValue<Color>(colors, id))
        return *found;
    return id == MainColorId() ? Color::White : Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void Material::SetColor(int id, const Color& value)
{
    StoreValue(colors, id, value);
}

float Material::GetFloat(int id) const
{
    const float* found = FindValue<float>(floats, id);
    return found ? *found : 0.0f;
}

void Material::SetFloat(int id, float value)
{
    StoreValue(floats, id, value);
}

Vector4 Material::GetVector(int id) const
{
    const Vector4* found = FindValue<Vector4>(vectors, id);
    return found ? *found : Vector4::Zero;
}

void Material::SetVector(int id, const Vector4& value)
{
    StoreValue(vectors, id, value);
}

Material::TextureSlot* Material::FindSlot(int id)
{
    for (TextureSlot& slot : textures)
        if (slot.id == id)
            return &slot;
    return nullptr;
}

// The cast only reuses the search above, which modifies nothing; the result is const again for the
// caller.
const Material::TextureSlot* Material::FindSlot(int id) const
{
    return const_cast<Material*>(this)->FindSlot(id);
}

// Creates the slot on first use with no texture, offset 0 and scale 1, so setting one part leaves
// the others neutral. Adding another slot can move the vector, so use the reference at once.
Material::TextureSlot& Material::Slot(const std::string& slotName)
{
    const int id = PropertyToID(slotName);
    if (TextureSlot* found = FindSlot(id))
        return *found;
    textures.push_back({id});
    return textures.back();
}

Texture* Material::GetTexture(const std::string& slot) const
{
    const TextureSlot* found = FindSlot(PropertyToID(slot));
    return found ? found->texture : nullptr;
}

void Material::SetTexture(const std::string& slot, Texture* texture)
{
    Slot(slot).texture = texture;
}

Vector2 Material::GetTextureOffset(const std::string& slot) const
{
    const TextureSlot* found = FindSlot(PropertyToID(slot));
    return found ? found->offset : Vector2(0.0f, 0.0f);
}

void Material::SetTextureOffset(const std::string& slot, const Vector2& offset)
{
    Slot(slot).offset = offset;
}

Vector2 Material::GetTextureScale(const std::string& slot) const
{
    const TextureSlot* found = FindSlot(PropertyToID(slot));
    return found ? found->scale : Vector2(1.0f, 1.0f);
}

void Material::SetTextureScale(const std::string& slot, const Vector2& scale)
{
    Slot(slot).scale = scale;
}

// True for the main colour even when unset. A texture slot counts once it exists, even if only its
// offset or scale was set. Asking also registers an unknown name in the shared table.
bool Material::HasProperty(const std::string& property) const
{
    const int id = PropertyToID(property);
    return id == MainColorId() || FindValue<Color>(colors, id) || FindValue<float>(floats, id) ||
           FindValue<Vector4>(vectors, id) || FindSlot(id);
}

void Material::EnableKeyword(const std::string& keyword)
{
    if (!IsKeywordEnabled(keyword))
        keywords.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword)
{
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Material::IsKeywordEnabled(const std::string& keyword) const
{
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

bool Material::IsBlended() const
{
    return shader->IsTransparent() || GetColor().a < 1.0f;
}
