// A camera: projection, what it sees (culling mask by layer), draw order and viewport, and where
// it draws (the screen, or its target texture).
//
// World space is left-handed (x right, y up, z forward) and the camera looks along its forward
// axis; worldToCameraMatrix maps into OpenGL's camera space, which looks down -z.
#pragma once

#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace engine {

class RenderTexture;

// What a camera clears before it draws.
enum class CameraClear { SolidColor = 2, Depth = 3, Nothing = 4 };

// Screen effects on a camera's linear picture, applied before it is tone-mapped.
struct CameraEffects {
    // The camera's post-processing layer: while off, none of the edge smoothing, ambient occlusion and
    // depth of field below is drawn (their settings are kept for when it is on again).
    bool postProcessLayer = true;
    // Bloom around the renderers that glow (Renderer::glowColor) where the camera sees them.
    bool glow = false;
    // Gaussian blur of the whole picture (a backdrop behind menus): its spread in 1/180 of the
    // picture's height; 0 leaves the picture sharp.
    float blurRadius = 0;
    // Edge smoothing on the picture itself, in its fast mode with a shorter search along edges.
    bool fastAntialiasing = false;
    bool fastMode = false;
    // Darkening where surfaces close in on each other (creases, a car's contact with the floor).
    bool ambientOcclusion = false;
    // Blur of what lies away from the focus (a distance from the camera, world units): none within
    // it, full at focusRange from it.
    bool depthOfField = false;
    float focusDistance = 6.5f;
    float focusRange = 3;
};

class Camera : public Behaviour {
public:
    ENGINE_COMPONENT(Camera)
    void SerializeFields(FieldVisitor& v) override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height
    int cullingMask = -1;           // every layer
    float depth = 0.0f;             // lower depths draw first
    Rect rect{0, 0, 1, 1};          // viewport, as fractions of the screen or target texture
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Drawn over the camera's viewport once the camera has drawn (a full-screen fade); clear draws nothing.
    Color fadeColor = Color::Clear();
    CameraEffects effects;
    // Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // Pixel size of what the camera draws into: its viewport on the screen or the target texture.
    float PixelWidth() const;
    float PixelHeight() const;
    Rect PixelRect() const;
    float Aspect() const { return PixelHeight() > 0 ? PixelWidth() / PixelHeight() : 1.0f; }

    // --- matrices
    // Perspective or orthographic from the fields, unless one was set.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection);
    // Back to the projection from the fields.
    void ResetProjectionMatrix() { customProjection_ = false; }
    Matrix4x4 WorldToCameraMatrix() const;

    // --- conversions; screen points are pixels from the bottom-left of the screen or target,
    // with z the distance in front of the camera in world units
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

    // Draws the camera now, into its target texture (or the screen). Nothing happens on the null back end.
    void Render();

    // Enabled cameras on active objects, by depth (equal depths in the order they were enabled).
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The point of clip space (x, y in -1..1) at the given distance in front of the camera.
    Vector3 ClipToWorld(float clipX, float clipY, float distance) const;

    Matrix4x4 projection_;
    bool customProjection_ = false;
};

}  // namespace engine
