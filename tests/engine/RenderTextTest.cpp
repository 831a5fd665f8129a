// Offscreen rendering of text: wrapping, measuring, the glyph atlas, emoji and rich-text tags.
#include <gtest/gtest.h>

#include "engine/UI/CanvasScaler.h"
#include "RenderOffscreenFixture.h"

using namespace engine;
using namespace render_test;

namespace {

TEST_F(RenderOffscreenTest, LabelWrapsInsideItsRectangle) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    // 64 pixels wide: two characters of 28 a line.
    MakeLabel(MakeCanvas(), {0.4f, 0.3f}, {0.6f, 0.9f}, "车辆配置", 28);
    Engine::Tick();
    Texture2D frame = Frame();
    EXPECT_GT(Brightest(frame, 128, 130, 192, 162), 0.9f) << "first line";
    EXPECT_GT(Brightest(frame, 128, 96, 192, 128), 0.9f) << "second line";
    EXPECT_LT(Brightest(frame, 192, 54, 320, 162), 0.1f) << "beside the rectangle";
}

TEST_F(RenderOffscreenTest, TextMeasuresWithInstalledFontWhileOpen) {
    Text* label = MakeLabel(MakeCanvas(), {0, 0}, {1, 1}, "", 40);
    auto width = [&](const char* text) {
        label->text = text;
        return label->PreferredWidth();
    };
    EXPECT_NEAR(width("车辆"), 80, 1);
    EXPECT_LT(width("iiii"), width("WWWW"));
    EXPECT_NEAR(width("车辆\n车"), 80, 1);

    Display::Close();
    EXPECT_FLOAT_EQ(width("iiii"), width("WWWW"));
}

// A label's first glyphs are batched, then later labels fill the glyph atlas in the same frame.
TEST_F(RenderOffscreenTest, GlyphsBatchedBeforeTheAtlasFillsKeepTheirPixels) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    SceneObject* canvas = MakeCanvas();
    MakeLabel(canvas, {0, 0.5f}, {0.5f, 1}, "车辆", 60);
    Engine::Tick();
    std::vector<Rgba8> alone = Frame().GetPixels32();
    // Two labels of 60 large glyphs each, beyond the screen: more than a page holds together.
    for (char32_t first : {U'\u4E00', U'\u4E80'}) {
        std::string many;
        for (char32_t c = first; c < first + 60; ++c)
            many += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        MakeLabel(canvas, {2, 2}, {3, 3}, many, 240);
    }
    for (int frame = 0; frame < 2; ++frame) {
        Engine::Tick();
        EXPECT_EQ(Frame().GetPixels32(), alone) << "frame " << frame;
    }
}

// An emoji in white text: the colour emoji font's bitmap at the label's size, in its own colours
// (the missing-glyph box would be white), and no larger than the line.
TEST_F(RenderOffscreenTest, AnEmojiIsDrawnInItsOwnColoursAtTheLabelsSize) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    MakeLabel(MakeCanvas(), {0, 0}, {0.5f, 1}, "\U0001F697", 40);
    Engine::Tick();
    const Texture2D frame = Frame();
    int coloured = 0, drawn = 0, top = 0, bottom = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = frame.GetPixel(x, y);
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            if (high < 0.1f) continue;
            ++drawn;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
            if (high - low > 0.3f) ++coloured;
        }
    EXPECT_GT(coloured, 200) << "coloured pixels of " << drawn << " drawn";
    EXPECT_LE(top - bottom + 1, 48) << "scaled to the size";
    EXPECT_GE(top - bottom + 1, 24);
}

TEST_F(RenderOffscreenTest, ALabelAsWideAsItsPreferredWidthKeepsToOneLineOnAScaledCanvas) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    SceneObject* canvas = MakeCanvas();
    canvas->Add<CanvasScaler>()->scaleFactor = 1.37f;
    Text* label = MakeLabel(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, "车辆配置车辆", 23);
    Engine::Tick();
    Rect(label->GetSceneObject())->SetSizeDelta({label->PreferredWidth(), label->PreferredHeight() * 2});
    Engine::Tick();
    // Two lines' height centred on the screen, text from the top: the lower half stays dark.
    Texture2D frame = Frame();
    int line = static_cast<int>(label->PreferredHeight() * 1.37f);
    EXPECT_GT(Brightest(frame, 0, 90, kWidth, 90 + line), 0.9f);
    EXPECT_LT(Brightest(frame, 0, 90 - line + 2, kWidth, 88), 0.1f) << "the last character wrapped";
}

// The same words with and without colour tags wrap alike; tagged glyphs take the tag's colour.
TEST_F(RenderOffscreenTest, ColourTagsColourTheirTextAndWrapLikePlainText) {
    MakeCamera({0, 0, -6})->backgroundColor = Color::Black();
    SceneObject* canvas = MakeCanvas();
    // 64 pixels wide: two characters of 28 a line.
    Text* tagged =
        MakeLabel(canvas, {0.1f, 0.3f}, {0.3f, 0.9f}, "<color=#FF0000>车辆</color><color=#00FF0080>配</color>置", 28);
    Text* plain = MakeLabel(canvas, {0.6f, 0.3f}, {0.8f, 0.9f}, "车辆配置", 28);
    EXPECT_FLOAT_EQ(tagged->PreferredWidth(), plain->PreferredWidth());
    Engine::Tick();
    Texture2D frame = Frame();
    int dx = static_cast<int>(0.5f * kWidth);
    for (int y = 54; y < 162; ++y)
        for (int x = 32; x < 96; ++x) {
            Color t = frame.GetPixel(x, y), p = frame.GetPixel(x + dx, y);
            float coverage = p.r;  // white on black
            bool firstLine = y >= 130;
            bool firstHalf = x < 32 + 28;  // one character
            Color expected = firstLine   ? Color{coverage, 0, 0}
                             : firstHalf ? Color{0, coverage * 0.5f, 0}
                                         : Color{coverage, coverage, coverage};
            if (std::fabs(t.r - expected.r) > 0.02f || std::fabs(t.g - expected.g) > 0.02f ||
                std::fabs(t.b - expected.b) > 0.02f) {
                ADD_FAILURE() << "at " << x << "," << y << ": " << t.r << " " << t.g << " " << t.b << " for coverage "
                              << coverage;
                return;
            }
        }
    EXPECT_GT(Brightest(frame, 32 + dx, 54, 96 + dx, 130), 0.9f) << "both lines show";
    EXPECT_GT(Brightest(frame, 32 + dx, 130, 96 + dx, 162), 0.9f) << "both lines show";
}

TEST_F(RenderOffscreenTest, SizeTagsAreTakenOutOfTheShownText) {
    SceneObject* canvas = MakeCanvas();
    Text* tagged = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f},
                             "<color=#FFFFFF><size=85>车辆</size>\n<size=148>配置</size></color>", 28);
    Text* plain = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "车辆\n配置", 28);
    Text* malformed = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "<size=>车", 28);
    Text* malformedPlain = MakeLabel(canvas, {0.1f, 0.3f}, {0.9f, 0.9f}, "<size=>车", 28);
    malformedPlain->richText = false;
    EXPECT_FLOAT_EQ(tagged->PreferredWidth(), plain->PreferredWidth());
    EXPECT_FLOAT_EQ(malformed->PreferredWidth(), malformedPlain->PreferredWidth())
        << "a tag without a size stays as text";
}

}  // namespace
