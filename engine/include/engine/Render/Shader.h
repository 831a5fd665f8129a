// The built-in shaders by name, with the properties they read and their defaults.
//
//   "Standard"       lit: _Color, _MainTex, _Metallic, _Glossiness, _CubemapHDR (environment, an
//                    equirectangular 2D texture), _OcclusionMap with _Occlusion, _BumpMap (a
//                    tangent-space normal map: red along u, green along v, blue out of the surface)
//   "CarPaint"       Standard plus a grazing-angle tint: _Rimcolor (its alpha blends the paint towards
//                    it at the rim), _RimPower (rim falloff) and _RimLight (added rim glow); and a
//                    clear coat over it: _ClearCoat (0 none, 1 full), _ClearCoatGlossiness; and free-hand
//                    paint under the coat: _PaintTex (in the mesh's own uv, laid on by its alpha)
//   "Transparent"    Standard, alpha-blended, in the transparent queue
//   "Cutout"         Standard, opaque where alpha reaches _Cutoff and cut out elsewhere
//   "Unlit/Texture"  _Color × _MainTex, no lighting
//   "UI/Default"     _Color × _MainTex, alpha-blended, in the transparent queue
//   "Custom Shader/PBS_CarShading_Opaque", "Custom Shader/PBS_CarShading_Transparent" (alpha-blended)
//                    and "Custom Shader/PBS_Rim_Opaque" (Standard, metallic): the content's car shaders
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Draw order: lower queues draw first; queues above GeometryLast are transparent and draw back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    static constexpr bool IsTransparent(int queue) { return queue > GeometryLast; }
};

enum class ShaderPropertyType { Color, Float, Vector, Texture };

// A property a shader reads. A texture's value is the colour used while no texture is set.
struct ShaderProperty {
    std::string_view name;
    ShaderPropertyType type;
    Vector4 value;
    // A texture of values (occlusion, normals), read as stored; colour textures are sRGB-encoded.
    bool linearData = false;
};

class Shader {
public:
    enum class Lighting { Unlit, Lit, CarPaint };
    enum class Blend { Opaque, Alpha };

    // The built-in shader of that name; null for an unknown name.
    static const Shader* Find(std::string_view name);

    std::string_view Name() const { return name_; }
    int GetRenderQueue() const { return renderQueue_; }
    Lighting GetLighting() const { return lighting_; }
    Blend GetBlend() const { return blend_; }
    const std::vector<ShaderProperty>& Properties() const { return properties_; }
    // The declared property of that name; null when the shader has none.
    const ShaderProperty* FindProperty(std::string_view name) const;

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    Shader(std::string_view name, Lighting lighting, Blend blend, int renderQueue,
           std::vector<ShaderProperty> properties);
    static std::span<const Shader> BuiltIns();

    std::string_view name_;
    Lighting lighting_;
    Blend blend_;
    int renderQueue_;
    std::vector<ShaderProperty> properties_;
};

}  // namespace engine
