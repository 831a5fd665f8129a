#include "Programs.h"

#include <string>

#include "EnvironmentMaps.h"
#include "engine/Render/Light.h"

namespace engine {

namespace {
// NORMAL_MAP: the tangent frame goes to world space with the model matrix (the normal with its
// inverse transpose); the v direction is worked out in model space, so that a mirroring transform
// keeps it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aTangent;  // w: handedness
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 _MainTex_ST;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec2 vMeshUV;  // the mesh's own uv, which free-hand paint is painted in
#ifdef NORMAL_MAP
uniform vec4 _BumpMap_ST;
out vec3 vTangent;
out vec3 vBitangent;
out vec2 vBumpUV;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vMeshUV = aUV;
#ifdef NORMAL_MAP
    vTangent = mat3(uModel) * aTangent.xyz;
    vBitangent = mat3(uModel) * (cross(aNormal, aTangent.xyz) * (aTangent.w < 0.0 ? -1.0 : 1.0));
    vBumpUV = aUV * _BumpMap_ST.xy + _BumpMap_ST.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Metallic-roughness shading in linear light: GGX specular with Smith visibility and Schlick
// Fresnel for the scene's first Light::kMaxLights lights, ambient diffuse, and reflections from a
// prefiltered environment cube (EnvironmentMaps.h: roughness picks the level). Light intensity 1
// on a white diffuse surface facing it gives white. Colours arrive linear (uniforms converted,
// colour textures decoded on sampling).
// CAR_PAINT lays the free-hand paint _PaintTex (in the mesh's uv, by its alpha) over the colour and adds
// the grazing-angle tint: the paint turns towards _Rimcolor (by its alpha) where the
// surface faces away from the viewer, and _RimLight adds a glow of that colour there; and a clear
// coat (_ClearCoat of it, roughness from _ClearCoatGlossiness): a second, dielectric specular lobe
// over the paint, which passes on to the paint what it does not reflect.
// NORMAL_MAP bends the normal by _BumpMap, a tangent-space normal map: red along u, green along v,
// blue along the normal, 128 for 0.
// Blended materials come out premultiplied: alpha covers what the surface lets through (its
// diffuse share), not what it reflects, so glass keeps its reflections at any alpha. Opaque ones
// write alpha 1.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec2 vMeshUV;
#ifdef NORMAL_MAP
in vec3 vTangent;
in vec3 vBitangent;
in vec2 vBumpUV;
uniform sampler2D _BumpMap;
#endif
out vec4 fragColor;
uniform bool uBlended;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Cutoff;  // alpha below it is cut out; 0 where the shader has none
#ifdef LIT
const float PI = 3.14159265;
uniform float _Metallic;
uniform float _Glossiness;
uniform samplerCube _CubemapHDR;
uniform sampler2D _OcclusionMap;
uniform float _Occlusion;
#ifdef CAR_PAINT
uniform vec4 _Rimcolor;
uniform float _RimPower;
uniform float _RimLight;
uniform float _ClearCoat;
uniform float _ClearCoatGlossiness;
uniform sampler2D _PaintTex;  // free-hand paint over the colour, by its alpha
#endif
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];  // w = 0: xyz is the direction towards the light
uniform vec3 uLightColor[MAX_LIGHTS];
uniform float uLightRange[MAX_LIGHTS];

vec3 Environment(vec3 d, float roughness) { return textureLod(_CubemapHDR, d, roughness * ENVIRONMENT_LEVELS).rgb; }

float Roughness(float glossiness) { return clamp(1.0 - glossiness, 0.04, 1.0); }

// GGX distribution times Smith visibility, over 4 N·V N·L.
float SpecularLobe(float NdotH, float NdotV, float NdotL, float roughness) {
    float a2 = roughness * roughness * roughness * roughness;
    float d = NdotH * NdotH * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d);
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float G = (NdotV / (NdotV * (1.0 - k) + k)) * (NdotL / (NdotL * (1.0 - k) + k));
    return D * G / (4.0 * NdotV * NdotL);
}

vec3 Schlick(vec3 F0, float cosine) { return F0 + (1.0 - F0) * pow(1.0 - cosine, 5.0); }

vec3 BentNormal() {
    vec3 N = normalize(vNormal);
#ifdef NORMAL_MAP
    vec3 n = (texture(_BumpMap, vBumpUV).xyz * 255.0 - 128.0) / 127.0;
    vec3 T = vTangent - N * dot(N, vTangent), B = vBitangent - N * dot(N, vBitangent);
    if (dot(T, T) > 1e-12 && dot(B, B) > 1e-12) N = normalize(normalize(T) * n.x + normalize(B) * n.y + N * n.z);
#endif
    return N;
}
#endif

void main() {
    vec4 albedo = _Color * texture(_MainTex, vUV);
    if (albedo.a < _Cutoff) discard;
#ifdef LIT
    vec3 N = BentNormal();
    vec3 V = normalize(uCameraPosition - vWorldPosition);
    float NdotV = max(dot(N, V), 1e-4);
    float roughness = Roughness(_Glossiness);
    vec3 base = albedo.rgb;
#ifdef CAR_PAINT
    vec4 paint = texture(_PaintTex, vMeshUV);
    base = mix(base, paint.rgb, paint.a);
    float rim = pow(max(1.0 - NdotV, 1e-3), _RimPower);
    base = mix(base, _Rimcolor.rgb, clamp(rim * _Rimcolor.a, 0.0, 1.0));
    float coat = clamp(_ClearCoat, 0.0, 1.0);
    float coatRoughness = Roughness(_ClearCoatGlossiness);
#endif
    vec3 F0 = mix(vec3(0.04), base, _Metallic);
    vec3 diffuse = base * (1.0 - _Metallic);
    vec3 diffuseLight = vec3(0.0), reflected = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 L = uLightPosition[i].xyz;
        float attenuation = 1.0;
        if (uLightPosition[i].w > 0.5) {
            vec3 toLight = uLightPosition[i].xyz - vWorldPosition;
            float falloff = clamp(1.0 - dot(toLight, toLight) / (uLightRange[i] * uLightRange[i]), 0.0, 1.0);
            attenuation = falloff * falloff;
            L = normalize(toLight);
        }
        float NdotL = max(dot(N, L), 0.0);
        if (NdotL <= 0.0) continue;
        vec3 H = normalize(L + V);
        float NdotH = max(dot(N, H), 0.0);
        float VdotH = max(dot(V, H), 0.0);
        vec3 F = Schlick(F0, VdotH);
        vec3 incoming = uLightColor[i] * NdotL * attenuation;
        // The diffuse share is the dielectric part's (the metallic part has none), so that a partly
        // metallic paint keeps the hue of its colour instead of losing its strongest channels.
        vec3 baseDiffuse = (1.0 - Schlick(vec3(0.04), VdotH).x) * diffuse * incoming;
        vec3 baseSpecular = PI * SpecularLobe(NdotH, NdotV, NdotL, roughness) * F * incoming;
#ifdef CAR_PAINT
        float Fc = Schlick(vec3(0.04), VdotH).x * coat;
        baseDiffuse *= 1.0 - Fc;
        baseSpecular = baseSpecular * (1.0 - Fc) + PI * SpecularLobe(NdotH, NdotV, NdotL, coatRoughness) * Fc * incoming;
#endif
        diffuseLight += baseDiffuse;
        reflected += baseSpecular;
    }
    float occlusion = mix(1.0, texture(_OcclusionMap, vUV).r, _Occlusion);
    vec3 R = reflect(-V, N);
    vec3 Fr = F0 + (max(vec3(1.0 - roughness), F0) - F0) * pow(1.0 - NdotV, 5.0);
    vec3 ambientDiffuse = uAmbient * diffuse * occlusion;
    vec3 environment = Environment(R, roughness) * Fr * occlusion;
#ifdef CAR_PAINT
    float Fc = Schlick(vec3(0.04), NdotV).x * coat;
    ambientDiffuse *= 1.0 - Fc;
    environment = environment * (1.0 - Fc) + Environment(R, coatRoughness) * Fc * occlusion;
#endif
    diffuseLight += ambientDiffuse;
    reflected += environment;
#ifdef CAR_PAINT
    reflected += _Rimcolor.rgb * rim * _RimLight;
#endif
    fragColor = uBlended ? vec4(diffuseLight * albedo.a + reflected, albedo.a) : vec4(diffuseLight + reflected, 1.0);
#else
    fragColor = uBlended ? vec4(albedo.rgb * albedo.a, albedo.a) : vec4(albedo.rgb, 1.0);
#endif
}
)";

constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, vUV) * vColor; }
)";

// Draws into the bound target's viewport what a camera drew into its scene target, tone-mapped and
// sRGB-encoded: over what the target shows (uOver; the scene target then holds premultiplied
// colour over transparency), or in place of it (drawn over the background colour as it is).
// Tone mapping: colours up to a peak of 0.76 stay as they are, so that materials and backgrounds
// show their own colours; brighter ones are compressed towards 1 with their hue kept and a little
// desaturation, instead of clipping.
constexpr const char* kResolveFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform bool uOver;
uniform vec2 uScale;  // scene pixels per target pixel
out vec4 fragColor;
vec3 ToneMap(vec3 c) {
    const float start = 0.76;
    const float desaturation = 0.15;
    float peak = max(c.r, max(c.g, c.b));
    if (peak < start) return c;
    const float d = 1.0 - start;
    float newPeak = 1.0 - d * d / (peak + d - start);
    c *= newPeak / peak;
    float g = 1.0 - 1.0 / (desaturation * (peak - newPeak) + 1.0);
    return mix(c, vec3(newPeak), g);
}
vec3 Encode(vec3 c) { return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c)); }
void main() {
    vec4 scene = uScale == vec2(1.0) ? texelFetch(uScene, ivec2(gl_FragCoord.xy), 0)
                                     : texture(uScene, gl_FragCoord.xy * uScale / vec2(textureSize(uScene, 0)));
    vec3 color = uOver && scene.a > 0.0 ? scene.rgb / scene.a : scene.rgb;
    vec3 shown = Encode(ToneMap(max(color, vec3(0.0))));
    fragColor = uOver ? vec4(shown * scene.a, scene.a) : vec4(shown, scene.a);
}
)";

std::string LitDefines(std::string_view extra) {
    return "#define LIT\n#define MAX_LIGHTS " + std::to_string(Light::kMaxLights) + "\n#define ENVIRONMENT_LEVELS " +
           std::to_string(EnvironmentMaps::kLevels) + ".0\n" + std::string(extra);
}
}  // namespace

MeshProgram::MeshProgram(std::string_view defines)
    : program(kMeshVertex, kMeshFragment, defines),
      model(program.Location("uModel")),
      normalMatrix(program.Location("uNormalMatrix")),
      viewProjection(program.Location("uViewProjection")),
      cameraPosition(program.Location("uCameraPosition")),
      ambient(program.Location("uAmbient")),
      lightCount(program.Location("uLightCount")),
      lightPosition(program.Location("uLightPosition")),
      lightColor(program.Location("uLightColor")),
      lightRange(program.Location("uLightRange")),
      blended(program.Location("uBlended")) {}

Program2D::Program2D() : program(kFlatVertex, kFlatFragment), projection(program.Location("uProjection")) {}

ResolveProgram::ResolveProgram()
    : program(kFullViewportVertex, kResolveFragment),
      scene(program.Location("uScene")),
      over(program.Location("uOver")),
      scale(program.Location("uScale")) {}

Programs::Programs()
    : unlit_(""),
      lit_{MeshProgram(LitDefines("")), MeshProgram(LitDefines("#define NORMAL_MAP"))},
      carPaint_{MeshProgram(LitDefines("#define CAR_PAINT")),
                MeshProgram(LitDefines("#define CAR_PAINT\n#define NORMAL_MAP"))} {}

const MeshProgram& Programs::For(Shader::Lighting lighting, NormalMap normalMap) const {
    const size_t bent = normalMap == NormalMap::Given ? 1 : 0;
    switch (lighting) {
        case Shader::Lighting::Lit: return lit_[bent];
        case Shader::Lighting::CarPaint: return carPaint_[bent];
        case Shader::Lighting::Unlit: break;
    }
    return unlit_;
}

}  // namespace engine
