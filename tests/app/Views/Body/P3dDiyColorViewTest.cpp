#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/P3dColorHelper.h"
#include "Utility/IOHandle.h"
#include "engine/Application.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Views/Body/P3dCustomColorSubView.h"
#include "Views/Body/P3dDiyColorView.h"
#include "Views/Body/PaletteSubView.h"
#include "Views/Body/PartialColorSubView.h"
#include "Views/Customize/TabControl.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "support/PaintFixture.h"

using namespace engine;

namespace {

// The free-hand paint screen over the loaded car, as the hub opens it.
class P3dDiyColorViewTest : public paint_test::PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        LoadCar();
        notices = EventHelper::OnInfoTipsEvent.Subscribe([this](const std::string& text, bool) {
            if (text == Localization::Get(kNotice)) ++shownNotices;
        });
        view = UIManager::Show("P3dDiyColorView");
        ASSERT_TRUE(dynamic_cast<P3dDiyColorView*>(view.Get()));
        Frames(2);  // the panel's first showing waits a frame
        panel = view->GetInChildren<P3dCustomColorSubView>();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        notices = {};
        PaintFixture::TearDown();
    }
    // The tool objects that take touches now.
    std::vector<std::string> ShownTools() const {
        std::vector<std::string> shown;
        for (int i = 0; i < panel->toolsObj->ChildCount(); ++i)
            if (panel->toolsObj->GetChild(i)->GetSceneObject()->ActiveInHierarchy())
                shown.push_back(panel->toolsObj->GetChild(i)->GetSceneObject()->Name());
        return shown;
    }
    int Row(const std::string& code) const {
        const auto& codes = panel->brushToolCodes;
        return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    }

    static constexpr const char* kNotice =
        "CS/P3dDiyColorView/涂鸦功能为体验功能仅支持本地保存如清空缓存成果也将一并清除";
    Ref<ViewBehaviour> view;
    P3dCustomColorSubView* panel = nullptr;
    int shownNotices = 0;
    Subscription notices;
};

TEST_F(P3dDiyColorViewTest, OpensInPaintingModeWithThePartsPaintableAndThePencilInHand) {
    EXPECT_EQ(panel->brushToolCodes, (std::vector<std::string>{"Pencil", "Film", "Spray", "Fill", "Eraser"}));
    EXPECT_TRUE(Part("body_shell")->Get<Paintable>());
    EXPECT_TRUE(panel->rotateToggle->IsOn());
    EXPECT_FALSE(P3dColorHelper::CanRotate()) << "the camera is held while painting";
    EXPECT_EQ(ShownTools(), std::vector<std::string>{"Pencil"});
    EXPECT_EQ(shownNotices, 1) << "the trial notice";
    EXPECT_EQ(view->GetTransform()->Find<engine::Text>("Contents/Custom/OtherTool/Undo/Text")->text,
              Localization::Get("CS/P3dDiyColorView/撤销"));

    panel->rotateToggle->SetIsOn(false);
    EXPECT_TRUE(P3dColorHelper::CanRotate());
    EXPECT_TRUE(ShownTools().empty()) << "turning the camera paints nothing";
    panel->sizeSlider->SetValue(0.2f);
    EXPECT_TRUE(panel->rotateToggle->IsOn()) << "a painting control leaves rotate mode";
}

// Each tool takes the colour and the size as its table says; the fill's size is a share of the
// slider's range, and the eraser keeps its own radius.
TEST_F(P3dDiyColorViewTest, EachToolTakesTheColourAndTheSizeItUses) {
    panel->OnSelectItem(panel->colors->GetTransform()->GetChild(2)->GetSceneObject());
    const Color swatch = panel->colors->GetTransform()->GetChild(2)->GetSceneObject()->Get<Image>()->color;
    EXPECT_EQ(panel->pencil->color, swatch);

    panel->ChangeTool(Row("Eraser"));
    EXPECT_EQ(ShownTools(), std::vector<std::string>{"Eraser"});
    panel->sizeSlider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(panel->eraser->radius, 0.2f);
    panel->ChangeTool(Row("Fill"));
    panel->sizeSlider->SetValue(0.16f);
    EXPECT_FLOAT_EQ(panel->fill->opacity, 0.5f) << "(0.16 - 0.02) / (0.3 - 0.02)";
    EXPECT_EQ(panel->fill->color, swatch);
    EXPECT_FLOAT_EQ(panel->eraser->radius, 0.2f) << "the fill's size is no radius";
    panel->ChangeTool(Row("Spray"));
    EXPECT_FLOAT_EQ(panel->spray->radius, 0.16f);
    EXPECT_TRUE(panel->spray->shape) << "the spray stamps its droplets";
    panel->ChangeTool(Row("Eraser"));
    EXPECT_FLOAT_EQ(panel->eraser->radius, 0.2f) << "chosen again, the eraser keeps its radius";
    EXPECT_EQ(panel->eraser->color, Color::Black()) << "and takes no colour";
}

// The palette slides in over the tool page from its button, which unmarks the swatch; every move of
// its picker colours the tools; a swatch tap slides it out again, as does its retract button.
TEST_F(P3dDiyColorViewTest, ThePaletteColoursTheToolsAsItMovesAndASwatchClosesIt) {
    SceneObject* swatch = panel->colors->GetTransform()->GetChild(2)->GetSceneObject();
    Image* mark = SwatchMarks::FrameOf(swatch);
    const auto open = [this] {
        return panel->palette->GetSceneObject()->ActiveSelf() && panel->palette->AnchoredPosition().x == 0;
    };
    panel->OnSelectItem(swatch);
    EXPECT_EQ(mark->spriteName, panel->marks.blockSelectedSprite);
    panel->paletteBtn->onClick.Invoke();
    Frames(15);
    EXPECT_TRUE(open());
    EXPECT_EQ(mark->spriteName, panel->marks.blockUnSelectedSprite) << "opening the palette unmarks the swatch";

    const Color green{0.2f, 0.8f, 0.3f, 1};
    panel->paletteSubView->OnValueChanged.Invoke(green, false);
    EXPECT_EQ(panel->pencil->color, green) << "a move of the picker, not only a release";
    panel->ChangeTool(Row("Fill"));
    EXPECT_EQ(panel->fill->color, green);

    panel->OnSelectItem(swatch);
    Frames(15);
    EXPECT_FALSE(panel->palette->GetSceneObject()->ActiveSelf()) << "a swatch tap closes the palette";
    EXPECT_FLOAT_EQ(panel->palette->AnchoredPosition().x, 780);
    EXPECT_EQ(panel->fill->color, swatch->Get<Image>()->color);

    panel->paletteBtn->onClick.Invoke();
    Frames(15);
    ASSERT_TRUE(open());
    panel->retractBtn->onClick.Invoke();
    Frames(15);
    EXPECT_FALSE(panel->palette->GetSceneObject()->ActiveSelf());
}

// The part picker stands above the tab panel at the safe area's left edge, lists the paintable body
// parts without the glass, and its choice becomes the screen's target. The tool page slides in with
// the screen, and out before the screen hides.
TEST_F(P3dDiyColorViewTest, ThePartPickerChoosesTheTargetAndTheToolPageSlidesWithTheScreen) {
    Frames(30);
    auto* partial = view->GetTransform()->Find<RectTransform>("Partial");
    view->Layout(true);  // as the view stack lays out a new view once the safe area is known
    EXPECT_FLOAT_EQ(partial->AnchoredPosition().x, static_cast<float>(UIManager::Padding().left) + 10);
    EXPECT_FLOAT_EQ(partial->AnchoredPosition().y, static_cast<float>(UIManager::Padding().bottom) + 500);
    auto* picker = view->Get<PartialColorSubView>();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->partials.empty());
    EXPECT_TRUE(std::none_of(picker->partials.begin(), picker->partials.end(),
                             [](const std::string& id) { return id.starts_with("13_"); }));
    picker->partialItems->OnSelectItem.Invoke(
        view->GetTransform()->Find("Partial/List/Content/WholeCar")->GetSceneObject());
    EXPECT_EQ(ColorHelper::PartialId, "body");

    auto* page = view->GetTransform()->Find<RectTransform>("Contents/Custom");
    EXPECT_FLOAT_EQ(page->AnchoredPosition().y, TabControl::kShownPageY);
    view->Hide();
    Frames(3);
    EXPECT_TRUE(view->GetSceneObject()->ActiveSelf()) << "the tab panel slides out first";
    Frames(20);
    EXPECT_FLOAT_EQ(page->AnchoredPosition().y, TabControl::kParkedPageY);
    EXPECT_FALSE(view->GetSceneObject()->ActiveSelf());
    view->Show();
    Frames(30);
    EXPECT_FLOAT_EQ(page->AnchoredPosition().y, TabControl::kShownPageY);
}

TEST_F(P3dDiyColorViewTest, ClearAllDisablesUndoAndRedoUntilANewStrokeExists) {
    auto stroke = [] {
        Paintable* part = Part("hood_front")->Get<Paintable>();
        part->StoreState();
        part->Fill(Color::Red(), 1);
    };
    stroke();
    Frames(1);
    EXPECT_TRUE(panel->undoBtn->interactable);
    panel->undoBtn->onClick.Invoke();
    panel->undoBtn->onClick.Invoke();  // past the first step: nothing more, still interactable
    Frames(1);
    EXPECT_TRUE(panel->undoBtn->interactable);
    EXPECT_TRUE(panel->redoBtn->interactable);

    panel->clearAllBtn->onClick.Invoke();
    Frames(3);
    EXPECT_FALSE(panel->undoBtn->interactable);
    EXPECT_FALSE(panel->redoBtn->interactable);
    stroke();
    Frames(1);
    EXPECT_TRUE(panel->undoBtn->interactable) << "a new stroke can be undone";
}

TEST_F(P3dDiyColorViewTest, CoveredItTurnsTheCameraAgainAndBackItPaintsAndTellsTheNoticeAgain) {
    UIManager::Show("DIYColorView");
    Frames(20);  // this screen goes inactive once the new one is shown
    EXPECT_FALSE(panel->GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(P3dColorHelper::CanRotate()) << "leaving the screen while painting turns the camera again";
    UIManager::Return();
    Frames(2);
    EXPECT_FALSE(P3dColorHelper::CanRotate());
    EXPECT_EQ(ShownTools(), std::vector<std::string>{"Pencil"});
    EXPECT_EQ(shownNotices, 2) << "again when it came back";

    UIManager::Return();
    Frames(1);
    EXPECT_FALSE(Part("body_shell")->Get<Paintable>()) << "closing saves the paintings and removes the set-up";
}

// Paint not yet written at a stroke's end (a stroke in progress) is written when the app goes to the
// background and when it quits.
TEST_F(P3dDiyColorViewTest, PausingOrQuittingTheAppWritesThePaintings) {
    const struct {
        const char* what;
        void (*leave)();
    } cases[] = {{"pause", [] { Application::SetPaused(true); }}, {"quit", [] { Engine::NotifyQuit(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = P3dColorHelper::CacheFile("roof_top");
        IOHandle::Delete(file);
        Part("roof_top")->Get<Paintable>()->Fill(Color::Red(), 1);
        c.leave();
        Frames(1);
        EXPECT_TRUE(IOHandle::Exists(file));
        Application::SetPaused(false);
        Part("roof_top")->Get<Paintable>()->ClearPaint();
    }
}

}  // namespace
