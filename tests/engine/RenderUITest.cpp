// Offscreen rendering of the interface: canvases in sibling order, sliced and clamped sprites, masks,
// raw images and mesh graphics.
#include <gtest/gtest.h>

#include "engine/Render/RenderTexture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/UIMeshBuilder.h"
#include "RenderOffscreenFixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Fills its rectangle with one quad in its colour.
class Panel : public MeshGraphic {
protected:
    // Corners are in the rectangle's own local space, in the order bottom left, top left, top
    // right, bottom right. All four share one colour, so any gradient in the final picture comes
    // from a mesh effect.
    void OnPopulateMesh(UIMeshBuilder& vh) override {
        engine::Rect r = GetRectTransform()->GetRect();
        Rgba8 c = Rgba8::FromColor(color);
        vh.AddUIVertexQuad({{{r.XMin(), r.YMin(), 0}, c},
                            {{r.XMin(), r.YMax(), 0}, c},
                            {{r.XMax(), r.YMax(), 0}, c},
                            {{r.XMax(), r.YMin(), 0}, c}});
    }
};

// Turns the upper half of a mesh green.
class GreenTop : public UIMeshEffect {
public:
    // Reads the mesh out as a vertex list, recolours it and puts it back as triangles. Height zero
    // is the middle of the rectangle only while its pivot is at mid-height, which the test using
    // this effect relies on. Only vertices change, so a plain quad ends up as a gradient from its
    // bottom colour to green, not as two flat halves.
    void ModifyMesh(UIMeshBuilder& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        for (UIVertex& v : stream)
            if (v.position.y > 0) v.color = {0, 255, 0, 255};
        // Without this the recoloured triangles would be added on top of the original ones, and a
        // half-transparent graphic would be blended twice.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(RenderOffscreenTest, CanvasDrawsInSiblingOrderWithGroupAlpha) {
    MakeCamera({0, 0, -6});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
    SceneObject* canvas = MakeCanvas();
    MakeElement(canvas, {0, 0}, {0.5f, 1})->Add<Image>()->color = red;
    SceneObject* group = MakeElement(canvas, {0.25f, 0}, {0.75f, 1});
    group->Add<CanvasGroup>()->alpha = 0.5f;
    MakeElement(group, {0, 0}, {1, 1})->Add<Image>()->color = green;
    // Covers the whole screen and comes after the group, so if an inactive element were drawn, the
    // points at 30, 130, 175 and 300 would all turn white.
    SceneObject* hidden = MakeElement(canvas, {0, 0}, {1, 1});
    hidden->Add<Image>()->color = white;
    hidden->SetActive(false);
    // Starts at x 192, inside the group, which ends at 240. The point at 230 therefore also shows
    // that this sibling is drawn over the group. The fill ends at 0.6 + 0.4 × 0.5 = 0.8 of the
    // width, x 256, which leaves 300 empty.
    Image* last = MakeElement(canvas, {0.6f, 0}, {1, 1})->Add<Image>();
    last->color = white;
    last->type = Image::Type::Filled;
    last->fillAmount = 0.5f;  // covers 0.6 to 0.8 of the width

    Engine::Tick();
    Texture2D frame = Frame();
    struct Point {
        int x;
        Color expected;
        const char* what;
    } points[] = {
        {30, red, "first sibling"},
        {130, Over({0, 1, 0, 0.5f}, red), "later sibling at half alpha over it"},
        {175, Over({0, 1, 0, 0.5f}, kBackground), "half alpha over the scene"},
        {230, white, "last sibling on top, filled part"},
        {300, kBackground, "beyond the filled part"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, 90, p.expected, 0.01f, p.what);
}

// A 9 × 9 sprite in bands: texels 0-2 and 6-8 outer, 3-5 inner; red where both coordinates are
// outer, blue where both are inner, green elsewhere. Sliced, its 4-texel corners are red with a
// green rim, the edges green, the middle blue.
TEST_F(RenderOffscreenTest, SlicedImagesKeepTheirCornersAndShrinkThemOnlyWhereTheyDoNotFit) {
    Texture2D sprite(9, 9);
    auto inner = [](int t) { return t >= 3 && t <= 5; };
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            sprite.SetPixel(x, y,
                            inner(x) && inner(y)   ? Color{0, 0, 1, 1}
                            : inner(x) || inner(y) ? Color{0, 1, 0, 1}
                                                   : Color{1, 0, 0, 1});
    // Opening an output stream does not create missing folders, so this has to come before both
    // writes.
    std::filesystem::create_directories(fixtureResources_ / "UI");
    const std::vector<uint8_t> png = sprite.EncodeToPNG();
    // The stream is a temporary, so it is flushed and closed at the end of the statement, and the
    // file is complete before the first tick. Binary mode keeps newline bytes in the PNG from
    // being translated on some platforms.
    std::ofstream(fixtureResources_ / "UI" / "Slice.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(fixtureResources_ / "UI" / "Slice.border.json")
        << R"({"left": 4, "right": 4, "top": 4, "bottom": 4})";

    MakeCamera({0, 0, -6});
    SceneObject* canvas = MakeCanvas();
    // Takes pixel edges and turns them into anchor fractions of the screen. The parameters are
    // floats so that the divisions are not done in integers: 10 / 320 must give 0.03125, not 0.
    auto place = [&](float x0, float y0, float x1, float y1) {
        Image* image = MakeElement(canvas, {x0 / kWidth, y0 / kHeight}, {x1 / kWidth, y1 / kHeight})->Add<Image>();
        image->spriteName = "UI/Slice";
        image->type = Image::Type::Sliced;
    };
    // The corners take x 10 to 14 and 206 to 210. Simply stretched, each texel would be about 22
    // pixels wide and the red would reach to about x 76, which is why x 16 tells the two apart.
    place(10, 10, 210, 110);   // room for the 4-unit corners
    // The top and bottom borders need 4 + 4 = 8 units but have 4, so they are halved and no middle
    // row is left. Hence green, not blue, is expected at both y 150 and y 153.
    place(10, 150, 210, 154);  // 4 high: corners shrunk to 2 units
    Engine::Tick();
    Texture2D frame = Frame();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    struct Point {
        int x, y;
        Color expected;
        float tolerance;  // wider where the shrunk sprite is drawn from a smaller mipmap level
        const char* what;
    } points[] = {
        {11, 11, red, 0.05f, "corner"},
        {208, 108, red, 0.05f, "opposite corner"},
        {16, 11, green, 0.05f, "bottom edge beside the corner, where a stretched sprite is still red"},
        {11, 60, green, 0.05f, "left edge"},
        {110, 60, blue, 0.05f, "middle"},
        {110, 150, green, 0.15f, "bottom edge of the low element"},
        {110, 153, green, 0.15f, "top edge of the low element"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, p.y, p.expected, p.tolerance, p.what);
}

TEST_F(RenderOffscreenTest, MasksClipDrawingToTheIntersectionOfTheirRectangles) {
    MakeCamera({0, 0, -6});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    SceneObject* canvas = MakeCanvas();
    SceneObject* outer = MakeElement(canvas, {0.25f, 0}, {0.75f, 1});  // x 80..240
    outer->Add<RectMask>();
    // Spans x 0 to 320, the full screen, so the background seen at x 40 is due to the mask alone.
    MakeElement(outer, {-0.5f, 0}, {1.5f, 1})->Add<Image>()->color = red;
    // The parent is 160 wide from x 80, so this runs from 80 + 0.5 × 160 to 80 + 1.5 × 160. What
    // both masks let through is x 160 to 240, y 90 to 180.
    SceneObject* inner = MakeElement(outer, {0.5f, 0.5f}, {1.5f, 1});  // x 160..320, y 90..180
    inner->Add<RectMask>();
    MakeElement(inner, {-2, -2}, {2, 2})->Add<Image>()->color = green;
    // Takes x 288 to 320, beyond the outer mask, and is a child of the canvas. It would vanish if
    // the outer mask stayed in force after its own children were drawn.
    MakeElement(canvas, {0.9f, 0}, {1, 1})->Add<Image>()->color = white;
    SceneObject* strip = MakeElement(canvas, {0, 0}, {0.1f, 1});  // x 0..32
    strip->Add<RectMask>();
    // Laid by the canvas over x 16..336, y 90..270 (its centre at the strip's pivot plus half the screen).
    SceneObject* nested = SceneObject::Create("Nested", strip->GetTransform(), true);
    nested->Add<Canvas>();
    // Fills the nested canvas, which reaches far past the strip. Blue should remain from x 16 to
    // 32, so 24 shows it and 40 does not.
    MakeElement(nested, {0, 0}, {1, 1})->Add<Image>()->color = blue;

    Engine::Tick();
    Texture2D frame = Frame();
    struct Point {
        int x, y;
        Color expected;
        const char* what;
    } points[] = {
        {40, 90, kBackground, "left of the outer mask"},
        {82, 45, red, "inside the outer mask"},
        {120, 135, red, "inside the outer mask, left of the inner one"},
        {200, 135, green, "inside both masks"},
        {237, 92, green, "inside both masks, by their corner"},
        {200, 45, red, "below the inner mask"},
        {270, 135, kBackground, "inside the inner mask, right of the outer one"},
        {310, 90, white, "a later sibling outside the masks"},
        {24, 135, blue, "a canvas nested in a mask, inside it"},
        {40, 135, kBackground, "a canvas nested in a mask, outside it"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, p.y, p.expected, 0.01f, p.what);
}

TEST_F(RenderOffscreenTest, RawImageShowsItsTextureObjectThroughItsUVRect) {
    MakeCamera({0, 0, -6});
    auto texture = std::make_shared<Texture2D>(2, 1);
    // Point filtering keeps the two texels from blending. With linear filtering, x 200 would
    // sample at about u 0.625 and mix in roughly a quarter of red.
    texture->filterMode = FilterMode::Point;
    texture->SetPixels32({{255, 0, 0, 255}, {0, 0, 255, 255}});
    texture->Apply();
    SceneObject* canvas = MakeCanvas();
    auto* whole = MakeElement(canvas, {0, 0}, {0.5f, 1})->Add<RawImage>();
    whole->texture = texture;
    auto* rightHalf = MakeElement(canvas, {0.5f, 0}, {1, 1})->Add<RawImage>();
    rightHalf->texture = texture;
    // Position then size: u runs from 0.5 to 1 across the element, so the right texel fills it
    // from edge to edge.
    rightHalf->uvRect = {0.5f, 0, 0.5f, 1};

    Engine::Tick();
    Texture2D frame = Frame();
    struct Point {
        int x;
        Color expected;
        const char* what;
    } points[] = {
        {40, {1, 0, 0}, "left texel"},
        {120, {0, 0, 1}, "right texel"},
        {200, {0, 0, 1}, "right half of the UV space, left edge"},
        {300, {0, 0, 1}, "right half of the UV space, right edge"},
    };
    for (const Point& p : points) ExpectColor(frame, p.x, 90, p.expected, 0.01f, p.what);
}

TEST_F(RenderOffscreenTest, RawImageShowsWhatACameraDrewIntoARenderTexture) {
    const Color picture{0.2f, 0.8f, 0.4f, 1};
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = picture;
    // Has the same 16:9 shape as the screen. With its only camera aimed here, nothing clears the
    // screen to the picture's colour, so black is expected beside the raw image.
    camera->targetTexture = std::make_shared<RenderTexture>(64, 36);
    MakeElement(MakeCanvas(), {0, 0}, {0.5f, 1})->Add<RawImage>()->texture = camera->targetTexture;

    // A single tick has to be enough: the camera's drawing must be in the texture before the
    // canvas samples it in the same frame.
    Engine::Tick();
    Texture2D frame = Frame();
    ExpectColor(frame, 80, 90, picture, 0.01f, "raw image");
    ExpectColor(frame, 240, 90, {0, 0, 0}, 0.01f, "beside it, where no camera draws");
}

// Draws the mesh plain, then again once an effect has been added, so the second tick must pick up
// the effect on an element that was already drawn. The group sits on the graphic's own element and
// fades it too.
TEST_F(RenderOffscreenTest, MeshGraphicDrawsItsMeshAfterEffects) {
    MakeCamera({0, 0, -6});
    SceneObject* element = MakeElement(MakeCanvas(), {0.5f, 0.5f}, {1, 1});
    element->Add<Panel>()->color = {1, 0, 0, 1};
    element->Add<CanvasGroup>()->alpha = 0.5f;
    Engine::Tick();
    ExpectColor(Frame(), 240, 100, Over({1, 0, 0, 0.5f}, kBackground), 0.01f, "mesh");

    element->Add<GreenTop>();
    Engine::Tick();
    Texture2D frame = Frame();
    // The element covers x 160 to 320, y 90 to 180, so this is its centre. Red below and green
    // above average to half of each there, and the group's alpha then blends that over the
    // background.
    ExpectColor(frame, 240, 135, Over({0.5f, 0.5f, 0, 0.5f}, kBackground), 0.02f,
                "halfway between red and green corners");
    ExpectColor(frame, 100, 100, kBackground, 0.01f, "beside it");
}

// A sprite whose left and right edges differ, magnified: repeating would blend the right edge
// into the left one.
TEST_F(RenderOffscreenTest, SpritesClampToTheirEdges) {
    // Each texel covers 80 pixels of a 160-pixel element. The first column samples at about u
    // 0.003, left of the first texel's centre at 0.25, so a repeating texture would mix in nearly
    // half blue.
    Texture2D sprite(2, 1);
    sprite.SetPixels32({{255, 0, 0, 255}, {0, 0, 255, 255}});
    WriteSprite("UI/Edges", sprite);
    MakeCamera({0, 0, -6});
    SceneObject* canvas = MakeCanvas();
    MakeElement(canvas, {0, 0}, {0.5f, 1})->Add<Image>()->spriteName = "UI/Edges";
    MakeElement(canvas, {0.5f, 0}, {1, 1})->Add<RawImage>()->textureName = "UI/Edges";
    Engine::Tick();
    Texture2D frame = Frame();
    // The two elements start at x 0 and x 160, one an Image and the other a RawImage. Both must
    // clamp, and the checks use their outermost columns.
    for (int x : {0, 160}) {
        ExpectColor(frame, x, 90, {1, 0, 0}, 0.01f, "left edge");
        ExpectColor(frame, x + 159, 90, {0, 0, 1}, 0.01f, "right edge");
    }
}

// An 8 × 8 sprite: a red frame two pixels wide around green, with a border file of 2 all round.
TEST_F(RenderOffscreenTest, SlicedSpritesKeepTheirCornersAndStretchTheirMiddle) {
    Texture2D sprite(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            sprite.SetPixel(x, y, x < 2 || y < 2 || x >= 6 || y >= 6 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    WriteSprite("UI/Frame", sprite);
    // The same pixels under a second name without a border file, so any difference between the two
    // halves comes from the border alone.
    WriteSprite("UI/Plain", sprite);
    WriteResource("UI/Frame.border", R"({"left": 2, "right": 2, "top": 2, "bottom": 2})");
    MakeCamera({0, 0, -6});
    SceneObject* canvas = MakeCanvas();
    struct Case {
        const char* sprite;
        float x0, x1;    // of the screen's width
        int frameWidth;  // in screen pixels at the element's edges
    } cases[] = {
        {"UI/Frame", 0, 0.5f, 2}, {"UI/Plain", 0.5f, 1, 40},  // no border: stretched, the frame 160 / 8 × 2 wide
    };
    for (const Case& c : cases) {
        Image* image = MakeElement(canvas, {c.x0, 0}, {c.x1, 1})->Add<Image>();
        image->spriteName = c.sprite;
        image->type = Image::Type::Sliced;
    }
    Engine::Tick();
    Texture2D frame = Frame();
    const Color red{1, 0, 0}, green{0, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // The right edge is exclusive, so one is subtracted to reach the last column: 0 and 159
        // for the first case, 160 and 319 for the second.
        int left = static_cast<int>(c.x0 * kWidth), right = static_cast<int>(c.x1 * kWidth) - 1;
        ExpectColor(frame, left, 0, red, 0.01f, "bottom-left corner");
        ExpectColor(frame, right, kHeight - 1, red, 0.01f, "top-right corner");
        ExpectColor(frame, left + c.frameWidth / 2, kHeight / 2, red, 0.01f, "left edge");
        // For the bordered sprite this is x 22, which would still be red if the frame were
        // stretched to 40 pixels. For the plain one it is x 220, within the green from 200 to 280.
        ExpectColor(frame, left + c.frameWidth + 20, kHeight / 2, green, 0.01f, "inside the edge");
    }
}

}  // namespace
