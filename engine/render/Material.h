#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

#include <string>
#include <vector>

class Texture;

// A shader with its property values. Properties are named as the shaders name them ("_Color", "_MainTex",
// "_Progress"); a name can be turned into an id once and the id used every frame. A main colour with alpha
// below 1 (or a transparent shader) draws blended, after the opaque pass and back to front.
class Material
{
public:
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);

    explicit Material(const Shader* shader = nullptr); // null means "Diffuse"
    explicit Material(const std::string& shaderName);  // an unknown name logs and uses "Diffuse"

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const Shader& GetShader() const { return *shader; }
    void SetShader(const Shader* value);

    // The main colour, "_Color" (read also as "Color"). Unset colours read white for "_Color", black
    // otherwise.
    Color GetColor() const { return GetColor(MainColorId()); }
    void SetColor(const Color& value) { SetColor(MainColorId(), value); }
    Color GetColor(const std::string& property) const { return GetColor(PropertyToID(property)); }
    void SetColor(const std::string& property, const Color& value)
    {
        SetColor(PropertyToID(property), value);
    }
    Color GetColor(int id) const;
    void SetColor(int id, const Color& value);

    float GetFloat(const std::string& property) const { return GetFloat(PropertyToID(property)); }
    void SetFloat(const std::string& property, float value) { SetFloat(PropertyToID(property), value); }
    float GetFloat(int id) const; // 0 when unset
    void SetFloat(int id, float value);

    Vector4 GetVector(const std::string& property) const { return GetVector(PropertyToID(property)); }
    void SetVector(const std::string& property, const Vector4& value)
    {
        SetVector(PropertyToID(property), value);
    }
    Vector4 GetVector(int id) const; // zero when unset
    void SetVector(int id, const Vector4& value);

    // Textures by slot ("_MainTex", "_BumpMap"), each with its own offset and scale; the material does not
    // own them.
    Texture* GetTexture(const std::string& slot = "_MainTex") const;
    void SetTexture(const std::string& slot, Texture* texture);
    void SetTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    Vector2 GetTextureOffset(const std::string& slot = "_MainTex") const;
    void SetTextureOffset(const std::string& slot, const Vector2& offset);
    Vector2 GetTextureScale(const std::string& slot = "_MainTex") const;
    void SetTextureScale(const std::string& slot, const Vector2& scale);

    bool HasProperty(const std::string& property) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    bool IsBlended() const;

private:
    struct TextureSlot
    {
        int id;
        Texture* texture = nullptr;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    template <typename T> struct Property
    {
        int id;
        T value;
    };

    static int MainColorId();
    TextureSlot* FindSlot(int id);
    const TextureSlot* FindSlot(int id) const;
    TextureSlot& Slot(const std::string& name);

    std::string name;
    const Shader* shader;
    std::vector<Property<Color>> colors;
    std::vector<Property<float>> floats;
    std::vector<Property<Vector4>> vectors;
    std::vector<TextureSlot> textures;
    std::vector<std::string> keywords;
};
