#include "PostProcess.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr size_t kTargetsKept = 2;
// The bloom's spread (its standard deviation, of the picture's height) and strength.
constexpr float kGlowSpread = 1.0f / 30.0f;
constexpr float kGlowGain = 2.0f;
// The depth of field's full blur, of the picture's height.
constexpr float kFocusBlur = 1.0f / 90.0f;
// Edge search steps of the smoothing, in its full and its fast mode.
constexpr int kSmoothSteps = 12, kFastSmoothSteps = 4;
constexpr int kQuarter = 4;

// A perspective projection leaves the distance along the view in w.
constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uShapeTransform;  // scale xy, offset zw
out float vDepth;
out vec2 vUV;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
    vDepth = gl_Position.w;
    vUV = aUV * uShapeTransform.xy + uShapeTransform.zw;
}
)";
// A shaped glow covers what its picture covers; where the picture is clear it hides no other glow.
constexpr const char* kMaskFragment = R"(#version 330 core
uniform vec4 uColor;
uniform bool uShaped;
uniform sampler2D uShape;
in vec2 vUV;
out vec4 fragColor;
void main() {
    float cover = uShaped ? texture(uShape, vUV).a : 1.0;
    if (cover <= 0.0) discard;
    fragColor = uColor * cover;
}
)";
constexpr const char* kDepthFragment = R"(#version 330 core
in float vDepth;
out vec4 fragColor;
void main() { fragColor = vec4(vDepth, 0.0, 0.0, 1.0); }
)";
// Where nothing was drawn: far away.
constexpr float kFarDepth = 60000;

// Ambient occlusion from the depth. The inverse of the view distance is affine across the picture
// of a plane, so for each of 8 pairs of points opposite each other on a disc of 0.4 world units
// round the pixel, the mean of their inverse distances equals the pixel's on a flat surface, is
// smaller on a ridge and larger in a crease or a corner: a pair that closes in by more than a small
// share darkens the pixel, when both lie within reach of it. The result multiplies the picture.
constexpr const char* kOcclusionFragment = R"(#version 330 core
uniform sampler2D uDepth;
uniform float uPixelsPerUnit;  // at distance 1
out vec4 fragColor;
float DepthAt(ivec2 q) { return texelFetch(uDepth, clamp(q, ivec2(0), textureSize(uDepth, 0) - 1), 0).r; }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float d = DepthAt(p);
    const float radius = 0.4;
    float reach = radius * uPixelsPerUnit / d;
    float occluded = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 2.39996;  // the golden angle: an even spread
        vec2 o = vec2(cos(a), sin(a)) * reach * sqrt((float(i) + 0.5) / 8.0);
        float s1 = DepthAt(p + ivec2(round(o))), s2 = DepthAt(p - ivec2(round(o)));
        float closing = 0.5 * (d / s1 + d / s2) - 1.0;
        bool near = abs(s1 - d) < 2.0 * radius && abs(s2 - d) < 2.0 * radius;
        occluded += near && closing > 0.01 ? 1.0 : 0.0;
    }
    float ao = 1.0 - 0.8 * occluded / 8.0;
    fragColor = vec4(ao, ao, ao, 1.0);
}
)";

// Depth of field: the sharp picture and its blurred copy mixed by how far the pixel lies from the
// focus (x: focus distance, y: the range over which the blur grows to full).
constexpr const char* kFocusFragment = R"(#version 330 core
uniform sampler2D uSharp;
uniform sampler2D uBlurred;
uniform sampler2D uDepth;
uniform vec2 uFocus;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    float d = texelFetch(uDepth, p, 0).r;
    float blur = clamp(abs(d - uFocus.x) / max(uFocus.y, 1e-3), 0.0, 1.0);
    vec2 uv = gl_FragCoord.xy / vec2(textureSize(uSharp, 0));
    fragColor = mix(texelFetch(uSharp, p, 0), texture(uBlurred, uv), blur);
}
)";

// The source over the same area as the destination, times a gain; with a tap of one source texel
// the four bilinear taps average a 4 x 4 block (a quarter-size copy).
constexpr const char* kCopyFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec2 uDestinationSize;
uniform vec2 uTap;
uniform float uGain;
out vec4 fragColor;
void main() {
    vec2 uv = gl_FragCoord.xy / uDestinationSize;
    vec4 sum = texture(uSource, uv + vec2(-uTap.x, -uTap.y)) + texture(uSource, uv + vec2(uTap.x, -uTap.y)) +
               texture(uSource, uv + vec2(-uTap.x, uTap.y)) + texture(uSource, uv + vec2(uTap.x, uTap.y));
    fragColor = sum * (0.25 * uGain);
}
)";

// One direction of a Gaussian blur out to three standard deviations; source and destination have
// the same size.
constexpr const char* kGaussianFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec2 uDirection;
uniform float uSigma;
out vec4 fragColor;
void main() {
    vec2 size = vec2(textureSize(uSource, 0));
    vec2 uv = gl_FragCoord.xy / size;
    vec2 step = uDirection / size;
    int radius = int(ceil(3.0 * uSigma));
    vec4 sum = texture(uSource, uv);
    float total = 1.0;
    for (int i = 1; i <= radius; ++i) {
        float w = exp(-0.5 * float(i * i) / (uSigma * uSigma));
        sum += w * (texture(uSource, uv + step * float(i)) + texture(uSource, uv - step * float(i)));
        total += 2.0 * w;
    }
    fragColor = sum / total;
}
)";

// Edge smoothing on the linear picture: where the brightness (of the picture as it will be shown,
// roughly) jumps, find the edge's direction and ends within uSteps texels and blend across it by how
// far this pixel lies from the edge's middle; lone pixels blend with their neighbours.
constexpr const char* kSmoothFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform int uSteps;
out vec4 fragColor;
float Luma(vec3 c) { return sqrt(dot(clamp(c, 0.0, 1.0), vec3(0.299, 0.587, 0.114))); }
float LumaAt(ivec2 p) { return Luma(texelFetch(uSource, p, 0).rgb); }
float LumaAt(vec2 uv) { return Luma(texture(uSource, uv).rgb); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec2 texel = 1.0 / vec2(textureSize(uSource, 0));
    vec2 uv = gl_FragCoord.xy * texel;
    vec4 centre = texelFetch(uSource, p, 0);
    float m = Luma(centre.rgb);
    float n = LumaAt(p + ivec2(0, 1)), s = LumaAt(p + ivec2(0, -1));
    float e = LumaAt(p + ivec2(1, 0)), w = LumaAt(p + ivec2(-1, 0));
    float lo = min(m, min(min(n, s), min(e, w))), hi = max(m, max(max(n, s), max(e, w)));
    float range = hi - lo;
    if (range < max(0.0312, hi * 0.125)) {
        fragColor = centre;
        return;
    }
    float ne = LumaAt(p + ivec2(1, 1)), nw = LumaAt(p + ivec2(-1, 1));
    float se = LumaAt(p + ivec2(1, -1)), sw = LumaAt(p + ivec2(-1, -1));
    float edgeH = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
    float edgeV = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
    bool horizontal = edgeH >= edgeV;
    float l1 = horizontal ? s : w, l2 = horizontal ? n : e;
    float g1 = abs(l1 - m), g2 = abs(l2 - m);
    float across = horizontal ? texel.y : texel.x;
    float local;
    if (g1 >= g2) {
        across = -across;
        local = 0.5 * (l1 + m);
    } else {
        local = 0.5 * (l2 + m);
    }
    float gradient = 0.25 * max(g1, g2);
    vec2 start = uv + (horizontal ? vec2(0.0, across * 0.5) : vec2(across * 0.5, 0.0));
    vec2 along = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec2 a = start - along, b = start + along;
    float ea = LumaAt(a) - local, eb = LumaAt(b) - local;
    bool doneA = abs(ea) >= gradient, doneB = abs(eb) >= gradient;
    for (int i = 1; i < uSteps && !(doneA && doneB); ++i) {
        if (!doneA) {
            a -= along;
            ea = LumaAt(a) - local;
            doneA = abs(ea) >= gradient;
        }
        if (!doneB) {
            b += along;
            eb = LumaAt(b) - local;
            doneB = abs(eb) >= gradient;
        }
    }
    float da = horizontal ? uv.x - a.x : uv.y - a.y, db = horizontal ? b.x - uv.x : b.y - uv.y;
    bool nearA = da < db;
    float offset = ((nearA ? ea : eb) < 0.0) != (m < local) ? 0.5 - min(da, db) / (da + db) : 0.0;
    float average = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float sub = clamp(abs(average - m) / range, 0.0, 1.0);
    sub = (-2.0 * sub + 3.0) * sub * sub;
    offset = max(offset, sub * sub * 0.75);
    fragColor = texture(uSource, uv + (horizontal ? vec2(0.0, offset * across) : vec2(offset * across, 0.0)));
}
)";

Rect Quartered(const Rect& r) {
    return {std::floor(r.x / kQuarter), std::floor(r.y / kQuarter), std::ceil(r.width / kQuarter),
            std::ceil(r.height / kQuarter)};
}

void SetViewport(const Rect& r) {
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
               static_cast<GLsizei>(r.height));
}

void Bind(const GLTarget& target, const Rect& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    SetViewport(viewport);
}

void BindSource(GLint uniform, GLuint texture) {
    glUniform1i(uniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}
}  // namespace

const char* const PostProcess::Shaders::surfaceVertex = kSurfaceVertex;
const char* const PostProcess::Shaders::depthFragment = kDepthFragment;
const char* const PostProcess::Shaders::occlusionFragment = kOcclusionFragment;
const char* const PostProcess::Shaders::copyFragment = kCopyFragment;
const char* const PostProcess::Shaders::gaussianFragment = kGaussianFragment;
const char* const PostProcess::Shaders::smoothFragment = kSmoothFragment;
const int PostProcess::Shaders::quarter = kQuarter;
const int PostProcess::Shaders::smoothSteps = kSmoothSteps;
const int PostProcess::Shaders::fastSmoothSteps = kFastSmoothSteps;
const float PostProcess::Shaders::farDepth = kFarDepth;

SurfaceProgram::SurfaceProgram(const char* fragment)
    : program(kSurfaceVertex, fragment),
      model(program.Location("uModel")),
      viewProjection(program.Location("uViewProjection")),
      color(program.Location("uColor")),
      shaped(program.Location("uShaped")),
      shape(program.Location("uShape")),
      shapeTransform(program.Location("uShapeTransform")) {}

PostProcess::CopyProgram::CopyProgram()
    : program(kFullViewportVertex, kCopyFragment),
      source(program.Location("uSource")),
      destinationSize(program.Location("uDestinationSize")),
      tap(program.Location("uTap")),
      gain(program.Location("uGain")) {}

PostProcess::GaussianProgram::GaussianProgram()
    : program(kFullViewportVertex, kGaussianFragment),
      source(program.Location("uSource")),
      direction(program.Location("uDirection")),
      sigma(program.Location("uSigma")) {}

PostProcess::OcclusionProgram::OcclusionProgram()
    : program(kFullViewportVertex, kOcclusionFragment),
      depth(program.Location("uDepth")),
      pixelsPerUnit(program.Location("uPixelsPerUnit")) {}

PostProcess::FocusProgram::FocusProgram()
    : program(kFullViewportVertex, kFocusFragment),
      sharp(program.Location("uSharp")),
      blurred(program.Location("uBlurred")),
      depth(program.Location("uDepth")),
      focus(program.Location("uFocus")) {}

PostProcess::SmoothProgram::SmoothProgram()
    : program(kFullViewportVertex, kSmoothFragment),
      source(program.Location("uSource")),
      steps(program.Location("uSteps")) {}

PostProcess::PostProcess(GLuint emptyVertexArray)
    : emptyVertexArray_(emptyVertexArray), mask_(kMaskFragment), depth_(kDepthFragment) {}

void PostProcess::Release(Targets& t) {
    for (GLTarget* target : {&t.mask, &t.depth, &t.smooth, &t.quarter[0], &t.quarter[1]}) DestroyTarget(*target);
}

PostProcess::~PostProcess() {
    for (Targets& t : targets_) Release(t);
}

PostProcess::Targets& PostProcess::TargetsFor(const GLTarget& scene) {
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const Targets& t) {
        return t.mask.width == scene.width && t.mask.height == scene.height;
    });
    if (it != targets_.end()) {
        std::rotate(it, it + 1, targets_.end());
        return targets_.back();
    }
    if (targets_.size() == kTargetsKept) {
        Release(targets_.front());
        targets_.erase(targets_.begin());
    }
    const int qw = std::max(1, (scene.width + kQuarter - 1) / kQuarter);
    const int qh = std::max(1, (scene.height + kQuarter - 1) / kQuarter);
    targets_.push_back(
        {CreateTarget(scene.width, scene.height, 24, TargetFormat::Float16),
         CreateTarget(scene.width, scene.height, 24, TargetFormat::Float16),
         CreateTarget(scene.width, scene.height, 0, TargetFormat::Float16),
         {CreateTarget(qw, qh, 0, TargetFormat::Float16), CreateTarget(qw, qh, 0, TargetFormat::Float16)}});
    return targets_.back();
}

void PostProcess::DrawTriangle() const {
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void PostProcess::Blur(GLuint source, Targets& t, const Rect& viewport, float sigma) {
    const Rect quarter = Quartered(viewport);
    Bind(t.quarter[0], quarter);
    glUseProgram(copy_.program.Id());
    BindSource(copy_.source, source);
    glUniform2f(copy_.destinationSize, static_cast<float>(t.quarter[0].width), static_cast<float>(t.quarter[0].height));
    glUniform2f(copy_.tap, 1.0f / static_cast<float>(t.mask.width), 1.0f / static_cast<float>(t.mask.height));
    glUniform1f(copy_.gain, 1);
    DrawTriangle();

    glUseProgram(gaussian_.program.Id());
    glUniform1f(gaussian_.sigma, std::max(sigma / kQuarter, 0.5f));
    for (int pass = 0; pass < 2; ++pass) {
        Bind(t.quarter[1 - pass], quarter);
        BindSource(gaussian_.source, t.quarter[pass].color);
        glUniform2f(gaussian_.direction, pass == 0 ? 1.0f : 0.0f, pass == 0 ? 0.0f : 1.0f);
        DrawTriangle();
    }
}

const GLTarget& PostProcess::Apply(const Camera& camera, const GLTarget& scene, const Rect& viewport,
                                   const std::function<bool(const SurfaceProgram&, Surfaces)>& drawSurfaces) {
    const CameraEffects& effects = camera.effects;
    const bool blur = effects.blurRadius > 0;
    const bool layer = effects.postProcessLayer;
    const bool depthEffects = layer && (effects.ambientOcclusion || effects.depthOfField) && !camera.orthographic;
    const bool smoothing = layer && effects.fastAntialiasing;
    if (!effects.glow && !smoothing && !blur && !depthEffects) return scene;
    Targets& t = TargetsFor(scene);
    glDisable(GL_BLEND);
    // The full-size passes go back and forth between the scene target and t.smooth.
    const GLTarget* picture = &scene;
    const GLTarget* spare = &t.smooth;

    if (depthEffects) {
        Bind(t.depth, viewport);
        glClearColor(kFarDepth, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawSurfaces(depth_, Surfaces::Opaque);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
    if (depthEffects && effects.ambientOcclusion) {
        Bind(scene, viewport);
        glUseProgram(occlusion_.program.Id());
        BindSource(occlusion_.depth, t.depth.color);
        const float halfTan = std::tan(camera.fieldOfView * 3.14159265f / 360.0f);
        glUniform1f(occlusion_.pixelsPerUnit, viewport.height / (2 * std::max(halfTan, 1e-4f)));
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        DrawTriangle();
        glDisable(GL_BLEND);
    }
    if (effects.glow) {
        Bind(t.mask, viewport);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (drawSurfaces(mask_, Surfaces::Glowing)) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            Blur(t.mask.color, t, viewport, kGlowSpread * viewport.height);
            Bind(scene, viewport);
            glUseProgram(copy_.program.Id());
            BindSource(copy_.source, t.quarter[0].color);
            glUniform2f(copy_.destinationSize, static_cast<float>(scene.width), static_cast<float>(scene.height));
            glUniform2f(copy_.tap, 0, 0);
            glUniform1f(copy_.gain, kGlowGain);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            DrawTriangle();
            glDisable(GL_BLEND);
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (blur) {
        // A blurred picture has no edges left to smooth and nothing in focus.
        Blur(picture->color, t, viewport, effects.blurRadius * viewport.height / 180.0f);
        return t.quarter[0];
    }
    if (depthEffects && effects.depthOfField) {
        Blur(picture->color, t, viewport, kFocusBlur * viewport.height);
        Bind(*spare, viewport);
        glUseProgram(focus_.program.Id());
        glUniform1i(focus_.sharp, 0);
        glUniform1i(focus_.blurred, 1);
        glUniform1i(focus_.depth, 2);
        const GLuint textures[] = {picture->color, t.quarter[0].color, t.depth.color};
        for (GLenum unit = 0; unit < 3; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, textures[unit]);
        }
        glActiveTexture(GL_TEXTURE0);
        glUniform2f(focus_.focus, effects.focusDistance, effects.focusRange);
        DrawTriangle();
        std::swap(picture, spare);
    }
    if (smoothing) {
        Bind(*spare, viewport);
        glUseProgram(smooth_.program.Id());
        BindSource(smooth_.source, picture->color);
        glUniform1i(smooth_.steps, effects.fastMode ? kFastSmoothSteps : kSmoothSteps);
        DrawTriangle();
        std::swap(picture, spare);
    }
    return *picture;
}

}  // namespace engine
