/*
 * Describes the built-in shaders as data: a lighting model, a blend mode, a render queue and a
 * list of properties with defaults. The lists grow from one another, lit from unlit, then cutout
 * and car paint from lit, so a change to a base list reaches the ones built on it. Lookups scan
 * the table by exact name.
 */
#include "engine/Render/Shader.h"

#include <array>

namespace engine {

namespace {
using Type = ShaderPropertyType;

constexpr Vector4 kWhite{1, 1, 1, 1};
// Alpha is 0 here too, unlike the opaque white above.
constexpr Vector4 kBlack{0, 0, 0, 0};
// With the usual 2c − 1 decoding, (0.5, 0.5, 1) gives the direction (0, 0, 1), straight out of the
// surface.
constexpr Vector4 kFlatNormal{0.5f, 0.5f, 1, 1};  // the normal map of an unbent surface

std::vector<ShaderProperty> UnlitProperties() {
    return {{"_Color", Type::Color, kWhite}, {"_MainTex", Type::Texture, kWhite}};
}

// A float's default sits in the first component of the vector; the other three stay 0.
std::vector<ShaderProperty> LitProperties(float metallic, float glossiness) {
    std::vector<ShaderProperty> p = UnlitProperties();
    p.insert(p.end(), {{"_Metallic", Type::Float, {metallic, 0, 0, 0}},
                       {"_Glossiness", Type::Float, {glossiness, 0, 0, 0}},
                       {"_CubemapHDR", Type::Texture, kBlack},
                       {"_OcclusionMap", Type::Texture, kWhite, true},
                       {"_Occlusion", Type::Float, {0, 0, 0, 0}},
                       {"_BumpMap", Type::Texture, kFlatNormal, true}});
    return p;
}

std::vector<ShaderProperty> CutoutProperties() {
    std::vector<ShaderProperty> p = LitProperties(0, 0.5f);
    p.push_back({"_Cutoff", Type::Float, {0.5f, 0, 0, 0}});
    return p;
}

std::vector<ShaderProperty> CarPaintProperties() {
    std::vector<ShaderProperty> p = LitProperties(0.6f, 0.85f);
    p.insert(p.end(), {{"_Rimcolor", Type::Color, kBlack},
                       {"_RimPower", Type::Float, {3, 0, 0, 0}},
                       {"_RimLight", Type::Float, {0, 0, 0, 0}},
                       {"_ClearCoat", Type::Float, {1, 0, 0, 0}},
                       {"_ClearCoatGlossiness", Type::Float, {0.9f, 0, 0, 0}},
                       {"_PaintTex", Type::Texture, kBlack}});
    return p;
}

}  // namespace

std::span<const Shader> Shader::BuiltIns() {
    using L = Shader::Lighting;
    using B = Shader::Blend;
    // Built on the first call and constant afterwards, so pointers into it that Find hands out
    // stay valid until the program ends. The array size has to be raised together with a new
    // entry, or the extra initialiser does not compile.
    static const std::array<Shader, 10> shaders{
        Shader("Standard", L::Lit, B::Opaque, RenderQueue::Geometry, LitProperties(0, 0.5f)),
        Shader("CarPaint", L::CarPaint, B::Opaque, RenderQueue::Geometry, CarPaintProperties()),
        Shader("Transparent", L::Lit, B::Alpha, RenderQueue::Transparent, LitProperties(0, 0.5f)),
        Shader("Cutout", L::Lit, B::Opaque, RenderQueue::AlphaTest, CutoutProperties()),
        Shader("Unlit/Texture", L::Unlit, B::Opaque, RenderQueue::Geometry, UnlitProperties()),
        // Blended without light: black with coverage darkens what lies below and adds nothing (contact shadows).
        Shader("Unlit/Transparent", L::Unlit, B::Alpha, RenderQueue::Transparent, UnlitProperties()),
        Shader("UI/Default", L::Unlit, B::Alpha, RenderQueue::Transparent, UnlitProperties()),
        // The car shaders of the content bundles: paint, glass and rims, each reflecting its "_CubemapHDR".
        Shader("Custom Shader/PBS_CarShading_Opaque", L::CarPaint, B::Opaque, RenderQueue::Geometry,
               CarPaintProperties()),
        Shader("Custom Shader/PBS_CarShading_Transparent", L::CarPaint, B::Alpha, RenderQueue::Transparent,
               CarPaintProperties()),
        Shader("Custom Shader/PBS_Rim_Opaque", L::Lit, B::Opaque, RenderQueue::Geometry, LitProperties(1, 0.8f)),
    };
    return shaders;
}

Shader::Shader(std::string_view name, Lighting lighting, Blend blend, int renderQueue,
               std::vector<ShaderProperty> properties)
    : name_(name), lighting_(lighting), blend_(blend), renderQueue_(renderQueue), properties_(std::move(properties)) {}

// Null for an unknown name; the comparison is case-sensitive and takes the whole name, including a
// prefix such as "Unlit/".
const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : BuiltIns())
        if (shader.Name() == name) return &shader;
    return nullptr;
}

// Null when the shader has no such property. Appended properties follow the base ones, and the
// first match wins.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
