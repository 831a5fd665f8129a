/*
 * Checks how a text component gets and uses its four mesh effects: letter spacing, vertex colours,
 * shadow and outline. One helper builds an object from a JSON template, and the tests reach the
 * effects through the text's handler accessors. The last test sends two quads through the effects,
 * because the resulting vertices depend on the order in which they run.
 */
#include "UIExtensions/TextPlus.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TextPlusTest : public testing_support::EngineFixture {
protected:
    // The fragment is spliced into the JSON array as it stands, so it may hold several component
    // objects separated by commas.
    static TextPlus* Make(std::string_view components) {
        auto source =
            Template::Parse(std::string(R"({"name": "Countdown", "rect": {"sizeDelta": [100, 20]}, "components": [)") +
                                std::string(components) + "]}",
                            "Countdown");
        return Instantiate(**source)->Get<TextPlus>();
    }
};

TEST_F(TextPlusTest, CreatesItsFourEffectsInOrderWithTheirDefaults) {
    TextPlus* text = Make(R"({"type": "TextPlus", "text": "5s"})");
    ASSERT_TRUE(text->FontSpacingHandler() && text->VertexColorHandler() && text->TextShadowHandler() &&
                text->TextOutlineHandler());
    // Comparing pointers checks order and identity at once: a fifth effect or a swapped pair
    // fails.
    EXPECT_EQ(text->GetSceneObject()->GetAll<UIMeshEffect>(),
              (std::vector<UIMeshEffect*>{text->FontSpacingHandler(), text->VertexColorHandler(),
                                          text->TextShadowHandler(), text->TextOutlineHandler()}))
        << "spacing, colours, shadow, outline";
    EXPECT_EQ(text->FontSpacingHandler()->spacing, 1);
    EXPECT_EQ(text->TextOutlineHandler()->effectColor, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(text->TextOutlineHandler()->effectDistance, (Vector2{1, -1}));
}

TEST_F(TextPlusTest, TakesTheEffectsItsObjectHasAndCopiesDoNotDoubleThem) {
    TextPlus* text = Make(
        R"({"type": "TextPlus"}, {"type": "LetterSpacing", "spacing": 4}, {"type": "Outline", "effectDistance": [2, 2]})");
    EXPECT_EQ(text->FontSpacingHandler()->spacing, 4);
    EXPECT_EQ(text->TextOutlineHandler()->effectDistance, (Vector2{2, 2}));
    EXPECT_NE(static_cast<Shadow*>(text->TextOutlineHandler()), text->TextShadowHandler()) << "an outline is no shadow";

    TextPlus* copy = Instantiate(text->GetSceneObject())->Get<TextPlus>();
    // The two effects given in the template and the two that were added make four; a copy that
    // created its own again would have more.
    EXPECT_EQ(copy->GetSceneObject()->GetAll<UIMeshEffect>().size(), 4u);
    EXPECT_EQ(copy->TextOutlineHandler()->effectDistance, (Vector2{2, 2}));
    EXPECT_EQ(copy->TextOutlineHandler()->GetSceneObject(), copy->GetSceneObject());
}

TEST_F(TextPlusTest, TheMeshIsSpacedThenTintedThenShadowedThenOutlined) {
    TextPlus* text = Make(R"({"type": "TextPlus"})");
    text->VertexColorHandler()->topColor = {1, 0, 0, 1};
    text->VertexColorHandler()->bottomColor = {1, 0, 0, 1};
    // Two glyphs of the text, side by side.
    UIMeshBuilder vh;
    const Rgba8 white{255, 255, 255, 255};
    for (float x : {0.f, 4.f})
        vh.AddUIVertexQuad({{{x, 0, 0}, white}, {{x, 5, 0}, white}, {{x + 4, 5, 0}, white}, {{x + 4, 0, 0}, white}});
    UIMeshEffect::ModifyMeshOf(*text->GetSceneObject(), vh);

    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Two glyphs of six vertices make 12, the shadow doubles that to 24, and the outline adds four
    // copies to the original: 24 × 5 = 120.
    ASSERT_EQ(stream.size(), 5u * 2u * 12u) << "four outline copies of the text with its shadow, beneath both";
    // Copy i of the text's two glyphs, from the bottom: eight outline copies, the shadow, the text.
    const auto glyphs = [&](size_t copy) {
        const auto first = stream.begin() + static_cast<std::ptrdiff_t>(copy * 12);
        return std::vector<UIVertex>(first, first + 12);
    };
    const std::vector<UIVertex> top = glyphs(9), shadow = glyphs(8);
    // Vertex 6 opens the second glyph: x 4 plus the default spacing of 1 gives 5.
    EXPECT_EQ(top[6].position.x, 5) << "the second glyph moved by the spacing";
    EXPECT_EQ(top[0].color, (Rgba8{255, 0, 0, 255})) << "tinted";
    EXPECT_EQ(shadow[6].position, (top[6].position + Vector3{1, -1, 0})) << "the shadow follows the spaced glyph";
    EXPECT_EQ(shadow[0].color, (Rgba8{0, 0, 0, 128})) << "in its own colour, not tinted";
    // Copy 0 outlines the shadow, so the two half alphas multiply: 128 × 128 / 255 is about 64.
    EXPECT_EQ(glyphs(0)[0].color, (Rgba8{0, 0, 0, 64})) << "the outline also outlines the shadow";
}

}  // namespace
