// A shader with values for its properties: colours, floats, vectors and textures by name (each
// texture with an offset and scale), keywords and a render queue. Materials are shared assets:
// renderers hold them by shared_ptr, and a copy (the copy constructor) is independent.
//
// A new material holds its shader's property defaults. Values may be set for names the shader
// does not declare; they are kept and read back but not drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"

namespace engine {

class Material {
public:
    explicit Material(const Shader& shader);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const Shader& GetShader() const { return *shader_; }
    // Another shader; values set so far stay, the new shader's missing properties get defaults.
    void SetShader(const Shader& shader);

    // The shader's queue unless one was set; -1 goes back to the shader's.
    int GetRenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->GetRenderQueue(); }
    void SetRenderQueue(int queue) {
        renderQueue_ = queue;
        stamp_.Renew();
    }

    // Whether the shader declares the property.
    bool HasProperty(std::string_view name) const { return shader_->FindProperty(name) != nullptr; }

    // --- values by property name; an unknown name reads as zero (textures as null, scale as 1)
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);

    // --- the main colour ("_Color") and texture ("_MainTex")
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    // --- keywords
    void EnableKeyword(std::string_view keyword) {
        keywords_.emplace(keyword);
        stamp_.Renew();
    }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }
    std::vector<std::string> ShaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Takes every value and keyword of another material; shader, name and queue stay.
    void CopyPropertiesFromMaterial(const Material& other);

    // Changes whenever the shader, the queue, a value or a keyword is set, and in a copy; never the
    // same for two materials, so that a picture drawn before can tell whether it shows this one as it is.
    uint64_t GetStamp() const { return stamp_.value; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    // A number that no other material or state of one has had.
    struct Stamp {
        uint64_t value = Next();
        Stamp() = default;
        Stamp(const Stamp&) : value(Next()) {}
        Stamp& operator=(const Stamp&) {
            value = Next();
            return *this;
        }
        void Renew() { value = Next(); }
        static uint64_t Next();
    };

    void AddDefaults();
    // The slot a setter changes (renewing the stamp).
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    const Shader* shader_;
    int renderQueue_ = -1;
    ByName<Vector4> vectors_;  // colours and vectors
    ByName<float> floats_;
    ByName<TextureSlot> textures_;
    std::set<std::string, std::less<>> keywords_;
    Stamp stamp_;
};

}  // namespace engine
