// Engine-internal: draws canvases depth first in sibling order: images (sprites named by
// spriteName, white without one; filled images cut from the left; sliced ones nine-sliced by the
// sprite's border file, NamedTextures.h), raw images (texture, else textureName; uvRect), and the
// meshes of text (colour tags of rich text applied) and of mesh graphics after their effects. Each is tinted by its colour (a mesh by its vertex colours)
// and the alpha of its canvas groups, and clipped by the enclosing RectMasks. A nested canvas that
// is enabled draws in its own turn.
#pragma once

#include <optional>

#include "Batch2D.h"
#include "GLResources.h"
#include "GlyphAtlas.h"
#include "engine/UI/UIMeshBuilder.h"

namespace engine {

class Camera;
class SceneObject;
class Graphic;
class Image;
class MeshGraphic;
class RawImage;
class Text;
class Texture2D;

class UIRenderer {
public:
    UIRenderer(Batch2D& batch, GLResources& resources) : batch_(batch), resources_(resources) {}

    // The canvases a camera draws (screen-space-camera canvases of that camera), or with camera
    // null those drawn over everything, into the bound viewport, which shows the whole screen.
    void Render(const Camera* camera);
    // Adds to the signature what Render would draw (no drawing; textures whose pixels changed are
    // uploaded, glyphs rasterised).
    void Sign(const Camera* camera, FrameSignature& signature);
    // Before the frame's first Render.
    void BeginFrame();

private:
    void Walk(const Camera* camera, FrameSignature* signature);
    // The object and those below it, clipped to clip (screen pixels; nullopt clips nothing) and to
    // their masks.
    void DrawTree(const SceneObject& object, std::optional<Rect> clip);
    void Draw(const Image& image, Rgba8 color);
    void DrawSliced(const Image& image, const Texture2D& sprite, RectOffset border, Rgba8 color, GLuint texture);
    void Draw(const RawImage& image, Rgba8 color);
    void Draw(const Text& text, float alpha);
    void Draw(MeshGraphic& graphic, float alpha);
    // mesh_, tinted by alpha.
    void DrawMesh(const Graphic& graphic, float alpha, GLuint texture);
    void DrawQuad(const Graphic& graphic, const Vector2 uv[4], Rgba8 color, GLuint texture);
    void DrawSliced(const Image& image, const Texture2D& sprite, Rgba8 color, GLuint texture);

    Batch2D& batch_;
    GLResources& resources_;
    GlyphAtlas glyphs_;
    UIMeshBuilder mesh_;  // the element's mesh being drawn, kept for its capacity
};

}  // namespace engine
