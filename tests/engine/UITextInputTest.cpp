// Text sizes and input fields: preferred sizes, best fit, typed text, focus and composition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "UIFixture.h"

namespace {

using namespace ui_test;

// --- text

TEST_F(UITest, PreferredSizeEstimatesCountCodePoints) {
    auto* text = Element("Label", canvas, {0, 0, 100, 20})->Add<Text>();
    const struct {
        const char* text;
        int fontSize;
        // Without a measurer a Latin letter or space counts 0.55 of the font size and a Chinese
        // character a full one. "ab 汽车" at 10 is 3 × 5.5 + 2 × 10 = 36.5 wide. With a line break
        // the widest line gives the width and the lines add up in height; an empty text still has
        // one line.
        Vector2 size;
    } cases[] = {
        {"", 20, {0, 20}},
        {"Hello", 20, {55, 20}},
        {"汽车", 20, {40, 20}},
        {"ab 汽车", 10, {36.5f, 10}},
        {"ab\n汽车配", 10, {30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        text->fontSize = c.fontSize;
        EXPECT_NEAR(text->PreferredWidth(), c.size.x, 1e-4f);
        EXPECT_NEAR(text->PreferredHeight(), c.size.y, 1e-4f);
    }

    // The measurer takes the place of the estimate. It counts bytes here: the last case's text has
    // 3 one-byte and 3 three-byte characters, which makes 12.
    Text::SetMeasurer([](const Text& t, int) { return Vector2{static_cast<float>(t.text.size()), 7}; });
    EXPECT_EQ(text->PreferredWidth(), 12);
    EXPECT_EQ(text->PreferredHeight(), 7);
    // The measurer is shared by all texts, so it is taken out again before it can reach other
    // tests. The estimate returns: two lines of 10 make 20.
    Text::SetMeasurer(nullptr);
    EXPECT_EQ(text->PreferredHeight(), 20);
}

TEST_F(UITest, BestFitDrawsTheLargestSizeThatFitsTheBoxBetweenItsBounds) {
    const struct {
        const char* name;
        const char* text;
        Vector2 box;
        bool bestFit;
        // The drawn size is the largest whole number that fits both ways. "100" in a box 90 wide
        // takes 3 × 0.55 × 54 = 89.1, while 55 would need 90.75. Three Chinese characters in 240
        // stop at 80, and two lines in a height of 90 at 45. Ten characters in 160 would need 16,
        // below the minimum, so 24 is drawn although it overflows.
        int minSize, maxSize, drawn, lines;
    } cases[] = {
        {"off: the font size", "加载中", {240, 90}, false, 24, 240, 14, 1},
        {"the box's height limits", "0", {160, 60}, true, 16, 160, 60, 1},
        {"the box's width limits", "加载中", {240, 90}, true, 24, 240, 80, 1},
        {"digits in a narrow box", "100", {90, 120}, true, 16, 160, 54, 1},
        {"two lines share the height", "加载\n中", {240, 90}, true, 8, 240, 45, 2},
        {"capped at the largest size", "0", {160, 60}, true, 16, 32, 32, 1},
        {"too long for any: the smallest", "正在加载车辆配置文件", {160, 60}, true, 24, 160, 24, 1},
        {"bounds the wrong way round: the smallest", "0", {160, 60}, true, 30, 20, 30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* text = Element("Label", canvas, {0, 0, c.box.x, c.box.y})->Add<Text>();
        text->text = c.text;
        // Counts in the first case alone; with best fit on, the bounds decide.
        text->fontSize = 14;
        text->bestFit = c.bestFit;
        text->minSize = c.minSize;
        text->maxSize = c.maxSize;
        EXPECT_EQ(text->DrawnFontSize(), c.drawn);
        // Layouts measure the text as drawn.
        EXPECT_NEAR(text->PreferredHeight(), static_cast<float>(c.drawn * c.lines), 1e-4f);
    }
}

// --- input fields

TEST_F(UITest, InputFieldShowsItsTextOrThePlaceholder) {
    InputField* field = MakeInputField({100, 100, 300, 40});
    std::vector<std::string> changes;
    field->onValueChanged.Subscribe([&changes](const std::string& t) { changes.push_back(t); });

    field->SetText("车型");
    EXPECT_EQ(field->textComponent->text, "车型");
    EXPECT_FALSE(field->placeholder->Enabled());
    // Setting the same text again is no change, so the list below has two entries for three calls.
    field->SetText("车型");
    field->SetText("");
    EXPECT_EQ(field->textComponent->text, "");
    EXPECT_TRUE(field->placeholder->Enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"车型", ""}));
}

TEST_F(UITest, InputFieldCharacterLimitCountsCodePoints) {
    InputField* field = MakeInputField({100, 100, 300, 40});
    const struct {
        // 0 means no limit. Otherwise whole code points are kept: the limit 2 leaves two of the
        // car symbols, 8 bytes, and cuts none in half.
        int limit;
        const char* text;
        const char* kept;
    } cases[] = {
        {0, "汽车配置器", "汽车配置器"},
        {3, "汽车配置器", "汽车配"},
        {5, "ab汽车cd", "ab汽车c"},
        {2, "🚗🚙🚕", "🚗🚙"},
        {4, "a车", "a车"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        field->characterLimit = c.limit;
        field->SetText(c.text);
        EXPECT_EQ(field->Text(), c.kept);
        EXPECT_EQ(field->textComponent->text, c.kept);
    }
}

TEST_F(UITest, InputFieldTakesKeyboardTextWhileFocusedByAClick) {
    InputField* field = MakeInputField({100, 100, 300, 40});
    field->characterLimit = 3;
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe([&ended](const std::string& t) { ended.push_back(t); });

    // Without the focus, input is dropped and not saved up for later.
    field->AppendInput("x");
    EXPECT_EQ(field->Text(), "");

    Click({150, 120});
    EXPECT_TRUE(field->IsFocused());
    field->AppendInput("汽");
    // Input that goes over the limit is taken as far as it fits: one character is there, three
    // come, and two of them stay.
    field->AppendInput("车配置");
    EXPECT_EQ(field->Text(), "汽车配");
    // Removes one whole character, three bytes in UTF-8.
    field->Backspace();
    EXPECT_EQ(field->Text(), "汽车");
    // A click on the field that has the focus already neither drops it nor ends the edit.
    Click({150, 120});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ended.empty());

    // A click on empty canvas takes the focus away and reports the final text once. After that
    // Backspace has no effect.
    Click({600, 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"汽车"}));
    field->Backspace();
    EXPECT_EQ(field->Text(), "汽车");

    field->interactable = false;
    Click({150, 120});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UITest, TypedTextAndBackspaceReachOnlyTheFocusedField) {
    InputField* field = MakeInputField({100, 100, 300, 40});
    InputField* other = MakeInputField({100, 300, 300, 40});
    Input::TypeText("x");
    // The frame uses up the typed "x" although no field took it, so it doesn't turn up in the
    // field that is focused later.
    Engine::Tick();
    EXPECT_EQ(field->Text(), "") << "nothing has the focus";

    Click({150, 120});
    Input::TypeText("汽车");
    // Both calls fall in the same frame and are joined in order.
    Input::TypeText("ab");
    Engine::Tick();
    Engine::Tick();
    EXPECT_EQ(field->Text(), "汽车ab") << "typed once, taken once";
    Input::PressKey(Key::Backspace);
    Engine::Tick();
    // Released after one frame, so a single press removes a single character.
    Input::ReleaseKey(Key::Backspace);
    Engine::Tick();
    EXPECT_EQ(field->Text(), "汽车a");
    EXPECT_EQ(other->Text(), "");
}

TEST_F(UITest, InputFieldTakesTheFramesTypedTextAndShowsTheComposition) {
    InputField* field = MakeInputField({100, 100, 300, 40});
    Click({150, 120});
    ASSERT_TRUE(field->IsFocused());
    // The steps build on one another in the same field. What is being composed shows behind the
    // text but is no part of it: "qi" shows as "abqi" while the text stays "ab", and the finished
    // character then takes its place.
    struct Step {
        const char* typed;
        const char* composing;
        bool backspace;
        const char* text;
        const char* shown;
    } steps[] = {
        {"ab", "", false, "ab", "ab"},
        {"", "qi", false, "ab", "abqi"},
        {"汽", "", false, "ab汽", "ab汽"},
        {"", "", true, "ab", "ab"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        Input::TypeText(s.typed);
        Input::SetComposition(s.composing);
        if (s.backspace) Input::PressKey(Key::Backspace);
        Engine::Tick();
        // Released after the frame has seen the press, so the key isn't still held in the extra
        // frame at the end.
        if (s.backspace) Input::ReleaseKey(Key::Backspace);
        EXPECT_EQ(field->Text(), s.text);
        EXPECT_EQ(field->textComponent->text, s.shown);
    }
    Engine::Tick();
    EXPECT_EQ(field->Text(), "ab") << "typed text counts in its frame only";
}

}  // namespace
