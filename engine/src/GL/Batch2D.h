// Engine-internal: 2D triangles in pixel coordinates drawn in the order they are added, one draw
// call per run of triangles with the same texture. Used for the UI and the fade overlay.
#pragma once

#include <optional>
#include <vector>

#include "FrameSignature.h"
#include "GL.h"
#include "Programs.h"
#include "engine/Math.h"

namespace engine {

class Batch2D {
public:
    explicit Batch2D(const Program2D& program);
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Starts drawing into the bound frame buffer's viewport, which shows the pixel area
    // (0, 0)-(width, height); alpha-blended, without depth. With a signature, nothing is drawn: what
    // would be (triangles, textures, clips) goes into the signature instead.
    void Begin(float width, float height, FrameSignature* signature = nullptr);
    // Corners and texture coordinates in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 corners[4], const Vector2 uv[4], Rgba8 color, GLuint texture);
    // One triangle with texture coordinates and a colour per corner.
    void AddTriangle(const Vector2 corners[3], const Vector2 uv[3], const Rgba8 colors[3], GLuint texture);
    // Later triangles show only inside the rectangle of the pixel area (to whole pixels of the
    // viewport); nullopt shows them whole.
    void SetClip(const std::optional<Rect>& clip);
    void End();

private:
    struct Vertex {
        float x, y, u, v;
        Rgba8 color;
    };
    void Use(GLuint texture);
    void Flush();
    const Program2D& program_;
    GLuint vao_ = 0, buffer_ = 0;
    GLuint texture_ = 0;
    std::optional<Rect> clip_;
    GLint viewport_[4] = {};
    Vector2 scale_;  // viewport pixels per unit of the pixel area
    std::vector<Vertex> vertices_;
    FrameSignature* signature_ = nullptr;
};

}  // namespace engine
