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
    Vector3 jx, jy;  // the surface's steps per texel along x and y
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

// Narrows the texel box [lowX, highX] × [lowY, highY] of a triangle to the part the ball around
// `center` can reach: on the triangle's plane the ball is a disc, which the map from texels to the
// surface turns into an ellipse in texel space. False when the ball misses the plane.
bool Reach(TexelTriangle& tri, Vector3 center, float r2, float& lowX, float& highX, float& lowY, float& highY) {
    const Vector2 e1 = tri.t[1] - tri.t[0], e2 = tri.t[2] - tri.t[0];
    const Vector3 p1 = tri.p[1] - tri.p[0], p2 = tri.p[2] - tri.p[0];
    const float det = e1.x * e2.y - e2.x * e1.y;
    tri.jx = (p1 * e2.y - p2 * e1.y) / det;
    tri.jy = (p2 * e1.x - p1 * e2.x) / det;
    const Vector3 jx = tri.jx, jy = tri.jy;
    const float mxx = Vector3::Dot(jx, jx), mxy = Vector3::Dot(jx, jy), myy = Vector3::Dot(jy, jy);
    const float detM = mxx * myy - mxy * mxy;
    if (!(detM > 1e-20f)) return true;  // a sliver: keep the whole box
    // The texel (offset from t0) nearest to the centre, and the centre's height over the plane.
    const Vector3 toCenter = center - tri.p[0];
    const float bx = Vector3::Dot(jx, toCenter), by = Vector3::Dot(jy, toCenter);
    const float dx = (myy * bx - mxy * by) / detM, dy = (mxx * by - mxy * bx) / detM;
    const float h2 = (jx * dx + jy * dy - toCenter).SqrMagnitude();
    if (h2 >= r2) return false;
    const float halfX = std::sqrt((r2 - h2) * myy / detM) + 1, halfY = std::sqrt((r2 - h2) * mxx / detM) + 1;
    const float cx = tri.t[0].x + dx, cy = tri.t[0].y + dy;
    lowX = std::max(lowX, cx - halfX);
    highX = std::min(highX, cx + halfX);
    lowY = std::max(lowY, cy - halfY);
    highY = std::min(highY, cy + halfY);
    return lowX <= highX && lowY <= highY;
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
        const float step0 = tri.t[1].y - tri.t[2].y, step1 = tri.t[2].y - tri.t[0].y, step2 = tri.t[0].y - tri.t[1].y;
        float lowX = std::min({tri.t[0].x, tri.t[1].x, tri.t[2].x}),
              highX = std::max({tri.t[0].x, tri.t[1].x, tri.t[2].x});
        float lowY = std::min({tri.t[0].y, tri.t[1].y, tri.t[2].y}),
              highY = std::max({tri.t[0].y, tri.t[1].y, tri.t[2].y});
        if (!Reach(tri, stamp.center, r2, lowX, highX, lowY, highY)) continue;
        const int x0 = std::max(0, static_cast<int>(std::ceil(lowX)));
        const int x1 = std::min(width - 1, static_cast<int>(std::floor(highX)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(lowY)));
        const int y1 = std::min(height - 1, static_cast<int>(std::floor(highY)));
        for (int y = y0; y <= y1; ++y) {
            const float fy = static_cast<float>(y);
            // The surface point of each texel, less the centre, and the edge functions, stepped
            // along the row.
            const float fx0 = static_cast<float>(x0);
            Vector3 offset = tri.p[0] + tri.jx * (fx0 - tri.t[0].x) + tri.jy * (fy - tri.t[0].y) - stamp.center;
            float e0 = Edge(tri.t[1], tri.t[2], fx0, fy), e1 = Edge(tri.t[2], tri.t[0], fx0, fy),
                  e2 = Edge(tri.t[0], tri.t[1], fx0, fy);
            int first = -1, last = -1;  // the texels the row painted
            for (int x = x0; x <= x1; ++x, offset += tri.jx, e0 += step0, e1 += step1, e2 += step2) {
                const float d2 = offset.SqrMagnitude();
                if (d2 >= r2 || !Inside(e0, owns0) || !Inside(e1, owns1) || !Inside(e2, owns2)) continue;
                const float reach = std::sqrt(d2) / r;
                float coverage = reach <= stamp.hardness ? 1.0f : 1 - (reach - stamp.hardness) / soft;
                if (stamp.shape)
                    coverage *= ShapeAlpha(*stamp.shape, Vector3::Dot(offset, across) / (2 * r) + 0.5f,
                                           Vector3::Dot(offset, up) / (2 * r) + 0.5f);
                if (coverage <= 0) continue;
                Rgba8& texel = pixels[static_cast<size_t>(y) * width + x];
                texel = BlendTexel(texel, stamp.color, coverage, stamp.blend);
                if (first < 0) first = x;
                last = x;
            }
            if (first >= 0) {
                changed.Include(first, y);
                changed.Include(last, y);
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
