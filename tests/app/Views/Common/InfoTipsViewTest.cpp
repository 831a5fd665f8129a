/*
 * Checks, on a stepped clock, how the overlay shows messages as a stack of toasts and waits as a
 * panel with a circling ball, a progress text and a result. The tests raise events through
 * EventHelper, let RunFor pass the time and read the view's fields. Many checks sit just before
 * and just after a limit, so a small change in a duration can fail them. Waits are counted, and
 * the overlay closes after the last one ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "Views/Common/InfoTipsView.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

namespace {

class InfoTipsViewTest : public testing_support::SceneFixture {
protected:
    // The stepped clock goes in before the view exists, so the view's timing runs on fixed steps
    // from its first frame and not on the machine's speed.
    void SetUp() override {
        SceneFixture::SetUp();
        Time::SetClock(std::make_unique<SteppedClock>(0.02));
        BuildScene();
        auto overlay = Resources::LoadTemplate("UI/InfoTipsView");
        ASSERT_TRUE(overlay);
        view_ = Instantiate(*overlay, canvas_->GetTransform())->Get<InfoTipsView>();
        ASSERT_TRUE(view_);
        Engine::Tick();
    }

    // Runs frames until real time has advanced by seconds from now (the clock steps 0.02 s).
    static void RunFor(double seconds) {
        // Rounding keeps the product from losing a microsecond to truncation. A failed ASSERT here
        // leaves this helper, not the test that called it.
        const int64_t until = Time::UnscaledMicros() + std::llround(seconds * 1e6);
        ASSERT_TRUE(Engine::RunUntil([until] { return Time::UnscaledMicros() >= until; }, 100000));
    }
    static double Now() { return Time::UnscaledMicros() / 1e6; }

    // Top toast first. These are plain pointers, so a test that waits for a toast to go keeps it
    // in a Ref, which turns false once the toast is destroyed.
    std::vector<RectTransform*> Toasts() const {
        std::vector<RectTransform*> out;
        for (auto& tip : view_->tipsLabels) out.push_back(tip);
        return out;
    }
    static std::string TextOf(const RectTransform* tip) {
        return tip->GetSceneObject()->GetInChildren<Text>(Inactive::Included)->text;
    }
    static float AlphaOf(const RectTransform* tip) { return tip->GetSceneObject()->Get<CanvasGroup>()->alpha; }

    // Either part counts, so false means that both are off.
    bool OverlayOpen() const {
        return view_->background->GetSceneObject()->ActiveSelf() || view_->waitingLabel->GetSceneObject()->ActiveSelf();
    }
    float BallAlpha() const { return view_->ball->Get<Image>()->color.a; }

    InfoTipsView* view_ = nullptr;
};

TEST_F(InfoTipsViewTest, ToastsStackSizeByTextAndFadeOnTheirTimes) {
    EventHelper::InfoTipsHandle("已保存");
    ASSERT_EQ(Toasts().size(), 1u);
    Ref<RectTransform> first = Toasts()[0];
    EXPECT_EQ(TextOf(first), "已保存");
    // Width is 60 per character plus 120, so three characters give 300; the nine bytes they take
    // in UTF-8 do not matter.
    EXPECT_EQ(first->SizeDelta(), (Vector2{3 * 60 + 120, 220}));
    EXPECT_EQ(first->AnchoredPosition(), (Vector2{0, -50}));
    EXPECT_EQ(first->GetSceneObject()->GetInChildren<Text>(Inactive::Included)->color, Color::White());
    EXPECT_EQ(AlphaOf(first), 0) << "fades in";
    RunFor(0.26);
    EXPECT_EQ(AlphaOf(first), 1);

    RunFor(0.74);  // 1.00 s: an error of any code, in red
    EventHelper::ErrorHandle(10001, "数据解析失败！");
    ASSERT_EQ(Toasts().size(), 2u);
    Ref<RectTransform> second = Toasts()[1];
    EXPECT_EQ(second->SizeDelta(), (Vector2{7 * 60 + 120, 220}));
    // The next place down is 230 lower: 220 of height and a gap of 10.
    EXPECT_EQ(second->AnchoredPosition(), (Vector2{0, -280}));
    EXPECT_EQ(second->GetSceneObject()->GetInChildren<Text>(Inactive::Included)->color, (Color{1, 0, 0, 1}));

    RunFor(2.26);  // 3.26 s
    EXPECT_EQ(AlphaOf(first), 1) << "shown for 3 s";
    // About 0.25 s of fade-in, 3 s shown and 0.5 s of fade-out make 3.75 s, so the toast is still
    // there at 3.70 s and gone at 3.80 s.
    RunFor(0.44);  // 3.70 s
    EXPECT_GT(AlphaOf(first), 0);
    EXPECT_TRUE(first);
    RunFor(0.1);  // 3.80 s: faded out and gone
    EXPECT_FALSE(first);
    ASSERT_EQ(Toasts().size(), 1u);
    RunFor(0.52);  // 4.32 s
    EXPECT_EQ(second->AnchoredPosition(), (Vector2{0, -50})) << "the stack closes up";

    // Without fade-in: at once, gone after 3.5 s.
    EventHelper::InfoTipsHandleNoAnima("需要相机权限");
    Ref<RectTransform> plain = Toasts().back();
    EXPECT_EQ(AlphaOf(plain), 1);
    EXPECT_EQ(plain->AnchoredPosition(), (Vector2{0, -280}));
    // 3.46 s and then 3.56 s lie on either side of the 3.5 s limit. The second toast, raised at
    // 1.00 s, has ended meanwhile and left its place.
    RunFor(3.46);
    EXPECT_TRUE(plain);
    EXPECT_FALSE(second);
    EXPECT_EQ(plain->AnchoredPosition(), (Vector2{0, -50}));
    RunFor(0.1);
    EXPECT_FALSE(plain);
}

TEST_F(InfoTipsViewTest, TheSameMessageTwiceInARowShowsOneToast) {
    EventHelper::InfoTipsHandle("A");
    EventHelper::InfoTipsHandle("A");
    // The text decides, not the kind of message: an error repeating the last text adds no toast.
    EventHelper::ErrorHandle(-1, "A");
    EXPECT_EQ(Toasts().size(), 1u);
    EventHelper::InfoTipsHandle("B");
    // The comparison is with the last message alone, so after B an A shows again although the
    // first A is still up.
    EventHelper::InfoTipsHandle("A");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(TextOf(toasts[2]), "A");
    EXPECT_EQ(toasts[2]->AnchoredPosition(), (Vector2{0, -510}));
}

TEST_F(InfoTipsViewTest, MessagesShowTheirTipsTermWhenTheLocalisationHasOne) {
    Localization::AddTable(Localization::CurrentLanguage(), {{"Tips/已保存", "Saved!"}});
    EventHelper::InfoTipsHandle("已保存");
    EventHelper::InfoTipsHandle("未翻译/文本");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(TextOf(toasts[0]), "Saved!");
    // The width follows the translated text: six characters, not the three that were raised.
    EXPECT_EQ(toasts[0]->SizeDelta().x, 6 * 60 + 120);
    EXPECT_EQ(TextOf(toasts[1]), "未翻译/文本") << "shown as raised, slash and all";
}

TEST_F(InfoTipsViewTest, AWaitOpensTheOverlayWithACirclingBallAndTheRequestsProgress) {
    auto request = std::make_shared<APIRequest>();
    request->progressFunc = [] { return std::string("42%"); };
    EventHelper::StartWaitingHandle("上传中", request);
    EXPECT_TRUE(view_->background->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(view_->waitingLabel->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(view_->titleText->text, "上传中");
    EXPECT_EQ(view_->streamer->AnchoredPosition(), (Vector2{-530, -12.2f}));
    RunFor(0.26);
    EXPECT_NEAR(view_->background->color.a, 0.5f, 1e-6f);
    RunFor(1.3);
    EXPECT_NEAR(view_->waitingLabel->Get<CanvasGroup>()->alpha, 1, 1e-6f);
    for (int i = 0; i < 5; ++i) {
        RunFor(0.7);
        // Wherever the ball is on its path, its distance from the centre has to be 100.
        Vector2 p = view_->ball->AnchoredPosition();
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 100, 1e-3f);
    }
    EXPECT_EQ(view_->infoText->text, "42%");
    EXPECT_GT(view_->streamer->AnchoredPosition().x, -530);
}

TEST_F(InfoTipsViewTest, AShortWaitIsShownHalfASecondThenPlaysTheSuccessEnding) {
    EventHelper::StartWaitingHandle("保存中");
    const double opened = Now();
    RunFor(0.1);
    EventHelper::EndWaitingHandle(false, "保存成功");
    while (Now() < opened + 0.48) {
        RunFor(0.02);
        ASSERT_EQ(BallAlpha(), 1) << "the ending waits until the overlay was seen for 0.5 s";
    }
    std::vector<std::string> frames;
    while (Now() < opened + 1.1) {
        RunFor(0.02);
        const std::string& frame = view_->resultImage->spriteName;
        // A sprite can stay for more than one step, so a name is recorded when it differs from the
        // last. Comparing the list with trueSprites then checks order and completeness together.
        if (!frame.empty() && (frames.empty() || frames.back() != frame)) frames.push_back(frame);
    }
    EXPECT_EQ(BallAlpha(), 0) << "the result takes the ball's place";
    EXPECT_FALSE(view_->streamer->GetSceneObject()->ActiveSelf()) << "no band sweeps over the result";
    EXPECT_EQ(view_->titleText->text, "保存成功");
    EXPECT_EQ(frames, view_->trueSprites);
    // The frames end about 1 s after opening and the hold about 2 s after it, so the checks at 1.9
    // s and 2.7 s fall on either side of the closing.
    RunFor(0.8);  // the success result is held for 1 s
    EXPECT_TRUE(view_->waitingHide);
    EXPECT_TRUE(OverlayOpen());
    RunFor(0.8);
    EXPECT_FALSE(view_->waitingHide);
    EXPECT_FALSE(OverlayOpen());
    // Closing restores the default title and clears the result, so the next wait does not open
    // with this one's ending.
    EXPECT_EQ(view_->titleText->text, "请等待……");
    EXPECT_EQ(view_->resultImage->spriteName, "");
    EXPECT_EQ(view_->resultImage->color, (Color{1, 1, 1, 0}));
    EXPECT_FALSE(view_->streamerTween.IsActive());
}

TEST_F(InfoTipsViewTest, NestedWaitsShareTheOverlayAndOnlyTheLastEndCloses) {
    EventHelper::StartWaitingHandle("第一");
    EventHelper::StartWaitingHandle("第二");
    EXPECT_EQ(view_->titleText->text, "第二");
    RunFor(1);
    // One wait is still open after this end, so its failure text is not shown and the title stays
    // that of the second.
    EventHelper::EndWaitingHandle(true, "第一失败");
    RunFor(3);
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(BallAlpha(), 1);
    EXPECT_EQ(view_->titleText->text, "第二");
    EventHelper::EndWaitingHandle(false, "");
    RunFor(1.2);  // no result frames: it closes while the ball settles
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(view_->resultImage->spriteName, "");
    EXPECT_EQ(view_->waitingCount, 0);
}

TEST_F(InfoTipsViewTest, AnErrorResultIsHeldFiveSecondsUnlessTapped) {
    EventHelper::StartWaitingHandle("登录中");
    RunFor(1);
    EventHelper::EndWaitingHandle(true, "密码错误");
    RunFor(4.5);  // 0.5 s of frames, then 5 s held
    // This is 4 s into the hold, long after a success result would have closed.
    EXPECT_TRUE(view_->waitingHide);
    EXPECT_EQ(view_->resultImage->spriteName, view_->falseSprites.back());

    // The button has to be down during a tick to be noticed. That same frame ends the hold, and
    // the overlay is gone about half a second later.
    Input::PressMouse(0);
    Engine::Tick();
    Input::ReleaseMouse(0);
    EXPECT_FALSE(view_->waitingHide);
    RunFor(0.52);
    EXPECT_FALSE(OverlayOpen());
}

TEST_F(InfoTipsViewTest, AWaitThatStartsWhileTheLastIsEndingKeepsTheOverlayOpen) {
    EventHelper::StartWaitingHandle("保存中");
    RunFor(1);
    EventHelper::EndWaitingHandle(false, "保存成功");
    // 0.5 s of frames and 0.7 s of the 1 s hold have passed, so the old ending has about 0.3 s to
    // go.
    RunFor(1.2);  // the result is on show
    ASSERT_TRUE(view_->waitingHide);
    // The new wait has to cancel that ending and undo its changes: ball and band return, and the
    // result sprite goes.
    EventHelper::StartWaitingHandle("上传中");
    RunFor(3);  // past the moment the last ending would have closed the overlay
    EXPECT_TRUE(view_->background->GetSceneObject()->ActiveSelf());
    EXPECT_NEAR(view_->background->color.a, 0.5f, 1e-6f);
    EXPECT_TRUE(view_->waitingLabel->GetSceneObject()->ActiveSelf());
    EXPECT_NEAR(view_->waitingLabel->Get<CanvasGroup>()->alpha, 1, 1e-6f);
    EXPECT_EQ(BallAlpha(), 1);
    EXPECT_TRUE(view_->streamer->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(view_->resultImage->spriteName, "");
    EXPECT_EQ(view_->titleText->text, "上传中");
    EventHelper::EndWaitingHandle(false, "");
    RunFor(1.2);
    EXPECT_FALSE(OverlayOpen());
}

TEST_F(InfoTipsViewTest, ADestroyedOverlayNoLongerListens) {
    // The events are static and outlive the view, so it must unsubscribe when destroyed. From here
    // on view_ points to a destroyed object and is not used again.
    Object::Destroy(view_->GetSceneObject());
    Engine::Tick();
    EXPECT_FALSE(EventHelper::OnErrorEvent.HasSubscribers());
    EXPECT_FALSE(EventHelper::OnStartWaitingEvent.HasSubscribers());
    // With no subscriber left, raising the events must pass without effect, also during the frames
    // that follow.
    EventHelper::ErrorHandle(-1, "x");
    EventHelper::StartWaitingHandle("x");
    EventHelper::EndWaitingHandle(false, "x");
    RunFor(1);
}

}  // namespace
