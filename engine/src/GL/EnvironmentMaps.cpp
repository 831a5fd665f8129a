/*
 * Turns equirectangular pictures into cube maps for reflections by drawing the six faces of each
 * mip level with a sampling shader. For looks up or makes a picture's cube and calls Prefilter
 * when the cube is new or the picture's update count has changed. Cubes are cached by the
 * picture's address along with a weak pointer, which does not keep the picture alive but tells
 * whether the address has passed to another one. CollectExpired deletes the cubes whose picture is
 * gone.
 */
#include "EnvironmentMaps.h"

#include <vector>

#include "engine/Render/Texture.h"

namespace engine {

namespace {
// One texel of a cube face: the picture seen through a GGX lobe of the roughness around the
// texel's direction (view and normal taken along it), by importance sampling; each sample reads
// the picture at the mip level whose texels cover the sample's share of the sphere.
constexpr const char* kFragment = R"(#version 330 core
uniform int uFace;
uniform float uFaceSize;
uniform float uRoughness;
uniform sampler2D uSource;
uniform float uSourceTexels;
out vec4 fragColor;
const float PI = 3.14159265;
const uint kSamples = 128u;

vec3 FaceDirection(vec2 st) {
    if (uFace == 0) return vec3(1.0, -st.y, -st.x);
    if (uFace == 1) return vec3(-1.0, -st.y, st.x);
    if (uFace == 2) return vec3(st.x, 1.0, st.y);
    if (uFace == 3) return vec3(st.x, -1.0, -st.y);
    if (uFace == 4) return vec3(st.x, -st.y, 1.0);
    return vec3(-st.x, -st.y, -1.0);
}

vec3 Picture(vec3 d, float lod) {
    vec2 uv = vec2(atan(d.x, d.z) / (2.0 * PI) + 0.5, asin(clamp(d.y, -1.0, 1.0)) / PI + 0.5);
    return textureLod(uSource, uv, lod).rgb;
}

float RadicalInverse(uint bits) {
    bits = (bits << 16u) | (bits >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    return float(bits) * 2.3283064365386963e-10;
}

void main() {
    vec2 st = gl_FragCoord.xy * 2.0 / uFaceSize - 1.0;
    vec3 N = normalize(FaceDirection(st));
    if (uRoughness <= 0.0) {
        fragColor = vec4(Picture(N, 0.0), 1.0);
        return;
    }
    vec3 up = abs(N.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 T = normalize(cross(up, N));
    vec3 B = cross(N, T);
    float a = uRoughness * uRoughness;
    float a2 = a * a;
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (uint i = 0u; i < kSamples; ++i) {
        float u = float(i) / float(kSamples), v = RadicalInverse(i);
        float phi = 2.0 * PI * u;
        float cosTheta = sqrt((1.0 - v) / (1.0 + (a2 - 1.0) * v));
        float sinTheta = sqrt(1.0 - cosTheta * cosTheta);
        vec3 H = normalize(T * (sinTheta * cos(phi)) + B * (sinTheta * sin(phi)) + N * cosTheta);
        vec3 L = 2.0 * dot(N, H) * H - N;
        float NdotL = dot(N, L);
        if (NdotL <= 0.0) continue;
        float NdotH = max(dot(N, H), 0.0);
        float d = NdotH * NdotH * (a2 - 1.0) + 1.0;
        float pdf = a2 / (PI * d * d) / 4.0 + 1e-4;  // D N·H / (4 V·H) with V = N
        float lod = 0.5 * log2((1.0 / (float(kSamples) * pdf)) / (4.0 * PI / uSourceTexels)) + 1.0;
        sum += Picture(L, max(lod, 0.0)) * NdotL;
        weight += NdotL;
    }
    fragColor = vec4(sum / max(weight, 1e-4), 1.0);
}
)";

// Allocates the faces of levels 0 to kLevels, 64, 32, 16, 8, 4 and 2 texels wide, with undefined
// contents that the caller has to fill. Half floats keep dark linear light from showing bands, as
// eight bits would.
GLuint NewCube() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, id);
    for (int level = 0; level <= EnvironmentMaps::kLevels; ++level)
        for (GLenum face = 0; face < 6; ++face)
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, GL_RGBA16F, EnvironmentMaps::kSize >> level,
                         EnvironmentMaps::kSize >> level, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    // The chain stops at 2×2 instead of 1×1, so the last level must be stated; otherwise the
    // texture counts as incomplete and reads as black.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, EnvironmentMaps::kLevels);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    return id;
}
}  // namespace

// program_ is declared before the uniform locations and is therefore built first, so they can be
// looked up in this list. A shader that does not build throws here, before the GL objects below
// exist.
EnvironmentMaps::EnvironmentMaps(GLResources& resources)
    : resources_(resources),
      program_(kFullViewportVertex, kFragment),
      face_(program_.Location("uFace")),
      faceSize_(program_.Location("uFaceSize")),
      roughness_(program_.Location("uRoughness")),
      source_(program_.Location("uSource")),
      sourceTexels_(program_.Location("uSourceTexels")) {
    glGenFramebuffers(1, &framebuffer_);
    // The core profile refuses to draw without a bound vertex array, even when the vertex shader
    // reads no attributes.
    glGenVertexArrays(1, &vertexArray_);
    // Lets filtering reach across face borders, which would otherwise show as seams, most clearly
    // on the small, rough levels.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    black_ = NewCube();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(0, 0, 0, 1);
    // A surface of any roughness may read the black cube, so all levels are cleared, not just the
    // first.
    for (int level = 0; level <= kLevels; ++level)
        for (GLenum face = 0; face < 6; ++face) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, black_,
                                   level);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

EnvironmentMaps::~EnvironmentMaps() {
    for (auto& [key, cube] : cubes_) glDeleteTextures(1, &cube.id);
    glDeleteTextures(1, &black_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

GLuint EnvironmentMaps::For(const std::shared_ptr<const Texture>& picture) {
    Cube& cube = cubes_[picture.get()];
    // True for a new entry, whose weak pointer is empty, and for one whose picture died and whose
    // address now belongs to another. In the second case the old cube is deleted below before it
    // is replaced.
    bool created = cube.picture.lock() != picture;
    if (created) {
        if (cube.id) glDeleteTextures(1, &cube.id);
        cube = {picture, NewCube(), 0};
    }
    auto image = std::dynamic_pointer_cast<const Texture2D>(picture);
    // Only a Texture2D has an update count here; other kinds are prefiltered once and stay at
    // version 0.
    uint64_t version = image ? image->UpdateCount() : 0;
    if (created || (image && cube.updateCount != version)) {
        Prefilter(*picture, resources_.Texture(picture, true), cube.id);
        cube.updateCount = version;
    }
    return cube.id;
}

// Fills the cube with 6 levels × 6 faces = 36 draws of one triangle. The frame buffer binding and
// viewport are put back at the end; the program, the texture on unit 0 and the disabled depth,
// blend and scissor tests are not, so later drawing must set what it needs.
void EnvironmentMaps::Prefilter(const Texture& picture, GLuint source, GLuint cube) {
    GLint framebuffer = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glUseProgram(program_.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    // The shader chooses the source's mip level itself with textureLod, which would read just the
    // base level if this filter did not use mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glUniform1i(source_, 0);
    // The shader compares a sample's share of the sphere with that of one source texel, 4π over
    // this count. Four times as many texels raise the chosen mip level by 0.5 × log2(4) = 1.
    glUniform1f(sourceTexels_, static_cast<float>(picture.Width()) * static_cast<float>(picture.Height()));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindVertexArray(vertexArray_);
    for (int level = 0; level <= kLevels; ++level) {
        glViewport(0, 0, kSize >> level, kSize >> level);
        // The shader turns pixel positions into the range -1 to 1 with this size: on a face 64
        // wide, the first pixel centre gives 0.5 × 2 / 64 - 1 = -0.984.
        glUniform1f(faceSize_, static_cast<float>(kSize >> level));
        // Level 0 gets roughness 0, for which the shader reads the picture once without sampling a
        // lobe. Level 2 gets 2 / 5 = 0.4, which the shader squares to a lobe width of 0.16.
        glUniform1f(roughness_, static_cast<float>(level) / kLevels);
        for (GLenum face = 0; face < 6; ++face) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cube,
                                   level);
            glUniform1i(face_, static_cast<GLint>(face));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void EnvironmentMaps::CollectExpired() {
    for (auto it = cubes_.begin(); it != cubes_.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the entry after the removed one, so the iterator moves on by hand only
            // when nothing was erased.
            it = cubes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
