/*
 * Checks how a handler restyles a Text component: the style is set on the handler and takes effect
 * on the text passed to UpdateText, provided localisation is switched on.
 */
#include "UIExtensions/LocalizationTextHandler.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using LocalizationTextHandlerTest = testing_support::EngineFixture;

TEST_F(LocalizationTextHandlerTest, TheChosenStyleGivesFontSizeAndColour) {
    const Color yellow{1, 0.92156863f, 0.015686275f, 1};
    struct Case {
        TextStyle style;
        std::string font;
        int fontSize;
        Color color;
    } cases[] = {
        {TextStyle::SystemTitle, "Font/FZZDHJW", 35, {0, 0, 1, 1}},
        {TextStyle::SecondTipTitle, "Font/FZZDHJW", 25, yellow},
        {TextStyle::SmallTipTitle, "Font/MSYHTTF", 25, yellow},
        {TextStyle::NULL_, "Own", 50, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto* text = SceneObject::Create("Label", nullptr, true)->Add<Text>();
        // Starts from values unlike the styled ones, so that an overwritten field shows. NULL_
        // leaves font and size alone but still turns the white text black.
        text->font = "Own";
        text->fontSize = 50;
        text->color = {1, 1, 1, 1};
        LocalizationTextHandler handler;
        handler.SetUseLocalization(true);
        handler.SetTextStyle_(c.style);
        handler.UpdateText(text);
        EXPECT_EQ(text->font, c.font);
        EXPECT_EQ(text->fontSize, c.fontSize);
        EXPECT_EQ(text->color, c.color);
        EXPECT_EQ(handler.TextStyle_(), c.style);
    }
}

TEST_F(LocalizationTextHandlerTest, WithoutLocalisationTheTextKeepsItsLook) {
    auto* text = SceneObject::Create("Label", nullptr, true)->Add<Text>();
    text->font = "Own";
    LocalizationTextHandler handler;
    handler.SetTextStyle_(TextStyle::SystemTitle);
    // SetUseLocalization was not called, so the style set above is ignored and the text stays
    // white.
    handler.UpdateText(text);
    EXPECT_EQ(text->font, "Own");
    EXPECT_EQ(text->color, Color::White());
}

}  // namespace
