/*
 * Converts between world and screen positions and keeps the list of enabled cameras. A world point
 * passes through the view matrix, the projection and the pixel rectangle; the way back inverts the
 * same matrices. Enabling and disabling a camera changes the list, from which AllCameras makes a
 * copy sorted by depth. Drawing is left to the installed backend, and without one Render does
 * nothing.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "Render/DrawingBackend.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

namespace {
// Plain pointers: a camera has to pass through OnDisable before it is destroyed, or a dangling
// entry stays here.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::SerializeFields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("cullingMask", cullingMask);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
}

Rect Camera::PixelRect() const {
    float w = targetTexture ? static_cast<float>(targetTexture->Width()) : static_cast<float>(Screen::Width());
    float h = targetTexture ? static_cast<float>(targetTexture->Height()) : static_cast<float>(Screen::Height());
    // The rectangle is in fractions of the target: x 0.5 and width 0.5 on a 1920-wide screen give
    // 960 and 960.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::PixelWidth() const { return PixelRect().width; }
float Camera::PixelHeight() const { return PixelRect().height; }

Matrix4x4 Camera::ProjectionMatrix() const {
    // A projection that was set wins over the field of view, the planes and the orthographic
    // settings.
    if (customProjection_) return projection_;
    // The orthographic size is half the visible height: size 5 at aspect 2 shows -10..10 across
    // and -5..5 up.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * Aspect(), orthographicSize * Aspect(), -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
    projection_ = projection;
    customProjection_ = true;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Unit scale is used so that scaling the camera's object does not distort the view.
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(GetTransform()->Position(), GetTransform()->Rotation(), Vector3::One());
    // The flip makes points ahead of the camera, at positive z in its own space, negative in view
    // space.
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.Inverse();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Matrix4x4 view = WorldToCameraMatrix();
    Vector3 eye = view.MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4{eye.x, eye.y, eye.z, 1};
    Rect px = PixelRect();
    // A point level with a perspective camera has w = 0; dividing by 1 keeps the result finite.
    float w = clip.w != 0 ? clip.w : 1;
    // Clip -1..1 becomes pixels, so clip x 0 on a 1920-wide view is 960. The returned z is the
    // distance ahead of the camera, the same measure ScreenToWorldPoint takes.
    return {px.x + (clip.x / w + 1) * 0.5f * px.width, px.y + (clip.y / w + 1) * 0.5f * px.height, -eye.z};
}

Vector3 Camera::ClipToWorld(float clipX, float clipY, float distance) const {
    Matrix4x4 projection = ProjectionMatrix();
    // Depth in clip space depends only on the distance along the view axis.
    Vector4 onAxis = projection * Vector4{0, 0, -distance, 1};
    Vector3 clip{clipX, clipY, onAxis.w != 0 ? onAxis.z / onAxis.w : onAxis.z};
    return (projection * WorldToCameraMatrix()).Inverse().MultiplyPoint(clip);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect px = PixelRect();
    // The reverse mapping: pixel 480 of 1920 becomes 480 / 1920 * 2 - 1 = -0.5.
    return ClipToWorld((screen.x - px.x) / px.width * 2 - 1, (screen.y - px.y) / px.height * 2 - 1, screen.z);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // Unprojecting at both clip planes gives the right direction for perspective and orthographic
    // views alike. The ray starts on the near plane, not at the camera.
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

void Camera::Render() {
    if (DrawingBackend* backend = DrawingBackend::Installed()) backend->RenderCamera(*this);
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorting a copy leaves the list in the order of enabling, which the stable sort keeps among
    // cameras of equal depth.
    std::vector<Camera*> cameras = Registry();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
