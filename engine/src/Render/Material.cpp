#include "engine/Render/Material.h"

#include <atomic>

namespace engine {

namespace {
template <class Map, class T>
T Find(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
}
template <class Map, class T>
void Put(Map& map, std::string_view name, T value) {
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}
Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

uint64_t Material::Stamp::Next() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

Material::Material(const Shader& shader) : shader_(&shader) { AddDefaults(); }

void Material::SetShader(const Shader& shader) {
    shader_ = &shader;
    AddDefaults();
    stamp_.Renew();
}

void Material::AddDefaults() {
    for (const ShaderProperty& p : shader_->Properties()) {
        std::string key(p.name);
        switch (p.type) {
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: vectors_.try_emplace(key, p.value); break;
            case ShaderPropertyType::Float: floats_.try_emplace(key, p.value.x); break;
            case ShaderPropertyType::Texture: textures_.try_emplace(key); break;
        }
    }
}

Color Material::GetColor(std::string_view name) const { return ToColor(Find(vectors_, name, Vector4{})); }
void Material::SetColor(std::string_view name, Color value) {
    Put(vectors_, name, ToVector(value));
    stamp_.Renew();
}
float Material::GetFloat(std::string_view name) const { return Find(floats_, name, 0.0f); }
void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
    stamp_.Renew();
}
Vector4 Material::GetVector(std::string_view name) const { return Find(vectors_, name, Vector4{}); }
void Material::SetVector(std::string_view name, Vector4 value) {
    Put(vectors_, name, value);
    stamp_.Renew();
}

Material::TextureSlot& Material::Slot(std::string_view name) {
    stamp_.Renew();
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second : textures_.emplace(std::string(name), TextureSlot{}).first->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? &it->second : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->texture : nullptr;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->offset : Vector2{0, 0};
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { Slot(name).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->scale : Vector2{1, 1};
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) { Slot(name).scale = scale; }

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
    stamp_.Renew();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    vectors_ = other.vectors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    AddDefaults();
    stamp_.Renew();
}

}  // namespace engine
