#include "engine/Paint/Painting.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A triangle in texel space: texel (x, y) has its centre at (x, y), so uv (0, 0) is (-0.5, -0.5).
struct TexelTriangle {
    Vector2 t[3];
    Vector3 p[3];
    float area = 0;  // twice the signed area, positive after orientation
};

float Edge(Vector2 a, Vector2 b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

// A texel centre on an edge shared by two triangles belongs to one of them only: the one for
// which the edge runs upwards (or leftwards when level).
bool Owns(Vector2 a, Vector2 b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

bool Inside(float e, bool owns) { return e > 0 || (e == 0 && owns); }

// Unit vectors across the brush's square, perpendicular to `normal`: right and up as seen by a
// viewer facing the surface, upright as far as the surface allows, so the shape is not mirrored.
void ShapeAxes(Vector3 normal, Vector3& across, Vector3& up) {
    const Vector3 n = normal.Normalized();
    const Vector3 helper = std::abs(n.y) < 0.99f ? Vector3::Up() : Vector3::Forward();
    across = Vector3::Cross(n, helper).Normalized();
    up = Vector3::Cross(across, n);
}

float ShapeAlpha(const Texture2D& shape, float s, float t) {
    if (s < 0 || s >= 1 || t < 0 || t >= 1) return 0;
    const int x = std::min(static_cast<int>(s * static_cast<float>(shape.Width())), shape.Width() - 1);
    const int y = std::min(static_cast<int>(t * static_cast<float>(shape.Height())), shape.Height() - 1);
    return static_cast<float>(shape.GetPixels32()[static_cast<size_t>(y) * shape.Width() + x].a) / 255.0f;
}

}  // namespace

void TexelRect::Include(int x, int y) {
    if (Empty()) {
        xMin = xMax = x;
        yMin = yMax = y;
        return;
    }
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
}

Rgba8 BlendTexel(Rgba8 below, Color paint, float coverage, PaintBlend blend) {
    const float strength = std::clamp(coverage * paint.a, 0.0f, 1.0f);
    const Color d = below.ToColor();
    if (blend == PaintBlend::Erase) return Rgba8::FromColor({d.r, d.g, d.b, d.a * (1 - strength)});
    const float keep = d.a * (1 - strength);
    const float a = strength + keep;
    if (a <= 0) return Rgba8::FromColor(Color::Clear());
    return Rgba8::FromColor({(paint.r * strength + d.r * keep) / a, (paint.g * strength + d.g * keep) / a,
                             (paint.b * strength + d.b * keep) / a, a});
}

TexelRect PaintStamp(Texture2D& texture, const PaintSurface& surface, const BrushStamp& stamp) {
    TexelRect changed;
    const int width = texture.Width(), height = texture.Height();
    if (stamp.radius <= 0 || width <= 0 || height <= 0 || surface.uv.size() < surface.positions.size()) return changed;
    const std::span<Rgba8> pixels = texture.MutablePixels32();
    const float r = stamp.radius, r2 = r * r;
    const Vector3 lo = stamp.center - Vector3(r, r, r), hi = stamp.center + Vector3(r, r, r);
    Vector3 across, up;
    if (stamp.shape) ShapeAxes(stamp.normal, across, up);
    const float soft = std::max(1 - stamp.hardness, 1e-6f);

    for (size_t i = 0; i + 2 < surface.triangles.size(); i += 3) {
        TexelTriangle tri;
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const uint32_t index = surface.triangles[i + static_cast<size_t>(k)];
            if (index >= surface.positions.size()) valid = false;
            if (!valid) break;
            tri.p[k] = surface.positions[index];
            tri.t[k] = {surface.uv[index].x * static_cast<float>(width) - 0.5f,
                        surface.uv[index].y * static_cast<float>(height) - 0.5f};
        }
        if (!valid) continue;
        // Triangles out of the brush's box are passed over before any texel is looked at.
        const Vector3& a = tri.p[0];
        const Vector3& b = tri.p[1];
        const Vector3& c = tri.p[2];
        if (std::max({a.x, b.x, c.x}) < lo.x || std::min({a.x, b.x, c.x}) > hi.x || std::max({a.y, b.y, c.y}) < lo.y ||
            std::min({a.y, b.y, c.y}) > hi.y || std::max({a.z, b.z, c.z}) < lo.z || std::min({a.z, b.z, c.z}) > hi.z)
            continue;
        tri.area = Edge(tri.t[0], tri.t[1], tri.t[2].x, tri.t[2].y);
        if (tri.area == 0) continue;
        if (tri.area < 0) {
            std::swap(tri.t[1], tri.t[2]);
            std::swap(tri.p[1], tri.p[2]);
            tri.area = -tri.area;
        }
        const bool owns0 = Owns(tri.t[1], tri.t[2]), owns1 = Owns(tri.t[2], tri.t[0]), owns2 = Owns(tri.t[0], tri.t[1]);
        const int x0 = std::max(0, static_cast<int>(std::ceil(std::min({tri.t[0].x, tri.t[1].x, tri.t[2].x}))));
        const int x1 =
            std::min(width - 1, static_cast<int>(std::floor(std::max({tri.t[0].x, tri.t[1].x, tri.t[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::ceil(std::min({tri.t[0].y, tri.t[1].y, tri.t[2].y}))));
        const int y1 =
            std::min(height - 1, static_cast<int>(std::floor(std::max({tri.t[0].y, tri.t[1].y, tri.t[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            const float fy = static_cast<float>(y);
            for (int x = x0; x <= x1; ++x) {
                const float fx = static_cast<float>(x);
                const float e0 = Edge(tri.t[1], tri.t[2], fx, fy), e1 = Edge(tri.t[2], tri.t[0], fx, fy),
                            e2 = Edge(tri.t[0], tri.t[1], fx, fy);
                if (!Inside(e0, owns0) || !Inside(e1, owns1) || !Inside(e2, owns2)) continue;
                const Vector3 p = (tri.p[0] * e0 + tri.p[1] * e1 + tri.p[2] * e2) / tri.area;
                const Vector3 offset = p - stamp.center;
                const float d2 = offset.SqrMagnitude();
                if (d2 >= r2) continue;
                const float reach = std::sqrt(d2) / r;
                float coverage = reach <= stamp.hardness ? 1.0f : 1 - (reach - stamp.hardness) / soft;
                if (stamp.shape)
                    coverage *= ShapeAlpha(*stamp.shape, Vector3::Dot(offset, across) / (2 * r) + 0.5f,
                                           Vector3::Dot(offset, up) / (2 * r) + 0.5f);
                if (coverage <= 0) continue;
                Rgba8& texel = pixels[static_cast<size_t>(y) * width + x];
                texel = BlendTexel(texel, stamp.color, coverage, stamp.blend);
                changed.Include(x, y);
            }
        }
    }
    return changed;
}

void FillTexture(Texture2D& texture, Color color, float opacity) {
    const float coverage = std::clamp(opacity, 0.0f, 1.0f);
    for (Rgba8& texel : texture.MutablePixels32()) texel = BlendTexel(texel, color, coverage, PaintBlend::Over);
    texture.Apply();
}

}  // namespace engine
