// The colour panel built from its view template and driven by pointer input on the canvas: what it
// raises on ColorHelper's colour bus, in order, for swatch taps, palette drags and the material drum;
// and the panel drawn offscreen by the OpenGL back end, its picture written to
// $QUILLANE_PANEL_PICTURE when set (docs/colour-panel.png is made so), else into the test's folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Helper/ColorHelper.h"
#include "Models/HSBColor.h"
#include "UIExtensions/PaletteHubSaturation.h"
#include "UIExtensions/ScrollRadio.h"
#include "Views/Body/CustomColorSubView.h"
#include "Views/Body/PaletteSubView.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UI/Slider.h"
#include "support/EngineFixture.h"
#include "support/PointerSteps.h"

using namespace engine;
using testing_support::MoveTo;
using testing_support::Press;
using testing_support::Release;

namespace {

// Writes the colour as RRGGBBAA. Comparing after the conversion to 8 bits hides tiny float
// differences; 0.2, for example, becomes 51 and prints as 33. The buffer holds eight digits and
// the closing null.
std::string Hex(Color color) {
    const Rgba8 c = Rgba8::FromColor(color);
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

// Expects a UI element, as the cast to RectTransform is unchecked.
RectTransform* RectOf(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

// Holds one panel under the canvas and a text log of what the colour bus raises. Each entry gives
// the event, its values and, for palette and material events, whether it was a preview or a
// commit, so a test can compare a whole gesture with one list of strings.
class CustomColorSubViewTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fixed screen, set before the scene is built, lets the tests work with exact distances:
        // an offset of 117 pixels on the plane is also 117 in the cross-hair's own position.
        Screen::SetDevice(Device(3640, 2048, {0, 0, 3640, 2048}));
        BuildPixelScene();
        std::vector<std::string> problems;
        // Gathers what is logged above the plain Log level while the template is loaded and
        // instantiated, so a field that cannot be read fails the setup with its message.
        const auto logToken = Debug::OnLogMessage().Subscribe([&problems](const std::string& message, LogType type) {
            if (type != LogType::Log) problems.push_back(message);
        });
        const auto source = Resources::LoadTemplate("UI/CustomColorSubView");
        ASSERT_NE(source, nullptr);
        object_ = Instantiate(*source, Views());
        // The handler refers to the local list of problems, so it has to be gone before SetUp
        // returns.
        Debug::OnLogMessage().Unsubscribe(logToken);
        EXPECT_EQ(problems, std::vector<std::string>{}) << "every field of the template reads";
        panel_ = object_->Get<CustomColorSubView>();
        ASSERT_NE(panel_, nullptr);
        // Subscribed before the first frames run, so that anything raised by the panel's start
        // would show in the log.
        tokens_ = {
            ColorHelper::OnColorChanged.Subscribe(
                [this](Color c, Color sub) { log_.push_back("color " + Hex(c) + " " + Hex(sub)); }),
            ColorHelper::OnPaletteValueChanged.Subscribe([this](Color c, Color sub, bool changed) {
                log_.push_back("palette " + Hex(c) + " " + Hex(sub) + (changed ? " commit" : " preview"));
            }),
        };
        materialToken_ = ColorHelper::OnMaterialChanged.Subscribe([this](const std::string& code, bool changed) {
            log_.push_back("material " + code + (changed ? " commit" : " preview"));
        });
        Frames(3);  // the panel's start waits a frame for the drum
    }
    // The events are static members of ColorHelper and outlive the fixture. Their handlers hold a
    // pointer to it, so they have to be removed before it is destroyed.
    void TearDown() override {
        for (const auto& token : tokens_) {
            ColorHelper::OnColorChanged.Unsubscribe(token);
            ColorHelper::OnPaletteValueChanged.Unsubscribe(token);
        }
        ColorHelper::OnMaterialChanged.Unsubscribe(materialToken_);
        SceneFixture::TearDown();
    }

    // Paths start at the panel's root, and a path that leads nowhere gives null. Sprite uses the
    // result directly and so needs an existing element with an Image.
    SceneObject* At(const char* path) const {
        Transform* found = object_->GetTransform()->Find(path);
        return found ? found->GetSceneObject() : nullptr;
    }
    std::string Sprite(const char* path) const { return At(path)->Get<Image>()->spriteName; }

    void Tap(const char* path) { Click(At(path)); }

    // A screen point in the hue/saturation plane, from its lower-left corner.
    Vector2 PlanePoint(float x, float y) const {
        Vector3 corners[4];
        RectOf(At("Palette/HubSaturation/Panel/Proxy"))->GetWorldCorners(corners);
        return Vector2(corners[0]) + Vector2{x, y};
    }
    // A screen point on the brightness slider at that value.
    Vector2 SliderPoint(float value) const {
        Vector3 corners[4];
        RectOf(At("Palette/Brightness/Slider"))->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * value};
    }
    // The frames give the slide time to finish; the palette rests at x = 0 when shown and at 780
    // when hidden. A failed ASSERT here leaves this helper, not the test that called it.
    void OpenPalette() {
        Tap("PaletteBtn");
        Frames(15);
        ASSERT_EQ(RectOf(At("Palette"))->AnchoredPosition().x, 0);
    }
    // Runs the engine until the newest entry is a commit and returns false if the limit is reached
    // first. An older commit at the end of the log would satisfy it at once, so the log has to be
    // cleared before a second gesture.
    bool Settled() {
        return Engine::RunUntil([this] { return !log_.empty() && log_.back().ends_with(" commit"); }, 200);
    }

    // Builds the scene at the canvas's own scale on an offscreen display of that size.
    void BuildScreen(int width, int height) {
        // After the restart object_ and panel_ still point to the panel from SetUp, so both are
        // set again below. The display is opened before the scene is built.
        Restart();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, width, height));
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        BuildScene();
        object_ = Instantiate(*Resources::LoadTemplate("UI/CustomColorSubView"), Views());
        panel_ = object_->Get<CustomColorSubView>();
        Frames(3);
    }

    SceneObject* object_ = nullptr;
    CustomColorSubView* panel_ = nullptr;
    std::vector<engine::SubscriptionToken> tokens_;
    engine::SubscriptionToken materialToken_;
    std::vector<std::string> log_;
};

TEST_F(CustomColorSubViewTest, SwatchesAndTheFactoryButtonRaiseTheirColourAndMoveTheMark) {
    EXPECT_EQ(ColorHelper::CurrentMaterial, "gaoguang");
    EXPECT_TRUE(log_.empty()) << "the start raises nothing";

    Tap("Colors/4");
    Tap("Colors/9");
    // The alpha of 0.1 is not passed on: the button raises 336699FF, fully opaque.
    panel_->OriginalColor({0.2f, 0.4f, 0.6f, 0.1f});
    Tap("Original/Label");  // a tap on the button's label is a tap on the button
    Tap("Colors/1");
    EXPECT_EQ(log_, (std::vector<std::string>{"color C8102EFF FFFFFFFF", "color 1F4FBFFF FFFFFFFF",
                                              "color 336699FF FFFFFFFF", "color 111111FF FFFFFFFF"}));
    // The swatches and the factory button share one mark, so each tap clears the previous ring and
    // just the last swatch keeps one.
    EXPECT_EQ(Sprite("Colors/4/Mark"), "UI/Common/Clear");
    EXPECT_EQ(Sprite("Colors/9/Mark"), "UI/Common/Clear");
    EXPECT_EQ(Sprite("Original/Mark"), "UI/Common/Clear");
    EXPECT_EQ(Sprite("Colors/1/Mark"), "UI/Common/Ring24");
    EXPECT_EQ(panel_->selectedImage.Get(), At("Colors/1/Mark")->Get<Image>());
    EXPECT_EQ(Hex(panel_->mainColor), "111111FF");
}

TEST_F(CustomColorSubViewTest, ASecondQuickTapCompletesThePunchInsteadOfStartingAnother) {
    Transform* swatch = At("Colors/2")->GetTransform();
    Tap("Colors/2");
    // One frame is enough to bring the scale above its resting value while the punch is still
    // running.
    Frames(1);
    EXPECT_GT(swatch->LocalScale().x, 1.01f) << "punched";
    // This tap arrives during the punch. It ends the tween at scale 1 instead of adding a new one
    // on top, which could leave the swatch enlarged, and the colour is raised all the same.
    Tap("Colors/2");
    EXPECT_EQ(swatch->LocalScale(), Vector3(1, 1, 1)) << "completed at once";
    EXPECT_FALSE(Tweens::IsTweening(swatch));
    EXPECT_EQ(log_.size(), 2u) << "raised both times";
    Tap("Colors/2");
    Frames(1);
    EXPECT_GT(swatch->LocalScale().x, 1.01f) << "a tap after the punch punches again";
    Frames(15);
    EXPECT_EQ(swatch->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(CustomColorSubViewTest, APaletteDragPreviewsEveryMoveAndTheReleaseCommitsOnce) {
    Tap("Colors/3");
    OpenPalette();
    EXPECT_EQ(Sprite("Colors/3/Mark"), "UI/Common/Clear") << "opening the palette unmarks the swatch";
    // Drops the swatch's own entry, so the log holds the drag alone.
    log_.clear();

    PaletteSubView* picker = At("Palette")->Get<PaletteSubView>();
    RectTransform* crossHair = RectOf(At("Palette/HubSaturation/Panel/Picker"));
    Press(PlanePoint(0, 305));     // hue 0, saturation 1: red
    MoveTo(PlanePoint(117, 305));  // hue 71.8
    // Past the plane's far corner: clamped to 586 × 306, just beyond hue 359 and saturation 1.
    MoveTo(PlanePoint(620, 330));
    EXPECT_EQ(crossHair->AnchoredPosition(), Vector2(586, 306));
    // The clamp lets the pointer go one unit past the plane's scale, so hue comes to 359.61 and
    // saturation to 1.003. That hue is 0.39 short of a full turn, which at full saturation leaves
    // blue at 0.39 / 60 × 255 = 1.6, so the colour reads FF0002 and not pure red.
    EXPECT_NEAR(picker->color.Hue, 586.0f / 585 * 359, 1e-3f);
    EXPECT_NEAR(picker->color.Saturation, 306.0f / 305, 1e-5f);
    Release();
    // Computed through the same HSBColor conversion, so rounding cannot make the two sides differ.
    const std::string yellow = Hex(Color(HSBColor(117.0f / 585 * 359, 1, 1, 1)));
    // The press counts as the first preview and each move adds one; the release repeats the last
    // colour as a commit.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"palette FF0000FF FFFFFFFF preview", "palette " + yellow + " FFFFFFFF preview",
                                        "palette FF0002FF FFFFFFFF preview", "palette FF0002FF FFFFFFFF commit"}));
    EXPECT_EQ(Hex(At("Palette/ColorValue")->Get<Image>()->color), "FF0002FF");
    EXPECT_EQ(Hex(panel_->mainColor), "FF0002FF");

    // A press and release on the committed colour previews it and commits nothing.
    log_.clear();
    Press(PlanePoint(586, 306));
    Release();
    // The press still gives a preview, but the release compares with the colour already committed
    // and finds no change.
    EXPECT_EQ(log_, std::vector<std::string>{"palette FF0002FF FFFFFFFF preview"});

    // A press outside the plane, dragged across it, never moves the cross-hair.
    log_.clear();
    Press(Vector2(CentreOf(At("Palette/Title"))));
    MoveTo(PlanePoint(200, 100));
    MoveTo(PlanePoint(300, 150));
    Release();
    EXPECT_EQ(crossHair->AnchoredPosition(), Vector2(586, 306));
    EXPECT_TRUE(log_.empty());
}

TEST_F(CustomColorSubViewTest, TheBrightnessSliderTintsThePlaneAndItsReleaseCommits) {
    OpenPalette();
    log_.clear();
    // Sets a known start, red at full saturation and brightness, with the cross-hair at (0, 305).
    // The entries this raises are dropped again.
    Press(PlanePoint(0, 305));
    Release();
    log_.clear();

    Image* crossHair = At("Palette/HubSaturation/Panel/Picker")->Get<Image>();
    Image* handle = At("Palette/Brightness/Slider/Handle")->Get<Image>();
    // On a bright colour the cross-hair is black; it has to turn white once the brightness falls.
    EXPECT_EQ(crossHair->color, Color::Black());
    Press(SliderPoint(0.75f));
    MoveTo(PlanePoint(300, 0));  // dragged from the slider over the plane: only the slider moves
    Release();
    const Slider* slider = At("Palette/Brightness/Slider")->Get<Slider>();
    ASSERT_EQ(log_.size(), 3u);
    // Brightness 0.75 turns red into 0.75 × 255 = 191, which is BF.
    EXPECT_EQ(log_[0], "palette BF0000FF FFFFFFFF preview");
    // The slider's final value depends on where the drag ended on its track, so it is read back
    // and not written out as a number.
    EXPECT_EQ(log_[1], "palette " + Hex(Color(HSBColor(0, 1, slider->GetValue(), 1))) + " FFFFFFFF preview");
    EXPECT_EQ(log_[2], "palette " + Hex(Color(HSBColor(0, 1, slider->GetValue(), 1))) + " FFFFFFFF commit");
    EXPECT_LT(slider->GetValue(), 0.5f);
    // The cross-hair stays where the first press put it: the drag belongs to the slider it began
    // on, even above the plane.
    EXPECT_EQ(RectOf(At("Palette/HubSaturation/Panel/Picker"))->AnchoredPosition(), Vector2(0, 305));
    EXPECT_EQ(crossHair->color, Color::White()) << "a white cross-hair on a dark colour";
    EXPECT_EQ(handle->color, Color::White());
    // The plane carries the brightness in its own colour, so converting that colour back has to
    // give the slider's value.
    EXPECT_NEAR(HSBColor(At("Palette/HubSaturation/Panel")->Get<PaletteHubSaturation>()->color).Brightness,
                slider->GetValue(), 1e-5f);
}

TEST_F(CustomColorSubViewTest, ASwatchTapSlidesTheShownPaletteOutAndLeavesAHiddenOneAlone) {
    RectTransform* palette = RectOf(At("Palette"));
    // The palette is still hidden here, and the tap must neither show it nor move it from 780.
    Tap("Colors/0");
    Frames(15);
    EXPECT_FALSE(palette->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(palette->AnchoredPosition().x, 780);

    OpenPalette();
    Tap("Palette/Retract");
    Frames(15);
    EXPECT_FALSE(palette->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(palette->AnchoredPosition().x, 780);

    // The palette covers the lower half of the panel, below the swatches.
    OpenPalette();
    Tap("Colors/5");
    // Five frames stop the slide halfway: x has left 0, but the object is switched off just when
    // the slide ends.
    Frames(5);
    EXPECT_TRUE(palette->GetSceneObject()->ActiveSelf()) << "still sliding";
    EXPECT_GT(palette->AnchoredPosition().x, 0);
    Frames(15);
    EXPECT_FALSE(palette->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(log_.back(), "color FF6A00FF FFFFFFFF");
}

TEST_F(CustomColorSubViewTest, TheDrumPreviewsEachRowDraggedOverAndCommitsWhereItSettles) {
    SceneObject* subRow = At("SubColors");
    // The start material, gaoguang, has no sub colours, so their row begins hidden.
    EXPECT_FALSE(subRow->ActiveSelf());

    // Rows: gaoguang, yaguang, gaoguangjinshu, tangguo, bianselong, 80 apart.
    const Vector2 drum = CentreOf(At("Materials"));
    Press(drum);
    // Moves of 20 cross each 80-high row in several steps, so no row is skipped. The 17 moves add
    // up to 340, which is 20 past the last row at 4 × 80 = 320, and the drum still has to settle
    // on that row.
    for (int step = 1; step <= 17; ++step) MoveTo(drum + Vector2{0, 20.0f * static_cast<float>(step)});
    Release();
    // The commit comes some frames after the release, once the drum has come to rest.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(log_, (std::vector<std::string>{"material yaguang preview", "material gaoguangjinshu preview",
                                              "material tangguo preview", "material bianselong preview",
                                              "material bianselong commit"}));
    EXPECT_EQ(ColorHelper::CurrentMaterial, "bianselong");
    EXPECT_TRUE(subRow->ActiveSelf()) << "a colour-shift material shows the sub colours";

    log_.clear();
    Tap("Colors/4");
    Tap("SubColors/1");
    // Choosing a sub colour raises it together with the main colour already chosen; the main
    // colour does not change.
    EXPECT_EQ(log_, (std::vector<std::string>{"color C8102EFF FFFFFFFF", "color C8102EFF 00C2A8FF"}));
    EXPECT_EQ(Sprite("SubColors/1/Mark"), "UI/Common/Ring24");
    EXPECT_EQ(Sprite("Colors/4/Mark"), "UI/Common/Ring24") << "each row keeps its own mark";

    // A tap on a row in view glides there.
    log_.clear();
    Tap("Materials/Content/tangguo");
    ASSERT_TRUE(Settled());
    // Unlike a drag, the glide raises no preview, just the commit on arrival.
    EXPECT_EQ(log_, std::vector<std::string>{"material tangguo commit"});
    EXPECT_FALSE(subRow->ActiveSelf());
    EXPECT_EQ(ColorHelper::CurrentMaterial, "tangguo");
}

TEST_F(CustomColorSubViewTest, ChangingTheMaterialsListsTheShownRowsAndRaisesNothing) {
    panel_->ChangeMaterials({"tangguo", "bianselong"}, 2);
    // The list passed in names two codes, yet gaoguang stays in front as the first row. Index 2
    // therefore means bianselong.
    EXPECT_EQ(panel_->materialCodes, (std::vector<std::string>{"gaoguang", "tangguo", "bianselong"}));
    EXPECT_EQ(panel_->materials->Index(), 2);
    // The drum has moved, but the shared material is left as it was.
    EXPECT_EQ(ColorHelper::CurrentMaterial, "gaoguang");
    // Lets some frames pass, so that an event raised late would be caught too.
    Frames(5);
    EXPECT_TRUE(log_.empty());

    // Becoming active again takes the drum's material back from a film panel's code.
    ColorHelper::CurrentMaterial = "mosha";
    // Switching the panel off and on again makes it write the code at the drum's index, 2, over
    // the one set from outside.
    object_->SetActive(false);
    object_->SetActive(true);
    EXPECT_EQ(ColorHelper::CurrentMaterial, "bianselong");
}

TEST_F(CustomColorSubViewTest, APanelInsideAScreensTemplateIsWiredToItsOwnParts) {
    // The panel from SetUp shares the same parent, so it is hidden to keep it from taking the
    // click meant for the nested one.
    object_->SetActive(false);
    // The resource has to be written before it is loaded below. It places the panel's template as
    // a child under a name of its own, ColorPanel.
    WriteResource(
        "UI/HostView",
        R"({"name": "HostView", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     "children": [{"template": "UI/CustomColorSubView", "name": "ColorPanel"}]})");
    SceneObject* host = Instantiate(*Resources::LoadTemplate("UI/HostView"), Views());
    Frames(3);
    Click(host->GetTransform()->Find("ColorPanel/Colors/7")->GetSceneObject());
    // A single entry shows that the nested swatch is wired once, and to the panel it belongs to.
    EXPECT_EQ(log_, std::vector<std::string>{"color 2E8B57FF FFFFFFFF"});
    EXPECT_EQ(
        host->GetTransform()->Find("ColorPanel")->GetSceneObject()->Get<CustomColorSubView>()->materialCodes.size(),
        5u);
}

class CustomColorPictureTest : public CustomColorSubViewTest {
protected:
    void TearDown() override {
        // Closes the display opened by BuildScreen before the base class takes down the scene.
        Display::Close();
        CustomColorSubViewTest::TearDown();
    }
};

TEST_F(CustomColorPictureTest, TwoPanelsAreDrawnInTheirColours) {
    // Half the 3640 × 2048 screen of the other tests in each direction, so distances taken from
    // them do not carry over as pixels.
    constexpr int kWidth = 1820, kHeight = 1024;
    BuildScreen(kWidth, kHeight);
    for (auto* camera : {"/Vantor/Main Camera", "/UICanvas/UICamera"})
        SceneObject::Find(camera)->Get<Camera>()->backgroundColor = {0.09f, 0.10f, 0.12f, 1};
    // On the right the palette with a colour picked; on the left a colour-shift material with a
    // main and a sub colour chosen.
    OpenPalette();
    Press(PlanePoint(60, 90));
    Release();
    SceneObject* left = Instantiate(*Resources::LoadTemplate("UI/CustomColorSubView"), Views());
    // Comes to 972 units left of the template's own place, which keeps the two panels from
    // overlapping.
    RectOf(left)->SetAnchoredPosition({-96 - 780 - 96, 0});
    Frames(3);
    // Does for the second panel what At does for the first, but the path has to exist, as the
    // result of Find is used directly.
    auto under = [left](const char* path) { return left->GetTransform()->Find(path)->GetSceneObject(); };
    Click(under("Colors/9"));
    const Vector2 drum = CentreOf(under("Materials"));
    Press(drum);
    for (int step = 1; step <= 20; ++step) MoveTo(drum + Vector2{0, 10.0f * static_cast<float>(step)});
    Release();
    // Gives the drum time to settle and commit. The next check has to hold before the click,
    // because the sub colours are shown just for a colour-shift material.
    Frames(40);
    ASSERT_EQ(ColorHelper::CurrentMaterial, "bianselong");
    Click(under("SubColors/2"));
    // Lets the punch from the last click die down, so the swatches are drawn at their resting
    // size.
    Frames(15);

    const char* out = std::getenv("QUILLANE_PANEL_PICTURE");
    ASSERT_TRUE(Display::WriteScreenshot(out ? std::filesystem::path(out) : root_ / "colour-panel.png"));
    Texture2D frame(kWidth, kHeight);
    // No frame is run between the screenshot and this read, so the pixels checked belong to the
    // picture just written.
    frame.ReadPixels({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
    auto pixelAt = [&frame](Vector2 p) { return Hex(frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y))); };

    EXPECT_EQ(pixelAt(CentreOf(At("Colors/4"))), "C8102EFF") << "a swatch in its colour";
    EXPECT_EQ(pixelAt(CentreOf(under("Colors/9"))), "1F4FBFFF");
    EXPECT_EQ(pixelAt(CentreOf(under("SubColors/2"))), "E0B400FF");
    Vector3 swatch[4];
    RectOf(under("Colors/9"))->GetWorldCorners(swatch);
    // The ring lies outside the swatch, so the sample is taken 5 pixels left of its left edge and
    // 24 above its lower corner. The same spot beside swatch 8 then shows that an unselected one
    // has none.
    EXPECT_EQ(pixelAt(Vector2(swatch[0]) + Vector2{-5, 24}), "FF6A3DFF") << "the selected swatch's ring";
    RectOf(under("Colors/8"))->GetWorldCorners(swatch);
    EXPECT_NE(pixelAt(Vector2(swatch[0]) + Vector2{-5, 24}), "FF6A3DFF") << "no ring on the others";

    // The preview patch shows the picked colour; the plane runs from red at its top-left corner
    // to white along the bottom (no saturation at full brightness).
    const std::string picked = Hex(At("Palette/ColorValue")->Get<Image>()->color);
    // White would suggest that the press on the plane picked nothing, and the comparison below
    // would then prove little.
    EXPECT_NE(picked, "FFFFFFFF");
    EXPECT_EQ(pixelAt(CentreOf(At("Palette/ColorValue"))), picked);
    Vector3 plane[4];
    RectOf(At("Palette/HubSaturation/Panel"))->GetWorldCorners(plane);
    // Corner 1 is the upper left one. The sample sits 3 pixels inside it, away from the blended
    // edge, and the limits are loose because the hue and saturation there have already moved
    // slightly.
    const Color topLeft = frame.GetPixel(static_cast<int>(plane[1].x) + 3, static_cast<int>(plane[1].y) - 3);
    EXPECT_GT(topLeft.r, 0.9f);
    EXPECT_LT(topLeft.g, 0.15f);
    // Sampled halfway between the lower corners and 2 pixels up, where saturation is close to 0
    // and each channel is near full whatever the hue.
    const Color bottom =
        frame.GetPixel(static_cast<int>((plane[0].x + plane[3].x) / 2), static_cast<int>(plane[0].y) + 2);
    EXPECT_GT(bottom.r, 0.9f);
    EXPECT_GT(bottom.g, 0.9f);
    EXPECT_GT(bottom.b, 0.9f);
}

}  // namespace
