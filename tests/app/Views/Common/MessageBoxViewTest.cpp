/*
 * Checks the shared message box: which of its title, content, input field and three buttons appear
 * for the strings handed in, where they land on the card, and what a button press does. Boxes are
 * opened on the scene that SetUp builds and are read back through their own widget fields.
 * Positions are measured after a frame has run, and closing is observed through a Ref that turns
 * false once the box is destroyed.
 */
#include <gtest/gtest.h>

#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "engine/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MessageBoxViewTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
    }
    // Reads the object's own switch and ignores its parents, so it tells what the box itself
    // turned on or off.
    static bool Shown(const Component* c) { return c->GetSceneObject()->ActiveSelf(); }
};

TEST_F(MessageBoxViewTest, ShowsOnlyWhatItFills) {
    auto* box = MessageBoxView::Display("标题", "", "", "确定");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform()->Parent(), UIManager::topViewRoot.Get()) << "an overlay, not on the stack";
    EXPECT_TRUE(UIManager::allViews.empty());
    EXPECT_EQ(box->titleText->text, "标题");
    EXPECT_FALSE(Shown(box->leftBtn));
    EXPECT_FALSE(Shown(box->midBtn));
    EXPECT_TRUE(Shown(box->rightBtn));
    EXPECT_EQ(box->rightBtnext->text, "确定");
    EXPECT_FALSE(Shown(box->contentText));
    EXPECT_FALSE(Shown(box->inputField));

    auto* withContent = MessageBoxView::DisplayWithContent("t", "正文", "a", "b", "c");
    EXPECT_TRUE(Shown(withContent->contentText));
    EXPECT_EQ(withContent->contentText->text, "正文");
    EXPECT_TRUE(Shown(withContent->leftBtn) && Shown(withContent->midBtn) && Shown(withContent->rightBtn));

    auto* emptyInput = MessageBoxView::DisplayWithInput("t", "", "a", "", "");
    EXPECT_FALSE(Shown(emptyInput->inputField)) << "an empty preset without placeholder shows no field";
    // The preset is empty here as well, so the placeholder alone is what keeps the field visible.
    auto* withPlaceholder = MessageBoxView::DisplayWithInput("t", "c", "", "请输入", "a", "", "");
    EXPECT_TRUE(Shown(withPlaceholder->inputField));
    EXPECT_EQ(dynamic_cast<Text*>(withPlaceholder->inputField->placeholder.Get())->text, "请输入");
}

// Where a box shows only a title ("网络异常" with "确认"), the title fills the card's body and a lone
// button stands in the middle; shown buttons always share a centred row.
TEST_F(MessageBoxViewTest, ATitleOnlyBoxCentresItsTitleAndButtons) {
    auto centreOf = [](const Component* c) {
        Vector3 corners[4];
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (0, 0) and (200,
        // 100) give (100, 50).
        static_cast<const RectTransform*>(c->GetTransform())->GetWorldCorners(corners);
        return Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    auto* box = MessageBoxView::Display("网络异常", "确认", "", "");
    // The layout needs a frame to place the widgets; measured earlier, the corners would not be
    // the final ones.
    Frames(1);
    const SceneObject* card = box->titleText->GetTransform()->Parent()->GetSceneObject();
    const Vector2 cardCentre = centreOf(card->GetTransform()), title = centreOf(box->titleText),
                  button = centreOf(box->leftBtn);
    EXPECT_NEAR(button.x, cardCentre.x, 1) << "the lone button";
    EXPECT_NEAR(title.x, cardCentre.x, 1);
    EXPECT_GT(title.y, button.y);
    Vector3 corners[4];
    static_cast<const RectTransform*>(card->GetTransform())->GetWorldCorners(corners);
    // The title may stand above the middle by less than a fifth of the card's height: under 80 on
    // a card 400 high.
    EXPECT_LT(title.y - cardCentre.y, 0.2f * (corners[2].y - corners[0].y))
        << "the title sits in the body, not over an empty card";

    auto* two = MessageBoxView::Display("t", "a", "", "c");
    Frames(1);
    // Two centres that mirror each other about the row's middle add up to twice that middle: 300
    // and 500 around 400 give 800.
    EXPECT_NEAR(centreOf(two->leftBtn).x + centreOf(two->rightBtn).x,
                2 * centreOf(two->leftBtn->GetTransform()->Parent()).x, 1);
}

TEST_F(MessageBoxViewTest, ButtonsRunTheirActionWithTheInputAndClose) {
    std::string received = "none";
    auto* box = MessageBoxView::DisplayWithInput("t", "方案一", "保存", "", "",
                                                 [&](const std::string& text) { received = text; });
    ASSERT_TRUE(Shown(box->inputField));
    EXPECT_EQ(box->inputField->Text(), "方案一");
    // The click destroys the box, so its end has to be seen through a Ref; the raw pointer may not
    // be used afterwards.
    Ref<MessageBoxView> alive(box);
    Click(box->leftBtn->GetSceneObject());
    EXPECT_EQ(received, "方案一");
    EXPECT_FALSE(alive);

    std::string hiddenText = "none";
    // The two empty callbacks fill the left and middle places, which makes the lambda the right
    // button's action.
    auto* hidden = MessageBoxView::DisplayWithInput("t", "", "", "", "ok", MessageBoxView::InputCallback{},
                                                    MessageBoxView::InputCallback{},
                                                    [&](const std::string& t) { hiddenText = t; });
    hidden->inputField->SetText("typed");
    Click(hidden->rightBtn->GetSceneObject());
    EXPECT_EQ(hiddenText, "typed") << "the action gets the field's text even when the field is hidden";

    auto* silent = MessageBoxView::Display("t", "", "", "ok");
    Ref<MessageBoxView> silentAlive(silent);
    Click(silent->rightBtn->GetSceneObject());
    EXPECT_FALSE(silentAlive) << "a button without an action still closes the box";
}

}  // namespace
