#include "engine/Camera.h"

#include "engine/Screen.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

void Camera::SerializeFields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("cullingMask", cullingMask);
    v("depth", depth);
    v("backgroundColor", backgroundColor);
}

float Camera::PixelWidth() const { return static_cast<float>(Screen::width()) * rect.width; }
float Camera::PixelHeight() const { return static_cast<float>(Screen::height()) * rect.height; }

}  // namespace engine
