/*
 * Builds a material from a JSON document. The shader is resolved first because the material is
 * constructed on it; the optional sections are then applied one after another. The helpers report
 * bad input by throwing, and ParseMaterialDocument turns an exception into a message and null, so
 * a half-filled material does not reach the caller.
 */
#include "MaterialDocument.h"

#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// The numbers of an array of exactly `size` numbers; throws otherwise.
template <size_t N>
std::array<float, N> Numbers(const Json& value) {
    // Objects have a size too, so the array test is what rejects an object with N members.
    if (!value.is_array() || value.size() != N) throw std::runtime_error("expected " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = value.at(i).get<float>();
    return out;
}

// The member of that name; an empty object when there is none.
const Json& Section(const Json& document, const char* key) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json none = Json::object();
    auto it = document.find(key);
    return it == document.end() ? none : *it;
}

void ReadTexture(Material& material, const std::string& property, const Json& slot, const TextureLookup& textures) {
    // Throws when the slot has no "texture" or it is not a string, which fails the whole document.
    const std::string path = slot.at("texture").get<std::string>();
    auto texture = textures(path);
    if (!texture) throw std::runtime_error("no texture " + path + " for " + property);
    material.SetTexture(property, std::move(texture));
    // operator[] on a const Json requires the key to exist, so the contains test has to come
    // first. Without the key the material's offset is left alone.
    if (slot.contains("offset")) {
        auto [x, y] = Numbers<2>(slot["offset"]);
        material.SetTextureOffset(property, {x, y});
    }
    if (slot.contains("scale")) {
        auto [x, y] = Numbers<2>(slot["scale"]);
        material.SetTextureScale(property, {x, y});
    }
}

}  // namespace

std::shared_ptr<Material> ParseMaterialDocument(std::string_view json, const TextureLookup& textures,
                                                std::string& error) {
    try {
        const Json document = Json::parse(json);
        const std::string shaderName = document.at("shader").get<std::string>();
        const Shader* shader = Shader::Find(shaderName);
        if (!shader) throw std::runtime_error("unknown shader " + shaderName);
        auto material = std::make_shared<Material>(*shader);
        if (document.contains("renderQueue")) material->SetRenderQueue(document["renderQueue"].get<int>());
        for (const auto& [name, value] : Section(document, "colors").items()) {
            auto [r, g, b, a] = Numbers<4>(value);
            material->SetColor(name, {r, g, b, a});
        }
        for (const auto& [name, value] : Section(document, "floats").items())
            material->SetFloat(name, value.get<float>());
        for (const auto& [name, value] : Section(document, "vectors").items()) {
            auto [x, y, z, w] = Numbers<4>(value);
            material->SetVector(name, {x, y, z, w});
        }
        for (const auto& [name, slot] : Section(document, "textures").items())
            ReadTexture(*material, name, slot, textures);
        // A missing list arrives here as an empty object, and looping over that enables nothing.
        for (const Json& keyword : Section(document, "keywords")) material->EnableKeyword(keyword.get<std::string>());
        return material;
    } catch (const std::exception& e) {
        // Written on failure only; after a success the caller's string is unchanged.
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
