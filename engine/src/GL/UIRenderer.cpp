/*
 * Draws the canvases of one camera, or those shown over everything, as textured triangles through
 * a single batch. Render and Sign take the same Walk, which differs only in whether the batch is
 * given a signature. Walk enters each matching canvas with the clip of the masks above it, and
 * DrawTree goes down from there, an object's own graphics before its children, so children lie on
 * top. Mesh graphics and text share mesh_ as scratch space: each fills it and hands it to DrawMesh
 * before the next graphic is drawn.
 */
#include "UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "Render/NamedTextures.h"
#include "Render/TransformMatrix.h"
#include "Text/Fonts.h"
#include "UI/RichText.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Text.h"

namespace engine {

namespace {
// In the order of the world corners: bottom left, top left, top right, bottom right, with v
// growing upwards.
constexpr Vector2 kFullUV[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// The camera that draws a canvas; null when it is drawn over everything.
const Camera* CameraOf(const Canvas& canvas) {
    // A canvas set to a camera that is missing or disabled also gives null, so it is drawn over
    // everything instead of vanishing.
    if (canvas.renderMode != Canvas::RenderMode::ScreenSpaceCamera) return nullptr;
    const Camera* camera = canvas.worldCamera.Get();
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

void WorldCorners(const Graphic& graphic, Vector2 out[4]) {
    Vector3 c[4];
    graphic.GetRectTransform()->GetWorldCorners(c);
    for (int i = 0; i < 4; ++i) out[i] = Vector2(c[i]);
}

// The colour of each laid-out glyph, in line order. The unwrapped layout has a glyph for each code
// point but line breaks, in order; wrapping only leaves out spaces, so glyphs match in order.
std::vector<Rgba8> GlyphColors(const TextLayout& layout, const TextLayout& unwrapped,
                               const std::vector<Rgba8>& colors) {
    std::vector<uint32_t> glyphs;
    for (const TextLine& line : unwrapped.lines)
        for (const TextLine::Glyph& g : line.glyphs) glyphs.push_back(g.index);
    std::vector<Rgba8> out;
    // Only moves forward through the unwrapped glyphs. For "ab cd" wrapped after "ab", the space
    // is missing from the layout; on reaching "c" the search steps over it, and "c" takes colour
    // 3, not 2.
    size_t next = 0;
    for (const TextLine& line : layout.lines)
        for (const TextLine::Glyph& g : line.glyphs) {
            while (next < glyphs.size() && glyphs[next] != g.index) ++next;
            // Glyphs that find no match or no colour of their own take the last colour, or a
            // default one if there are none.
            out.push_back(next < glyphs.size() && next < colors.size() ? colors[next++]
                          : colors.empty()                             ? Rgba8{}
                                                                       : colors.back());
        }
    return out;
}

// Narrows the clip to the screen bounds of each enabled mask on the object.
void ClipToMasks(const SceneObject& object, std::optional<Rect>& clip) {
    auto* rt = dynamic_cast<const RectTransform*>(object.GetTransform());
    if (!rt) return;
    for (const RectMask* mask : object.GetAll<RectMask>()) {
        if (!mask->IsActiveAndEnabled()) continue;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // The smallest and largest corner coordinates are used, so a rotated mask clips to its
        // upright bounding box, not to its own outline.
        Vector2 lo(c[0]), hi(c[0]);
        for (const Vector3& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        if (clip) {
            // Masks intersect: a clip from 0 to 100 and a mask from 50 to 150 leave 50 to 100.
            lo = {std::max(lo.x, clip->XMin()), std::max(lo.y, clip->YMin())};
            hi = {std::min(hi.x, clip->XMax()), std::min(hi.y, clip->YMax())};
        }
        // Masks that do not overlap give a rectangle of size zero, not a negative one. The
        // optional stays set, as an empty one would mean no clipping at all.
        clip = Rect{lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
    }
}
}  // namespace

void UIRenderer::BeginFrame() { glyphs_.BeginFrame(); }

void UIRenderer::Render(const Camera* camera) { Walk(camera, nullptr); }

void UIRenderer::Sign(const Camera* camera, FrameSignature& signature) {
    Walk(camera, &signature);
    // Glyphs may move to a new atlas page during the walk; adding the page count makes such a
    // frame sign differently.
    signature.Add(glyphs_.PageCount());
}

void UIRenderer::Walk(const Camera* camera, FrameSignature* signature) {
    batch_.Begin(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), signature);
    for (const Canvas* canvas : Canvas::ActiveCanvases())
        if (CameraOf(*canvas) == camera) {
            std::optional<Rect> clip;
            // DrawTree starts at the canvas itself, so the masks on the ancestors of a nested
            // canvas have to be gathered here.
            for (const Transform* t = canvas->GetTransform()->Parent(); t; t = t->Parent())
                ClipToMasks(*t->GetSceneObject(), clip);
            DrawTree(*canvas->GetSceneObject(), clip);
        }
    batch_.End();
}

// The clip is passed by value: what an object's masks take away holds for its subtree and leaves
// its siblings alone.
void UIRenderer::DrawTree(const SceneObject& object, std::optional<Rect> clip) {
    ClipToMasks(object, clip);
    // Each object sets its clip before drawing its own graphics, so nothing needs restoring after
    // a child changed it. A mask also clips the graphics on its own object.
    batch_.SetClip(clip);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->GetRectTransform()) continue;
        float alpha = CanvasGroup::EffectiveAlpha(&object);
        // Meshes and text carry colours per vertex or glyph, so they take the group alpha
        // separately and leave before it is folded into a single colour below.
        if (auto* mesh = dynamic_cast<MeshGraphic*>(graphic)) {
            Draw(*mesh, alpha);
            continue;
        }
        if (auto* text = dynamic_cast<const Text*>(graphic)) {
            Draw(*text, alpha);
            continue;
        }
        Color c = graphic->color;
        // A graphic at alpha 0.8 in groups of effective alpha 0.5 is drawn at 0.4.
        c.a *= alpha;
        if (c.a <= 0) continue;
        Rgba8 color = Rgba8::FromColor(c);
        if (auto* image = dynamic_cast<const Image*>(graphic))
            Draw(*image, color);
        else if (auto* raw = dynamic_cast<const RawImage*>(graphic))
            Draw(*raw, color);
    }
    const Transform* t = object.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        const SceneObject* child = t->GetChild(i)->GetSceneObject();
        // The object's own flag is enough, as the walk does not go below an inactive child.
        if (!child->ActiveSelf()) continue;
        const Canvas* nested = child->Get<Canvas>();
        // An enabled nested canvas is drawn by its own turn in Walk and would appear twice if
        // entered here. One that is disabled does not stop the walk, and its object draws as part
        // of this canvas.
        if (nested && nested->IsActiveAndEnabled()) continue;
        DrawTree(*child, clip);
    }
}

void UIRenderer::DrawQuad(const Graphic& graphic, const Vector2 uv[4], Rgba8 color, GLuint texture) {
    Vector2 corners[4];
    WorldCorners(graphic, corners);
    batch_.AddQuad(corners, uv, color, texture);
}

void UIRenderer::Draw(const Image& image, Rgba8 color) {
    auto sprite = FindNamedTexture(image.spriteName);
    // Without a sprite, a white texture lets the vertex colour show unchanged.
    GLuint texture = sprite ? resources_.Texture(sprite) : resources_.Solid(kWhite);
    // A sliced image without a sprite has no borders to cut and falls through to the plain quad.
    if (image.type == Image::Type::Sliced && sprite) {
        DrawSliced(image, *sprite, FindSpriteBorder(image.spriteName), color, texture);
        return;
    }
    if (image.type != Image::Type::Filled) {
        DrawQuad(image, kFullUV, color, texture);
        return;
    }
    // Filled from the left edge.
    float f = Math::Clamp01(image.fillAmount);
    if (f <= 0) return;
    Vector2 c[4];
    WorldCorners(image, c);
    // Corners and texture coordinates are cut by the same fraction, so the picture is uncovered,
    // not squeezed: at 0.25 an element 200 wide shows the left quarter of its sprite over 50
    // units.
    Vector2 corners[4] = {c[0], c[1], c[1] + (c[2] - c[1]) * f, c[0] + (c[3] - c[0]) * f};
    Vector2 uv[4] = {{0, 0}, {0, 1}, {f, 1}, {f, 0}};
    batch_.AddQuad(corners, uv, color, texture);
}

// Nine pieces: corners at the sprite's pixel size (one pixel a unit of the element), edges
// stretched along them, the middle both ways. Borders wider than the element shrink in proportion.
void UIRenderer::DrawSliced(const Image& image, const Texture2D& sprite, RectOffset border, Rgba8 color,
                            GLuint texture) {
    Rect r = image.GetRectTransform()->GetRect();
    auto l = static_cast<float>(border.left), rt = static_cast<float>(border.right);
    auto b = static_cast<float>(border.bottom), t = static_cast<float>(border.top);
    // One factor for both directions keeps the corners in proportion, and the 1 keeps them from
    // growing. Borders of 20 and 20 in a width of 30 give 0.75, so each side takes 15 and no
    // middle is left.
    float fit = std::min({1.0f, l + rt > 0 ? r.width / (l + rt) : 1.0f, b + t > 0 ? r.height / (b + t) : 1.0f});
    const float xs[4] = {r.XMin(), r.XMin() + l * fit, r.XMax() - rt * fit, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + b * fit, r.YMax() - t * fit, r.YMax()};
    auto w = static_cast<float>(std::max(1, sprite.Width())), h = static_cast<float>(std::max(1, sprite.Height()));
    // The texture cuts do not use the fit: a shrunken corner still shows its whole part of the
    // sprite.
    const float us[4] = {0, l / w, 1 - rt / w, 1};
    const float vs[4] = {0, b / h, 1 - t / h, 1};
    Matrix4x4 toWorld = LocalToWorldMatrix(*image.GetRectTransform());
    // The cuts are made in the element's own space and transformed afterwards, so the pieces
    // follow its rotation and scale.
    auto at = [&](int i, int j) { return Vector2(toWorld.MultiplyPoint3x4({xs[i], ys[j], 0})); };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips pieces without area; with all borders zero only the middle one remains.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector2 corners[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            Vector2 uv[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            batch_.AddQuad(corners, uv, color, texture);
        }
}

void UIRenderer::Draw(const RawImage& image, Rgba8 color) {
    // A texture set directly wins over one found by name; with neither, the rectangle is filled
    // with the plain colour.
    auto picture = image.texture ? image.texture : FindNamedTexture(image.textureName);
    GLuint texture = picture ? resources_.Texture(picture) : resources_.Solid(kWhite);
    Rect r = image.uvRect;
    Vector2 uv[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    DrawQuad(image, uv, color, texture);
}

void UIRenderer::Draw(MeshGraphic& graphic, float alpha) {
    if (alpha <= 0) return;
    graphic.BuildMesh(mesh_);
    DrawMesh(graphic, alpha, resources_.Solid(kWhite));
}

// Vertices are in the element's space, relative to its pivot.
void UIRenderer::DrawMesh(const Graphic& graphic, float alpha, GLuint texture) {
    Matrix4x4 toWorld = LocalToWorldMatrix(*graphic.GetRectTransform());
    const auto& vertices = mesh_.Vertices();
    const auto& indices = mesh_.Indices();
    // An index out of range drops only its own triangle.
    auto valid = [&](size_t i) { return indices[i] >= 0 && static_cast<size_t>(indices[i]) < vertices.size(); };
    // Written as i + 2 < size because the size is unsigned and subtracting from it would wrap on
    // an empty mesh. One or two left-over indices are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!valid(i) || !valid(i + 1) || !valid(i + 2)) continue;
        Vector2 corners[3], uv[3];
        Rgba8 colors[3];
        for (size_t k = 0; k < 3; ++k) {
            const UIVertex& v = vertices[static_cast<size_t>(indices[i + k])];
            corners[k] = Vector2(toWorld.MultiplyPoint3x4(v.position));
            uv[k] = v.uv0;
            colors[k] = v.color;
            // Group alpha is applied here, after any mesh effects have run, so it also covers
            // vertices they added.
            colors[k].a = static_cast<uint8_t>(std::lround(v.color.a * alpha));
        }
        batch_.AddTriangle(corners, uv, colors, texture);
    }
}

// Laid out in screen pixels at the label's drawn size, wrapped at its rectangle's width, with
// baselines and pen positions on whole pixels; the glyph quads then go through the object's mesh
// effects in the label's own space. Rotation is not followed by the layout.
void UIRenderer::Draw(const Text& text, float alpha) {
    FontFace* face = Fonts::Get().Face(text.font);
    Rect local = text.GetRectTransform()->GetRect();
    if (alpha <= 0 || !face || text.text.empty() || local.height <= 0) return;
    Vector2 c[4];
    WorldCorners(text, c);
    int size = Fonts::DrawnSize(text, text.DrawnFontSize());
    float left = c[0].x, right = c[2].x, bottom = c[0].y, top = c[2].y;
    // A rectangle as wide as the measured text holds it, whatever rounding its scale brought.
    constexpr float kWidthSlack = 1e-3f;
    Rgba8 color = Rgba8::FromColor(text.color);
    RichText rich = text.richText ? RichText::Parse(text.text, color) : RichText{text.text, {}, false};
    TextLayout layout = Fonts::Layout(rich.plain, *face, size, right - left + kWidthSlack);
    // Only tagged text needs a colour per glyph, and with it the second, unwrapped layout (width
    // 0) to match against.
    std::vector<Rgba8> colors = rich.tagged
                                    ? GlyphColors(layout, Fonts::Layout(rich.plain, *face, size, 0), rich.colors)
                                    : std::vector<Rgba8>();

    // Glyphs are placed in screen pixels, but mesh effects and DrawMesh expect the label's space.
    // DrawMesh applies the forward matrix again, which brings unmodified quads back to their whole
    // pixels.
    Matrix4x4 toLocal = LocalToWorldMatrix(*text.GetRectTransform()).Inverse();
    auto vertex = [&](float x, float y, float u, float v, Rgba8 c) {
        return UIVertex{toLocal.MultiplyPoint3x4({x, y, 0}), c, {u, v}};
    };
    int anchor = static_cast<int>(text.alignment);
    // The alignment counts row by row: 5 gives column 2 and row 1, right and middle.
    int column = anchor % 3, row = anchor / 3;  // left/centre/right, upper/middle/lower
    // The y axis points up and lines are stacked downwards from here. For a middle row with top
    // 100, bottom 0 and a text height of 40, the block starts at 70.
    float blockTop = row == 0 ? top : row == 1 ? (top + bottom + layout.Height()) / 2 : bottom + layout.Height();
    // All glyphs of the label come from one atlas page: when a page fills up halfway, the label
    // is laid again on the new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t page = glyphs_.PageCount();
        // A second attempt must not keep quads whose coordinates refer to the earlier page.
        mesh_.Clear();
        size_t glyphNumber = 0;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const TextLine& line = layout.lines[i];
            float baseline = std::round(blockTop - layout.ascender - static_cast<float>(i) * layout.lineHeight);
            float start = std::round(column == 0   ? left
                                     : column == 1 ? (left + right - line.width) / 2
                                                   : right - line.width);
            for (const TextLine::Glyph& g : line.glyphs) {
                Rgba8 c = colors.empty() ? color : colors[glyphNumber];
                // Counted before blank glyphs are skipped, because colors has an entry for those
                // too; counting later would shift the colours after each space.
                ++glyphNumber;
                const GlyphAtlas::Glyph& glyph = glyphs_.Get(*g.face, g.index, size);
                if (glyph.width == 0 || glyph.height == 0) continue;
                if (glyph.colored) c = {255, 255, 255, c.a};  // its own colours, with the text's alpha
                float x0 = std::round(start + g.x) + static_cast<float>(glyph.left);
                float y1 = baseline + static_cast<float>(glyph.top);
                float x1 = x0 + static_cast<float>(glyph.width), y0 = y1 - static_cast<float>(glyph.height);
                Vector2 tl = glyph.uvTopLeft, br = glyph.uvBottomRight;
                mesh_.AddUIVertexQuad({vertex(x0, y0, tl.x, br.y, c), vertex(x0, y1, tl.x, tl.y, c),
                                       vertex(x1, y1, br.x, tl.y, c), vertex(x1, y0, br.x, br.y, c)});
            }
        }
        if (glyphs_.PageCount() == page) break;
    }
    UIMeshEffect::ModifyMeshOf(*text.GetSceneObject(), mesh_);
    // The texture is asked for only now, after the last glyph lookup, since a lookup may have
    // opened a new page.
    DrawMesh(text, alpha, glyphs_.GetTexture());
}

}  // namespace engine
