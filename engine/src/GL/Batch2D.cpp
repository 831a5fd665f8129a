/*
 * Collects 2D triangles and sends them to GL in runs that share one texture and one clip. Adding a
 * triangle puts vertices into a vector, which is flushed when the texture or clip changes and at
 * End. If Begin was given a signature, Flush feeds the same runs into it instead of drawing them.
 * Triangles go between Begin and End, because Begin sets up the GL state that the runs rely on.
 */
#include "Batch2D.h"

#include <cmath>
#include <cstddef>

namespace engine {

Batch2D::Batch2D(const Program2D& program) : program_(program) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // The colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

Batch2D::~Batch2D() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

void Batch2D::Begin(float width, float height, FrameSignature* signature) {
    texture_ = 0;
    clip_.reset();
    vertices_.clear();
    signature_ = signature;
    if (signature_) {
        signature_->Add(width);
        signature_->Add(height);
        return;
    }
    glUseProgram(program_.program.Id());
    Matrix4x4 projection = Matrix4x4::Ortho(0, width, 0, height, -1, 1);
    glUniformMatrix4fv(program_.projection, 1, GL_FALSE, projection.m);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage instead of being scaled by itself: half-transparent over opaque
    // gives 0.5 + 1 × 0.5 = 1, so an opaque target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    scale_ = {static_cast<float>(viewport_[2]) / width, static_cast<float>(viewport_[3]) / height};
}

void Batch2D::Use(GLuint texture) {
    if (texture == texture_) return;
    // The waiting vertices belong to the old texture, so they go out before the new one is stored.
    Flush();
    texture_ = texture;
}

void Batch2D::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
}

void Batch2D::AddQuad(const Vector2 corners[4], const Vector2 uv[4], Rgba8 color, GLuint texture) {
    Use(texture);
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i].x, corners[i].y, uv[i].x, uv[i].y, color});
}

void Batch2D::AddTriangle(const Vector2 corners[3], const Vector2 uv[3], const Rgba8 colors[3], GLuint texture) {
    Use(texture);
    for (int i = 0; i < 3; ++i) vertices_.push_back({corners[i].x, corners[i].y, uv[i].x, uv[i].y, colors[i]});
}

void Batch2D::End() {
    Flush();
    if (!signature_) glDisable(GL_SCISSOR_TEST);
    signature_ = nullptr;
}

void Batch2D::Flush() {
    // A clip that is set and replaced without a triangle in between leaves no trace, in the
    // drawing or in the signature.
    if (vertices_.empty()) return;
    if (signature_) {
        signature_->Add(texture_);
        signature_->Add(clip_.has_value());
        if (clip_) signature_->Add(*clip_);
        signature_->AddAll(std::span<const Vertex>(vertices_));
        vertices_.clear();
        return;
    }
    if (clip_) {
        auto pixel = [](float v, float scale, GLint origin) {
            return origin + static_cast<GLint>(std::lround(v * scale));
        };
        // Each edge is rounded by itself, so clips that share an edge meet without gap or overlap.
        // With scale 2 and viewport origin 10, an edge at 5.25 becomes 10 + lround(10.5) = 21.
        GLint x0 = pixel(clip_->XMin(), scale_.x, viewport_[0]), x1 = pixel(clip_->XMax(), scale_.x, viewport_[0]);
        GLint y0 = pixel(clip_->YMin(), scale_.y, viewport_[1]), y1 = pixel(clip_->YMax(), scale_.y, viewport_[1]);
        glEnable(GL_SCISSOR_TEST);
        // GL rejects negative sizes, so a clip turned inside out becomes an empty one.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace engine
