// Painting in texture space: a brush touches the texels whose place on the mesh's surface lies
// within its reach, found by drawing the mesh's triangles in uv space. Texels hold sRGB-encoded
// colour with straight alpha; paint goes over what is there, an eraser takes coverage away.
#pragma once

#include <span>

#include "engine/Math.h"
#include "engine/Render/Texture.h"

namespace engine {

// The triangles of a mesh in its object's space, with one uv per vertex.
struct PaintSurface {
    std::span<const Vector3> positions;
    std::span<const Vector2> uv;
    std::span<const uint32_t> triangles;
};

enum class PaintBlend { Over, Erase };

// One touch of a brush, in the surface's space.
struct BrushStamp {
    Vector3 center;
    float radius = 0.1f;
    Color color = Color::Black();  // its alpha scales the coverage
    PaintBlend blend = PaintBlend::Over;
    // Share of the radius painted at full strength; beyond it coverage falls off to 0 at the rim.
    float hardness = 1;
    // A stamped shape: coverage is also multiplied by the shape's alpha where the point lies,
    // projected along `normal` onto the brush's square of side 2 × radius. Null paints a ball.
    const Texture2D* shape = nullptr;
    Vector3 normal = Vector3::Forward();
};

// The texel rectangle a stroke has changed (empty when none).
struct TexelRect {
    int xMin = 0, yMin = 0, xMax = -1, yMax = -1;  // inclusive
    bool Empty() const { return xMax < xMin || yMax < yMin; }
    void Include(int x, int y);
};

// Blends the stamp into every texel of `texture` whose surface point it reaches; the changed texels'
// rectangle is returned. The texture is not applied.
TexelRect PaintStamp(Texture2D& texture, const PaintSurface& surface, const BrushStamp& stamp);
// Blends `color` over every texel with `opacity` (0 to 1) of coverage. Applies the texture.
void FillTexture(Texture2D& texture, Color color, float opacity);
// One texel blended as PaintStamp blends it, with the given coverage (0 to 1).
Rgba8 BlendTexel(Rgba8 below, Color paint, float coverage, PaintBlend blend);

}  // namespace engine
