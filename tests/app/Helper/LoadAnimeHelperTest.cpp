/*
 * Drives the loading indicator through a stepped scene and checks its animation, parking and
 * reuse, layout, and behaviour when the canvas or template is absent. A test puts the indicator on
 * a widget with Show, advances time with Frames, then reads the outcome from the scene objects
 * under the indicator: sprite name, text, alpha and rectangle. The fixture's accessors ask the
 * helper for its current view at each call, so they follow a replaced indicator. They don't check
 * for null, so they may be used only while an indicator is shown or parked.
 */
#include "Helper/LoadAnimeHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LoadAnimeHelperTest : public testing_support::SceneFixture {
protected:
    // The scene has to be built before Widget is called, because Widget looks up Views below
    // canvas_.
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        Frames(1);  // the first frame has no time step
        tile_ = Widget("Tile");
    }

    Transform* Widget(const char* name) const {
        return SceneObject::Create(name, canvas_->GetTransform()->Find("Views"), true)->GetTransform();
    }

    static Transform* Indicator() { return LoadAnimeHelper::LoadAnimeView(); }
    static std::string Frame() { return Indicator()->Find("Image")->GetSceneObject()->Get<Image>()->spriteName; }
    static Text* Progress() { return Indicator()->Find("Progress")->GetSceneObject()->Get<Text>(); }
    static float Alpha() { return Indicator()->GetSceneObject()->Get<CanvasGroup>()->alpha; }

    Transform* tile_ = nullptr;
};

// --- animation

TEST_F(LoadAnimeHelperTest, PlaysTheFramesInTurnAndLoops) {
    // The stepped clock's step (1/30 s) is just over the 0.03 s between frames: one frame a step.
    LoadAnimeHelper::Show(tile_, 120);
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_EQ(Indicator()->Parent(), tile_);
    EXPECT_TRUE(LoadAnimeHelper::IsRunning());
    EXPECT_EQ(Alpha(), 1);

    // Steps count from Show, not from the previous row, so the loop advances by the difference:
    // from 9 to 90 it runs 81 frames. The sequence has 91 sprites, 00 to 90, so step 91 is back at
    // 00 and step 95 shows 95 - 91 = 04.
    const std::pair<int, const char*> steps[] = {
        {0, "UI/Loading/00"},  {1, "UI/Loading/01"},  {9, "UI/Loading/09"},
        {90, "UI/Loading/90"}, {91, "UI/Loading/00"}, {95, "UI/Loading/04"},
    };
    int done = 0;
    for (auto [step, frame] : steps) {
        Frames(step - done);
        done = step;
        EXPECT_EQ(Frame(), frame) << "after " << step << " steps";
    }
}

TEST_F(LoadAnimeHelperTest, ShowOnEveryProgressReportKeepsAnimatingAtTheSameRate) {
    LoadAnimeHelper::Show(tile_, 120);
    for (int percent = 1; percent <= 10; ++percent) {
        // One frame passes in each of the ten rounds, however often Show is called. If a repeated
        // Show restarted the animation, the sprite would fall back to 00; if it started a second
        // animation beside the first, the sprite would be past 10 at the end.
        Frames(1);
        LoadAnimeHelper::Show(tile_, 120);
        LoadAnimeHelper::Show(tile_, 120);
        LoadAnimeHelper::SetProgressContent(std::to_string(percent * 10));
    }
    EXPECT_EQ(Frame(), "UI/Loading/10");
    EXPECT_EQ(Progress()->text, "100");
}

// --- life cycle

TEST_F(LoadAnimeHelperTest, HideParksTheIndicatorAndShowReusesItFromTheFirstFrame) {
    LoadAnimeHelper::Show(tile_, 120);
    Transform* indicator = Indicator();
    Frames(5);
    LoadAnimeHelper::Hide();
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
    EXPECT_EQ(Indicator(), indicator);
    EXPECT_EQ(Indicator()->Parent(), canvas_->GetTransform());
    EXPECT_EQ(Alpha(), 0);
    // Sprite 05 was reached before Hide, so seeing it after three more frames shows that parking
    // stops the animation and doesn't rewind it. The rewind to 00 comes with the next Show.
    Frames(3);
    EXPECT_EQ(Frame(), "UI/Loading/05") << "the animation stops while parked";

    Transform* other = Widget("Other");
    LoadAnimeHelper::Show(other, 120);
    EXPECT_EQ(Indicator(), indicator);
    EXPECT_EQ(Indicator()->Parent(), other);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Frame(), "UI/Loading/00");
    Frames(2);
    EXPECT_EQ(Frame(), "UI/Loading/02");
}

TEST_F(LoadAnimeHelperTest, CloseDestroysARunningIndicatorAndLeavesAParkedOne) {
    LoadAnimeHelper::Show(tile_, 120);
    // The Ref tells whether the object is still alive without going through the helper. After
    // Close the helper's view is null at once, while the object itself is checked only after a
    // frame has passed.
    Ref<SceneObject> first = Indicator()->GetSceneObject();
    LoadAnimeHelper::Close();
    EXPECT_EQ(LoadAnimeHelper::LoadAnimeView(), nullptr);
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
    LoadAnimeHelper::SetProgressContent("50");  // nothing to write into
    Frames(1);
    EXPECT_FALSE(first);

    LoadAnimeHelper::Show(tile_, 120);
    ASSERT_NE(Indicator(), nullptr);
    Ref<SceneObject> second = Indicator()->GetSceneObject();
    // Hide before Close is the difference from the first half: a parked indicator isn't running,
    // so Close leaves it under the canvas, and the helper still returns the same object.
    LoadAnimeHelper::Hide();
    LoadAnimeHelper::Close();
    Frames(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(Indicator(), second->GetTransform());
    EXPECT_EQ(Indicator()->Parent(), canvas_->GetTransform());
}

TEST_F(LoadAnimeHelperTest, CloseUnloadsTheSpritesNothingShows) {
    WritePng("UI/Probe.png", 2, 2);
    auto* probe = SceneObject::Create("Probe", nullptr, true)->Add<Image>();
    probe->spriteName = "UI/Probe";
    probe->SetNativeSize();  // read and kept
    // With its name cleared, the probe no longer shows the sprite, which makes the sprite one that
    // Close may unload. The file is then replaced by a larger one: a sprite still kept from the
    // first read would give 2 × 2 at the end, a fresh read gives 8 × 8.
    probe->spriteName.clear();
    WritePng("UI/Probe.png", 8, 8);

    LoadAnimeHelper::Show(tile_, 120);
    Frames(2);
    LoadAnimeHelper::Close();
    probe->spriteName = "UI/Probe";
    probe->SetNativeSize();
    EXPECT_EQ(probe->GetRectTransform()->SizeDelta(), (Vector2{8, 8})) << "read again: Close unloaded it";
}

TEST_F(LoadAnimeHelperTest, GoesWithItsWidgetAndTheNextShowMakesANewOne) {
    LoadAnimeHelper::Show(tile_, 120);
    Frames(3);
    // The indicator is a child of the tile, so destroying the tile takes it along without Hide or
    // Close. The helper must notice this by itself; the two calls further down then have no
    // indicator to work on and must simply return.
    Object::Destroy(tile_->GetSceneObject());
    Frames(1);
    EXPECT_EQ(LoadAnimeHelper::LoadAnimeView(), nullptr);
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
    LoadAnimeHelper::Hide();
    LoadAnimeHelper::Close();

    Transform* other = Widget("Other");
    LoadAnimeHelper::Show(other, 120);
    ASSERT_NE(Indicator(), nullptr);
    EXPECT_EQ(Indicator()->Parent(), other);
    EXPECT_EQ(Frame(), "UI/Loading/00");
    Frames(2);
    EXPECT_EQ(Frame(), "UI/Loading/02");
}

// --- size

TEST_F(LoadAnimeHelperTest, SizesTheIndicatorAndItsText) {
    struct Case {
        int size;
        float edge;    // indicator edge after the call
        Vector2 box;   // progress text box
        int fontSize;  // ceil(0.08 × edge), also the smallest fitted size
        int maxSize;   // ceil(0.8 × edge)
    };
    // The rows run in order on one indicator, so each depends on the one before: sizes 0 and -40
    // keep 125 only because 125 was set just above them. For 120 the box is 0.8 × 120 = 96 by 0.3
    // × 120 = 36, and the font size is 0.08 × 120 = 9.6, rounded up to 10.
    const Case cases[] = {
        {0, 200, {160, 60}, 16, 160},  // first Show without a size: the template's
        {120, 120, {96, 36}, 10, 96},      {101, 101, {80.8f, 30.3f}, 9, 81},  // 8.08 and 80.8 round up
        {125, 125, {100, 37.5f}, 10, 100},                                     // exactly 10 and 100
        {0, 125, {100, 37.5f}, 10, 100},                                       // no size: kept
        {-40, 125, {100, 37.5f}, 10, 100},
    };
    for (const Case& c : cases) {
        LoadAnimeHelper::Show(tile_, c.size);
        auto* rect = static_cast<RectTransform*>(Indicator());
        EXPECT_EQ(rect->SizeDelta(), Vector2(c.edge, c.edge)) << c.size;
        EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0)) << c.size;
        Vector2 box = Progress()->GetRectTransform()->SizeDelta();
        // The box is compared with a tolerance because products such as 0.8 × 101 have no exact
        // float value.
        EXPECT_NEAR(box.x, c.box.x, 1e-3) << c.size;
        EXPECT_NEAR(box.y, c.box.y, 1e-3) << c.size;
        EXPECT_EQ(Progress()->fontSize, c.fontSize) << c.size;
        EXPECT_TRUE(Progress()->bestFit) << c.size;
        EXPECT_EQ(Progress()->minSize, c.fontSize) << c.size;
        EXPECT_EQ(Progress()->maxSize, c.maxSize) << c.size;
    }
}

TEST_F(LoadAnimeHelperTest, TheProgressTextFillsItsBoxReadably) {
    // Screen pixels a canvas unit takes in a 1280 × 720 window (the canvas keeps 2048 units high at 16:9).
    const float pixels = 720 / static_cast<RectTransform*>(canvas_->GetTransform())->GetRect().height;
    struct Case {
        int size;
        const char* text;
        int drawn;  // the estimate's best fit in the (0.8 × size) × (0.3 × size) box
    };
    // At size 300 the box is 240 × 90: three full-width characters at 80 fill the 240, while a
    // single digit can grow to the full height of 90. At size 200 the box is 160 × 60, and the
    // height of 60 is the limit.
    const Case cases[] = {
        {300, "加载中", 80},  // the car-loading screen's text: the width limits
        {300, "0", 90},       // a percentage: the height limits
        {200, "100", 60},     // an item's overlay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoadAnimeHelper::Show(tile_, c.size);
        LoadAnimeHelper::SetProgressContent(c.text);
        EXPECT_EQ(Progress()->DrawnFontSize(), c.drawn);
        // The smallest text here is 60 units, which is about 21 pixels at 720 / 2048 pixels a
        // unit.
        EXPECT_GE(static_cast<float>(Progress()->DrawnFontSize()) * pixels, 16) << "pixels high at 1280 × 720";
    }
}

TEST_F(LoadAnimeHelperTest, ShowWithTheSameSizeLeavesTheLayoutAlone) {
    LoadAnimeHelper::Show(tile_, 120);
    auto* rect = static_cast<RectTransform*>(Indicator());
    // The position and font size are set to values the layout for 120 would not give, which are
    // (0, 0) and 10. Both survive the second Show only if it skips the layout when the size hasn't
    // changed.
    rect->SetAnchoredPosition({30, 40});
    Progress()->fontSize = 33;
    LoadAnimeHelper::Show(tile_, 120);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(30, 40));
    EXPECT_EQ(Progress()->fontSize, 33);
}

// --- missing pieces

TEST_F(LoadAnimeHelperTest, WithoutCanvasOrTemplateOnlyWarns) {
    struct Case {
        const char* name;
        bool withCanvas, withTemplate;
        const char* warning;
    };
    const Case cases[] = {
        {"no canvas", false, true, "无法获取UI主画布"},
        {"no template", true, false, "无法获取加载动画预制件"},
    };
    for (const Case& c : cases) {
        Restart();
        BuildScene();
        // The tile is made while the canvas is still active and the template still in reach, so
        // only the piece named by the case is absent when Show runs.
        Transform* tile = Widget("Tile");
        canvas_->SetActive(c.withCanvas);
        // Only the resource folder changes, to one that holds no template; the data and cache
        // folders stay as they were.
        if (!c.withTemplate) Application::SetFolders(dataDir_, cacheDir_, root_ / "no-resources");
        std::vector<std::string> warnings;
        Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
            if (type == LogType::Warning) warnings.push_back(message);
        });

        LoadAnimeHelper::Show(tile, 120);
        Frames(2);
        EXPECT_EQ(LoadAnimeHelper::LoadAnimeView(), nullptr) << c.name;
        EXPECT_FALSE(LoadAnimeHelper::IsRunning()) << c.name;
        EXPECT_EQ(tile->ChildCount(), 0) << c.name;
        // Comparing the whole list demands exactly one warning, so a repeat during the two frames
        // would fail as well.
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning}) << c.name;
    }
}

}  // namespace
