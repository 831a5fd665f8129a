/*
 * Checks that a Localize component writes the text and font for its terms into the Text on the
 * same object. The fixture adds two language tables and a label with template values; SetTerm
 * applies terms at once, and language changes are followed while the component is enabled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneObject.h"
#include "engine/Localization.h"
#include "engine/UI/Localize.h"
#include "engine/UI/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LocalizeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // "Fonts" exists for zh-CN alone, which lets the tests see a language without a font.
        Localization::AddTable("zh-CN", {{"CS/Main/退出", "退出"}, {"Fonts", "Noto Sans CJK SC"}});
        Localization::AddTable("en", {{"CS/Main/退出", "Quit"}});
        SceneObject* object = SceneObject::Create("Label", nullptr, true);
        label = object->Add<Text>();
        label->text = "template text";
        label->font = "WenQuanYi Micro Hei";
        localize = object->Add<Localize>();
    }
    Text* label = nullptr;
    Localize* localize = nullptr;
};

TEST_F(LocalizeTest, TermsGiveTheTextAndTheFontOfTheCurrentLanguage) {
    // An empty term leaves its property alone. A font term without an entry does too: "NoFonts"
    // must not end up as a font name.
    const struct {
        const char* term;
        const char* secondaryTerm;
        const char* text;
        const char* font;
    } cases[] = {
        {"CS/Main/退出", "Fonts", "退出", "Noto Sans CJK SC"},
        {"CS/Main/退出", "", "退出", "WenQuanYi Micro Hei"},
        {"", "Fonts", "template text", "Noto Sans CJK SC"},
        {"CS/Main/退出", "NoFonts", "退出", "WenQuanYi Micro Hei"},
    };
    for (const auto& c : cases) {
        // The label is shared by the cases, so the template values are restored first.
        label->text = "template text";
        label->font = "WenQuanYi Micro Hei";
        localize->SetTerm(c.term, c.secondaryTerm);
        EXPECT_EQ(label->text, c.text) << c.term << " " << c.secondaryTerm;
        EXPECT_EQ(label->font, c.font) << c.term << " " << c.secondaryTerm;
    }
}

TEST_F(LocalizeTest, TheTextFollowsLanguageChangesWhileEnabledAndCatchesUpWhenEnabledAgain) {
    localize->SetTerm("CS/Main/退出", "Fonts");
    Localization::SetLanguage("en");
    EXPECT_EQ(label->text, "Quit");
    EXPECT_EQ(label->font, "Noto Sans CJK SC") << "a language without a font keeps the last one";

    // While disabled the component misses the change; enabling it applies the language current by
    // then.
    localize->SetEnabled(false);
    Localization::SetLanguage("zh-CN");
    EXPECT_EQ(label->text, "Quit");
    localize->SetEnabled(true);
    EXPECT_EQ(label->text, "退出");
}

}  // namespace
