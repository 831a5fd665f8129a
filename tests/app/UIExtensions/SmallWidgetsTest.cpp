/*
 * Checks a handful of small UI widgets, from list taps and a labelled slider to palette meshes,
 * canvas size and Tab focus. Interactive ones are placed under the views at fixed positions and
 * driven through simulated pointer and keys, with frames run after the input so the widget can
 * react; their callbacks and the resulting text or focus are then compared. The palette graphics
 * and the invisible graphic are asked to build their mesh directly, and the palette colours are
 * read back from its vertices.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Models/HSBColor.h"
#include "UIExtensions/CanvasAutoLayout.h"
#include "UIExtensions/IMaskableGraphic.h"
#include "UIExtensions/InputNavigation.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/PaletteBrightness.h"
#include "UIExtensions/PaletteHubSaturation.h"
#include "UIExtensions/UCSlider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

RectTransform* RectOf(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

SceneObject* Element(const char* name, Transform* parent, Vector2 position, Vector2 size) {
    SceneObject* object = SceneObject::Create(name, parent, true);
    RectOf(object)->SetAnchoredPosition(position);
    RectOf(object)->SetSizeDelta(size);
    return object;
}

class SmallWidgetsTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildPixelScene();
    }
};

// --- list taps

TEST_F(SmallWidgetsTest, AListReportsTapsNotDrags) {
    SceneObject* list = Element("List", Views(), {0, 0}, {600, 600});
    list->Add<Image>();
    auto* items = list->Add<ListItems>();
    SceneObject* entry = Element("Entry7", list->GetTransform(), {0, 100}, {600, 80});
    entry->Add<Image>();
    Element("Icon", entry->GetTransform(), {0, 0}, {40, 40})->Add<Image>();
    std::vector<std::string> selected;
    items->OnSelectItem.Subscribe([&selected](SceneObject* o) { selected.push_back(o->Name()); });

    struct Case {
        const char* on;
        float travel;
        std::vector<std::string> selected;
    };
    // Up to 9 pixels of travel is a tap, 10 is a drag. The object directly under the pointer is
    // reported, so the icon gives its own name and not the entry's.
    const Case cases[] = {
        {"Entry7", 0, {"Entry7"}},
        {"Entry7", 9, {"Entry7"}},
        {"Entry7", 10, {}},
        {"Icon", 3, {"Icon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.on) + " " + std::to_string(c.travel));
        selected.clear();
        // The icon covers 20 pixels to either side of the entry's centre; pressing 100 to the left
        // hits the entry itself.
        Vector2 at = CentreOf(SceneObject::Find(c.on)) + Vector2{c.on == std::string("Icon") ? 0.0f : -100.0f, 0};
        Input::MovePointer(at);
        Input::PressMouse(0);
        Frames(1);
        Input::MovePointer(at + Vector2{c.travel, 0});
        Input::ReleaseMouse(0);
        Frames(1);
        EXPECT_EQ(selected, c.selected);
    }
}

// --- labelled slider

class UCSliderTest : public SmallWidgetsTest {
protected:
    void SetUp() override {
        SmallWidgetsTest::SetUp();
        // Of these objects UCSlider is handed target_ alone, so the label and the slider have to
        // be below it before Make is called.
        target_ = Element("Height", Views(), {0, 0}, {400, 100});
        label_ = Element("Value", target_->GetTransform(), {0, 0}, {100, 40})->Add<Text>();
        SceneObject* track = Element("Track", target_->GetTransform(), {0, -40}, {400, 20});
        SceneObject* slider = Element("Slider", track->GetTransform(), {0, 0}, {400, 20});
        slider->Add<Image>();
        slider->Add<Slider>();
    }

    std::unique_ptr<UCSlider> Make(float init, float min, float max, std::optional<int> digital, const char* unit) {
        auto record = [this](float v) { calls_.push_back(v); };
        // No digit count selects the constructor without that parameter, rather than passing a
        // default.
        return digital ? std::make_unique<UCSlider>(target_, init, min, max, *digital, unit, record)
                       : std::make_unique<UCSlider>(target_, init, min, max, unit, record);
    }

    SceneObject* target_ = nullptr;
    Text* label_ = nullptr;
    std::vector<float> calls_;
};

TEST_F(UCSliderTest, TheLabelShowsTheValueWithItsDecimalsAndUnit) {
    struct Case {
        std::optional<int> digital;
        const char* unit;
        float value;
        const char* label;
    };
    // Counts of 0, 1, 2 and 4 give that many decimals, rounded or padded: 1.23456 becomes 1.2346
    // and 2 becomes 2.0. The counts 7 and -1, like no count, print the number as it is.
    const Case cases[] = {
        {1, "°", 2.5f, "2.5°"},
        {1, "°", 2, "2.0°"},
        {2, "°", 2.5f, "2.50°"},
        {7, "°", 2.5f, "2.5°"},
        {0, "%", 2.6f, "3%"},
        {4, "mm", 1.23456f, "1.2346mm"},
        {-1, "mm", 2, "2mm"},
        {std::nullopt, "cm", 2, "2cm"},
        {std::nullopt, "cm", 0.1f, "0.1cm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto slider = Make(0, 0, 10, c.digital, c.unit);
        slider->Value(c.value);
        EXPECT_EQ(label_->text, c.label);
    }
}

TEST_F(UCSliderTest, ValueCallsBackSetValueDoesNot) {
    // The start value 12 lies above the maximum: the label keeps it while the inner slider holds
    // 10.
    auto slider = Make(12, 0, 10, 1, "cm");
    EXPECT_EQ(label_->text, "12.0cm");  // the initial value as given
    EXPECT_FLOAT_EQ(slider->slider->GetValue(), 10);

    slider->Value(3);
    slider->SetValue(4);  // an undo replay
    slider->SetValue(4);  // the value it holds: nothing happens
    // The value is already 4, so there is no callback; 3 and the clamped 10 are the only ones
    // recorded, and construction adds none.
    slider->Value(4);
    slider->Value(11);  // clamped
    EXPECT_EQ(calls_, (std::vector<float>{3, 10}));
    EXPECT_EQ(label_->text, "10.0cm");

    slider->SetValue(5);
    EXPECT_EQ(label_->text, "5.0cm");
    // The flag is set after a silent SetValue as well, not left off.
    EXPECT_TRUE(slider->sendCallback);
}

TEST_F(UCSliderTest, DraggingTheSliderUpdatesTheLabel) {
    auto slider = Make(0, 0, 10, 0, "kg");
    SceneObject* track = SceneObject::Find("Slider");
    Vector3 corners[4];
    RectOf(track)->GetWorldCorners(corners);
    Input::MovePointer({corners[0].x + 300, (corners[0].y + corners[1].y) / 2});
    Input::PressMouse(0);
    Frames(1);
    Input::ReleaseMouse(0);
    Frames(1);
    EXPECT_EQ(label_->text, "8kg");  // 7.5 of 10, three quarters along
    // The callback gets the exact value; only the label is rounded.
    EXPECT_EQ(calls_, std::vector<float>{7.5f});
}

// --- colour-picker graphics

// The colour of the vertex at the position.
std::optional<Rgba8> ColourAt(const UIMeshBuilder& vh, Vector2 position) {
    // Matches vertices only, within a small tolerance; a position between them gives nullopt,
    // which compares unequal to the expected colour.
    for (const UIVertex& v : vh.Vertices())
        if (Vector2::Distance(Vector2(v.position), position) < 1e-3f) return v.color;
    return std::nullopt;
}

TEST_F(SmallWidgetsTest, TheBrightnessStripRunsFromBlackToTheFullColour) {
    SceneObject* object = Element("Brightness", Views(), {0, 0}, {60, 120});
    auto* strip = object->Add<PaletteBrightness>();
    // Brightness 0.3 is dropped: the strip keeps hue and saturation and runs from 0 at the bottom
    // to 1 at the top, with 0.5 in the middle.
    strip->color = static_cast<Color>(HSBColor(200, 0.5f, 0.3f, 1));
    UIMeshBuilder vh;
    strip->BuildMesh(vh);

    ASSERT_EQ(vh.CurrentVertCount(), 24);
    const Rgba8 full = static_cast<Rgba8>(HSBColor(200, 0.5f, 1, 1));
    EXPECT_EQ(ColourAt(vh, {-30, -60}), Rgba8(0, 0, 0, 255));
    EXPECT_EQ(ColourAt(vh, {30, -60}), Rgba8(0, 0, 0, 255));
    EXPECT_EQ(ColourAt(vh, {-30, 60}), full);
    EXPECT_EQ(ColourAt(vh, {30, 60}), full);
    EXPECT_EQ(ColourAt(vh, {30, 0}), static_cast<Rgba8>(HSBColor(200, 0.5f, 0.5f, 1)));  // the middle band edge
}

TEST_F(SmallWidgetsTest, TheHueSaturationPlaneSpansItsRectangle) {
    SceneObject* object = Element("Hub", Views(), {0, 0}, {200, 100});
    // With the pivot in the corner, mesh positions run from (0, 0) to (200, 100).
    RectOf(object)->SetPivot({0, 0});
    auto* plane = object->Add<PaletteHubSaturation>();
    plane->color = {0.5f, 0.5f, 0.5f, 0.4f};
    UIMeshBuilder vh;
    plane->BuildMesh(vh);

    ASSERT_EQ(vh.CurrentVertCount(), 400);
    struct Case {
        Vector2 at;
        HSBColor expected;
    };
    // Hue grows with x up to 359 and saturation with y up to 1: at (100, 30) that is 359 / 2 =
    // 179.5 and 0.3. Alpha is 1 though the graphic's own is 0.4.
    const Case cases[] = {
        {{0, 0}, {0, 0, 0.5f, 1}},       {{200, 0}, {359, 0, 0.5f, 1}},        {{0, 100}, {0, 1, 0.5f, 1}},
        {{200, 100}, {359, 1, 0.5f, 1}}, {{100, 30}, {179.5f, 0.3f, 0.5f, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourAt(vh, c.at), static_cast<Rgba8>(c.expected)) << c.at.x << "," << c.at.y;
}

// --- canvas sizer

TEST_F(SmallWidgetsTest, TheCanvasSizerFollowsTheScreensAspect) {
    Screen::SetDevice(Device(1920, 1080, {0, 0, 1920, 1080}));
    SceneObject* root = SceneObject::Create("Root", nullptr, true);
    root->Add<CanvasAutoLayout>();
    Frames(1);
    EXPECT_FLOAT_EQ(RectOf(root)->GetRect().width, 1920.0f * 2048 / 1080);
    EXPECT_FLOAT_EQ(RectOf(root)->GetRect().height, 2048);

    Screen::SetOrientation(ScreenOrientation::Portrait);
    Frames(1);
    // The height stays 2048 and the width follows: upright, 1080 × 2048 / 1920 = 1152.
    EXPECT_FLOAT_EQ(RectOf(root)->GetRect().width, 1152);
    EXPECT_FLOAT_EQ(RectOf(root)->GetRect().height, 2048);
}

// --- Tab navigation

TEST_F(SmallWidgetsTest, TabMovesTheFocusDownOrToTheFirstField) {
    auto field = [this](const char* name, float y) {
        SceneObject* object = Element(name, Views(), {0, y}, {400, 60});
        object->Add<Image>();
        return object->Add<InputField>()->GetSceneObject();
    };
    SceneObject* name = field("Name", 200);
    // Beside OK and created before it, so neither creation order nor height alone explains the
    // step from Name to OK.
    SceneObject* off = Element("Off", Views(), {600, 100}, {200, 60});
    off->Add<Button>();
    SceneObject* ok = Element("OK", Views(), {0, 100}, {200, 60});
    ok->Add<Button>();
    SceneObject* phone = field("Phone", 0);
    SceneObject::Create("Navigation")->Add<InputNavigation>();
    Frames(1);
    EventSystem* system = EventSystem::Current();

    struct Case {
        SceneObject* selected;
        SceneObject* next;
    };
    // Straight down comes first, past the last field it starts over at Name, and Off leads down to
    // Phone rather than sideways to OK.
    const Case cases[] = {{nullptr, name}, {name, ok}, {ok, phone}, {phone, name}, {off, phone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected ? c.selected->Name() : "nothing");
        system->SetSelectedObject(c.selected);
        Input::PressKey(Key::Tab);
        Frames(1);
        // Let go in a frame of its own, so the next case begins with a fresh press.
        Input::ReleaseKey(Key::Tab);
        Frames(1);
        EXPECT_EQ(system->SelectedObject().Get(), c.next);
    }
}

// --- invisible hit area

TEST_F(SmallWidgetsTest, AnInvisibleGraphicDrawsNothingButTakesHits) {
    SceneObject* area = Element("TouchArea", Views(), {0, 0}, {300, 300});
    // The only graphic added to the object, so the click reaches the button without an Image.
    auto* graphic = area->Add<IMaskableGraphic>();
    auto* button = area->Add<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });

    UIMeshBuilder vh;
    graphic->BuildMesh(vh);
    Click(area);

    EXPECT_EQ(vh.CurrentVertCount(), 0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
