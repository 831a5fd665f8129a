// The text mesh effects (letter spacing, vertex gradient, shadow) on a built mesh, and a text drawn
// offscreen through its effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LetterSpacing.h"
#include "engine/UI/Outline.h"
#include "engine/UI/Shadow.h"
#include "engine/UI/Text.h"
#include "engine/UI/VertexGradient.h"
#include "engine/UI/UIMeshBuilder.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Opaque, so a tint or an alpha in these tests comes from the effect or from a colour passed in
// explicitly.
constexpr Rgba8 kWhite{255, 255, 255, 255};

// A glyph quad of width 4 from x to x + 4, from y to y + 10, with uv from its corner.
void AddGlyph(UIMeshBuilder& vh, float x, float y, Rgba8 color = kWhite) {
    // The corners go bottom left, top left, top right, bottom right. The uv starts at the glyph's
    // own x and y, so glyphs at different places have different texture coordinates and a mix-up
    // between them would show.
    vh.AddUIVertexQuad({{{x, y, 0}, color, {x, y}},
                        {{x, y + 10, 0}, color, {x, y + 1}},
                        {{x + 4, y + 10, 0}, color, {x + 1, y + 1}},
                        {{x + 4, y, 0}, color, {x + 1, y}}});
}

// The left edge of each glyph (six stream vertices each), in mesh order.
std::vector<float> GlyphLefts(const UIMeshBuilder& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    std::vector<float> lefts;
    // The stream holds two triangles for a quad, so a glyph is six consecutive vertices. Taking
    // the smallest x of the six keeps the result independent of the corner the triangles start
    // from; a tail shorter than six vertices would be ignored.
    for (size_t g = 0; g + 6 <= stream.size(); g += 6)
        lefts.push_back(
            std::min_element(stream.begin() + static_cast<std::ptrdiff_t>(g),
                             stream.begin() + static_cast<std::ptrdiff_t>(g + 6),
                             [](const UIVertex& a, const UIVertex& b) { return a.position.x < b.position.x; })
                ->position.x);
    return lefts;
}

// Works on meshes built by hand, without opening a display. The engine is reset on both sides of a
// test, so the label and its effects are not carried into the next one.
class TextEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        element_ = SceneObject::Create("Label", nullptr, true);
        rect_ = static_cast<RectTransform*>(element_->GetTransform());
        rect_->SetSizeDelta({100, 20});  // rect (-50, -10)-(50, 10)
    }
    void TearDown() override { Engine::Reset(); }

    SceneObject* element_ = nullptr;
    RectTransform* rect_ = nullptr;
};

TEST_F(TextEffectsTest, LetterSpacingSpreadsEachLineAboutItsAlignment) {
    // With a spacing of 3, glyph i of a line moves right by 3i, which turns 0, 4, 8 into 0, 7, 14.
    // The line has then grown by 6: centring takes back half of it (-3, 4, 11) and right alignment
    // all of it (-6, 1, 8). The two-glyph line grows by 3 only, hence -1.5 and -3, which shows
    // that lines are aligned separately.
    struct Case {
        Text::TextAnchor alignment;
        std::vector<float> lefts;
        const char* what;
    } cases[] = {
        {Text::TextAnchor::UpperLeft, {0, 7, 14, 0, 7}, "left edge kept"},
        {Text::TextAnchor::MiddleCenter, {-3, 4, 11, -1.5f, 5.5f}, "centre kept"},
        {Text::TextAnchor::LowerRight, {-6, 1, 8, -3, 4}, "right edge kept"},
    };
    element_->Add<Text>();
    auto* spacing = element_->Add<LetterSpacing>();
    spacing->spacing = 3;
    for (const Case& c : cases) {
        // The alignment comes from the Text on the same element, so it has to be set before
        // ModifyMesh runs. The builder is new for each case because the effect changes the mesh in
        // place and spacing would otherwise add up.
        element_->Get<Text>()->alignment = c.alignment;
        // Two lines: three glyphs at 0, 4, 8, then two at 0, 4 a line lower.
        UIMeshBuilder vh;
        for (float x : {0.f, 4.f, 8.f}) AddGlyph(vh, x, 0);
        for (float x : {0.f, 4.f}) AddGlyph(vh, x, -12);
        spacing->ModifyMesh(vh);
        EXPECT_EQ(GlyphLefts(vh), c.lefts) << c.what;
    }
}

TEST_F(TextEffectsTest, VertexGradientTintsByHeightInTheRectangleTimesOwnColour) {
    auto* gradient = element_->Add<VertexGradient>();
    gradient->topColor = {1, 0, 0, 1};
    gradient->bottomColor = {0, 0, 1, 0.5f};
    const Rgba8 own{255, 255, 255, 128};
    UIMeshBuilder vh;
    // Not a real quad: only the heights matter, at the bottom edge, the top edge, the middle and
    // 20 above the rectangle.
    vh.AddUIVertexQuad({{{0, -10, 0}, own}, {{0, 10, 0}, own}, {{0, 0, 0}, own}, {{0, 30, 0}, own}});
    gradient->ModifyMesh(vh);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // The gradient multiplies the vertex's own colour, alpha included. At the bottom, alpha is 0.5
    // × 128 = 64. In the middle, red and blue are half of 255, rounded to 128, and alpha is 0.75 ×
    // 128 = 96. Height 30 is held at the top colour instead of being extrapolated.
    struct Case {
        float y;
        Rgba8 color;
    } cases[] = {{-10, {0, 0, 255, 64}}, {10, {255, 0, 0, 128}}, {0, {128, 0, 128, 96}}, {30, {255, 0, 0, 128}}};
    for (const Case& c : cases) {
        // The stream repeats corners shared by the two triangles, so vertices are looked up by
        // height. The four heights differ, and the effect leaves positions alone, so comparing
        // floats exactly is enough.
        auto v = std::find_if(stream.begin(), stream.end(), [&](const UIVertex& u) { return u.position.y == c.y; });
        ASSERT_NE(v, stream.end());
        EXPECT_EQ(v->color, c.color) << "at height " << c.y
                                     << (c.y > 10 ? " (above the rectangle: the top colour)" : "");
    }
}

TEST_F(TextEffectsTest, ShadowDrawsOneShiftedCopyBeneathKeepingTextureCoordinates) {
    auto* shadow = element_->Add<Shadow>();
    // The defaults are checked before the test overwrites them: half-transparent black, one unit
    // right and one down.
    EXPECT_EQ(shadow->effectColor, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(shadow->effectDistance, (Vector2{1, -1}));
    shadow->effectColor = {0, 1, 0, 1};
    shadow->effectDistance = {2, -3};
    UIMeshBuilder vh;
    AddGlyph(vh, 0, 0, {255, 255, 255, 128});
    std::vector<UIVertex> original;
    vh.GetUIVertexStream(original);

    // Goes through the element rather than calling the effect directly, as the tests above do.
    // This is the path that passes over disabled effects, which the end of this test relies on.
    UIMeshEffect::ModifyMeshOf(*element_, vh);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Triangles earlier in the stream are drawn first, so the copy has to fill the first half to
    // lie beneath the glyph.
    ASSERT_EQ(stream.size(), 2 * original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        UIVertex copy = original[i];
        copy.position += Vector3{2, -3, 0};
        // Green from the effect, with the effect's alpha of 1 times the glyph's 128. The uv stays
        // as copied from the original vertex, so the comparison covers it too.
        copy.color = {0, 255, 0, 128};
        EXPECT_EQ(stream[i], copy) << "the copy beneath, vertex " << i;
        EXPECT_EQ(stream[original.size() + i], original[i]) << "the glyph on top, vertex " << i;
    }

    shadow->SetEnabled(false);
    UIMeshBuilder plain;
    AddGlyph(plain, 0, 0);
    UIMeshEffect::ModifyMeshOf(*element_, plain);
    // The builder counts the quad's four corners, not the six vertices of its stream; a shadow
    // copy would have raised the number.
    EXPECT_EQ(plain.CurrentVertCount(), 4) << "a disabled effect leaves the mesh alone";
}

constexpr int kWidth = 160, kHeight = 90;

// Draws a label for real and reads the pixels back. If the display fails to open, the assertion
// ends SetUp early, the test body is not run and label_ stays null.
class TextEffectsOffscreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->backgroundColor = Color::Black();
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->Add<Canvas>();
        SceneObject* element = SceneObject::Create("Label", canvas->GetTransform(), true);
        auto* rect = static_cast<RectTransform*>(element->GetTransform());
        // Anchors at opposite corners with no size delta stretch the label over the whole canvas,
        // so the centred glyph has room around it for the effects.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        label_ = element->Add<Text>();
        label_->text = "车";
        label_->font = "WenQuanYi Micro Hei";
        label_->fontSize = 40;
        label_->alignment = Text::TextAnchor::MiddleCenter;
    }
    void TearDown() override {
        Display::Close();
        EngineFixture::TearDown();
    }

    // Runs one whole frame before reading, so a change to the label or its effects must be made
    // before the call to be seen.
    static Texture2D Frame() {
        Engine::Tick();
        Texture2D frame(kWidth, kHeight);
        frame.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
        return frame;
    }
    // Pixels that show the effect colour (red) and no glyph (white).
    static bool AnyRed(const Texture2D& frame) {
        // White drawn over black gives greys with equal red and green, so high red with low green
        // can only come from the effect colour.
        for (const Rgba8& c : frame.GetPixels32())
            if (c.r > 200 && c.g < 60) return true;
        return false;
    }

    Text* label_ = nullptr;
};

TEST_F(TextEffectsOffscreenTest, OutlineAndShadowShowAroundTheGlyphs) {
    const Texture2D plain = Frame();
    ASSERT_FALSE(AnyRed(plain));
    // Compares green because the red effect has none: a value above 200 proves that white glyph
    // pixels are still visible, even with a shadow drawn.
    auto brightest = [](const Texture2D& frame) {
        return std::max_element(frame.GetPixels32().begin(), frame.GetPixels32().end(),
                                [](Rgba8 a, Rgba8 b) { return a.g < b.g; })
            ->g;
    };
    ASSERT_GT(brightest(plain), 200) << "the glyph is drawn";

    auto* shadow = label_->GetSceneObject()->Add<Shadow>();
    shadow->effectColor = {1, 0, 0, 1};
    shadow->effectDistance = {3, -3};
    const Texture2D shadowed = Frame();
    EXPECT_TRUE(AnyRed(shadowed)) << "the shadow shows beside the glyph";
    EXPECT_GT(brightest(shadowed), 200) << "the glyph stays on top";

    // Switched off first, so that red in the next frame can only be the outline's.
    shadow->SetEnabled(false);
    auto* outline = label_->GetSceneObject()->Add<Outline>();
    outline->effectColor = {1, 0, 0, 1};
    outline->effectDistance = {2, 2};
    EXPECT_TRUE(AnyRed(Frame())) << "the outline shows around the glyph";
}

}  // namespace
