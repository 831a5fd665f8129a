// A camera: projection, what it sees (culling mask by layer), draw order and viewport.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    ENGINE_COMPONENT(Camera)
    void SerializeFields(FieldVisitor& v) override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    int cullingMask = -1;  // every layer
    float depth = 0.0f;
    Rect rect{0, 0, 1, 1};  // viewport, as fractions of the screen
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

    // Pixel size of what the camera draws into (the screen, for now).
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const { return PixelHeight() > 0 ? PixelWidth() / PixelHeight() : 1.0f; }
};

}  // namespace engine
