// Where wrapped text breaks its lines: the lines of a label's layout, read back as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Text/Fonts.h"

namespace {

using namespace engine;

constexpr int kSize = 20;

// The code points of UTF-8 text (the test texts are well formed).
std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t cp = lead & (0x7F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        face = Fonts::Get().Face("WenQuanYi Micro Hei");
        if (!face) GTEST_SKIP() << "no CJK font installed";
    }
    // The lines as the glyphs of each expected line would give them.
    std::vector<std::vector<uint32_t>> Glyphs(const std::vector<std::string>& lines) const {
        std::vector<std::vector<uint32_t>> out;
        for (const std::string& line : lines) {
            out.emplace_back();
            for (char32_t cp : CodePoints(line)) out.back().push_back(face->GlyphIndex(cp));
        }
        return out;
    }
    std::vector<std::vector<uint32_t>> Laid(const std::string& text, float maxWidth) const {
        std::vector<std::vector<uint32_t>> out;
        for (const TextLine& line : Fonts::Layout(text, *face, kSize, maxWidth).lines) {
            out.emplace_back();
            for (const TextLine::Glyph& glyph : line.glyphs) out.back().push_back(glyph.index);
        }
        return out;
    }
    float Width(const std::string& text) const { return Fonts::Layout(text, *face, kSize, 0).Width(); }
    FontFace* face = nullptr;
};

TEST_F(TextLayoutTest, LinesBreakByTheEastAsianRules) {
    struct Case {
        std::string text;
        std::string fits;  // the longest text a line holds: the width is a little beyond it
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"一二三四。", "一二三四", {"一二三", "四。"}},
        {"同意后继续。", "同意后继续", {"同意后继", "续。"}},
        {"一二三，四", "一二三", {"一二", "三，四"}},
        {"一二「三」", "一二「", {"一二", "「三」"}},
        {"一二“三”", "一二“", {"一二", "“三”"}},
        {"请阅读 the car. 好", "请阅读 the car", {"请阅读 the ", "car. 好"}},
        {"Quillane configurator", "Quillane configur", {"Quillane ", "configurator"}},
        {"配置Quillane", "配置Quill", {"配置", "Quillane"}},
        {"一二\n三四", "一二三四", {"一二", "三四"}},
    };
    // Each closing mark stays with the character before it, each opening mark with the one after.
    for (const char* closing : {"。", "，", "、", "．", "：", "；", "！", "？", "）", "」", "』", "》",
                                "】", "〉", ")",  "]",  "}",  ",",  ".",  ":",  ";",  "!",  "?"})
        cases.push_back({std::string("一二") + closing + "三", "一二", {"一", std::string("二") + closing, "三"}});
    for (const char* opening : {"（", "「", "『", "《", "【", "〈", "(", "[", "{"})
        cases.push_back({std::string("一") + opening + "二三",
                         std::string("一") + opening,
                         {"一", std::string(opening) + "二", "三"}});

    for (const Case& c : cases) {
        const float width = Width(c.fits) + 1;
        EXPECT_EQ(Laid(c.text, width), Glyphs(c.lines)) << c.text << " in " << width << " px";
    }
}

TEST_F(TextLayoutTest, AWordLongerThanALineBreaksBetweenItsCharacters) {
    const float width = Width("abc") + 1;
    const auto lines = Laid("abcdefgh", width);
    ASSERT_GE(lines.size(), 3u);
    size_t glyphs = 0;
    for (const auto& line : lines) glyphs += line.size();
    EXPECT_EQ(glyphs, 8u) << "nothing lost";
    EXPECT_EQ(lines.front(), Glyphs({"abc"}).front());
}

// Characters the label's font lacks come from the fallbacks: an emoji from the colour emoji font,
// with an advance of about an em, between ideographs and Latin letters of the label's own font; a
// variation selector that no font draws is left out instead of drawn as a box.
TEST_F(TextLayoutTest, AnEmojiComesFromTheFallbackFontWithAnAdvanceOfAboutAnEm) {
    const TextLayout layout = Fonts::Layout("车A\U0001F697\uFE0F车", *face, kSize, 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& glyphs = layout.lines.front().glyphs;
    ASSERT_EQ(glyphs.size(), 4u) << "the variation selector is left out";
    for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(glyphs[i].face, face) << i;
    EXPECT_NE(glyphs[2].face, face) << "the emoji is the fallback's";
    EXPECT_NE(glyphs[2].index, 0u) << "not the missing-glyph box";
    const float ideograph = glyphs[1].x - glyphs[0].x, letter = glyphs[2].x - glyphs[1].x,
                emoji = glyphs[3].x - glyphs[2].x;
    EXPECT_NEAR(ideograph, kSize, 1);
    EXPECT_GT(letter, 0.3f * kSize);
    EXPECT_LT(letter, ideograph);
    EXPECT_GT(emoji, 0.9f * kSize);
    EXPECT_LT(emoji, 1.5f * kSize);
    EXPECT_FLOAT_EQ(layout.lineHeight, face->LineHeight(kSize)) << "lines keep the label's font's height";
}

}  // namespace
