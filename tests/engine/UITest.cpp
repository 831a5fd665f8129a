// The interface's canvases scaled to the screen, and a dialog built from a template.
#include <gtest/gtest.h>

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Template.h"
#include "UIFixture.h"

namespace {

using namespace ui_test;

// A dialog view as the app writes them: it finds its widgets through template references.
class TestDialog : public Behaviour {
public:
    ENGINE_COMPONENT(TestDialog)
    void SerializeFields(FieldVisitor& v) override {
        // The names given here are the keys under which the template's component entry holds the
        // references, such as "ok": "Buttons/OK".
        v("title", title);
        v("ok", ok);
    }
    // Filled from paths that start at the template's root. A path names an object, and the
    // reference picks the component of its own type on it: "Title" leads to that object's Text.
    Ref<Text> title;
    Ref<Button> ok;
};
// Lets a template ask for this class by name in a component's "type".
ENGINE_REGISTER_COMPONENT(TestDialog)

// --- canvas

TEST_F(UITest, CanvasCoversTheScreenInScaledUnits) {
    using Mode = CanvasScaler::ScaleMode;
    const struct {
        int width, height;
        Mode mode;
        Vector2 reference;
        // Weighs the width ratio (0) against the height ratio (1), on a logarithmic scale in
        // between. 1600x600 against 800x600 has the ratios 2 and 1: match 0 scales by 2 to
        // 800x300, match 1 by 1 to 1600x600, and 0.5 by the square root of 2 to 1131.371x424.264.
        float match;
        float constantFactor;
        // WholeReference takes the smaller ratio, so the canvas is never smaller than the
        // reference: 1680x720 against 3640x2048 has 0.4615 and 0.3516, and 720 / 0.3516 gives the
        // height 2048 with a width of 4778.667. The match plays no part there.
        Vector2 canvasSize;
    } cases[] = {
        {800, 600, Mode::ScaleWithScreenSize, {800, 600}, 0, 1, {800, 600}},
        {1600, 1200, Mode::ScaleWithScreenSize, {800, 600}, 0, 1, {800, 600}},
        {1600, 600, Mode::ScaleWithScreenSize, {800, 600}, 0, 1, {800, 300}},
        {1600, 600, Mode::ScaleWithScreenSize, {800, 600}, 1, 1, {1600, 600}},
        {1600, 600, Mode::ScaleWithScreenSize, {800, 600}, 0.5f, 1, {1131.371f, 424.264f}},
        {2048, 3640, Mode::ScaleWithScreenSize, {3640, 2048}, 1, 1, {1152.281f, 2048}},
        {1280, 720, Mode::ConstantPixelSize, {800, 600}, 0, 2, {640, 360}},
        {1820, 1024, Mode::WholeReference, {3640, 2048}, 0, 1, {3640, 2048}},
        {960, 720, Mode::WholeReference, {3640, 2048}, 0, 1, {3640, 2730}},
        {1680, 720, Mode::WholeReference, {3640, 2048}, 0, 1, {4778.667f, 2048}},
        {720, 1280, Mode::WholeReference, {3640, 2048}, 1, 1, {3640, 6471.111f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        Fresh();
        auto* scaler = canvas->Get<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        scaler->scaleFactor = c.constantFactor;
        SetScreen(c.width, c.height);
        // The scaler's fields and the screen size are set directly, so a frame has to pass before
        // the canvas rect shows them.
        Engine::Tick();

        Rect rect = RectOf(canvas)->GetRect();
        EXPECT_NEAR(rect.width, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(rect.height, c.canvasSize.y, 0.01f);
        // The factor is screen pixels per canvas unit: 1600 pixels over 800 units make 2.
        EXPECT_NEAR(canvas->Get<Canvas>()->ScaleFactor(), static_cast<float>(c.width) / c.canvasSize.x, 1e-4f);
        // Corner 0 is the lower left and corner 2 the upper right. In world space the canvas
        // covers the screen pixel for pixel, whatever its own units.
        Vector3 corners[4];
        RectOf(canvas)->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.01f);
        EXPECT_NEAR(corners[0].y, 0, 0.01f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f);
    }
}

TEST_F(UITest, NewReferenceResolutionShowsInTheRectAtOnce) {
    // Settles the canvas at its first size. No frame follows the setter, so the new size has to
    // come from the setter itself.
    Engine::Tick();
    canvas->Get<CanvasScaler>()->SetReferenceResolution({400, 300});
    EXPECT_EQ(RectOf(canvas)->GetRect().Size(), (Vector2{400, 300}));
}

// --- templates

constexpr const char* kDialog = R"({
  "name": "Dialog",
  "rect": {"sizeDelta": [400, 300]},
  "components": [
    {"type": "Image", "color": [0, 0, 0, 0.5]},
    {"type": "TestDialog", "title": "Title", "ok": "Buttons/OK"}
  ],
  "children": [
    {"name": "Title", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [300, 40]},
     "components": [{"type": "Text", "text": "保存配置", "fontSize": 32, "raycastTarget": false}]},
    {"name": "Name", "rect": {"sizeDelta": [300, 40]},
     "components": [
       {"type": "Image"},
       {"type": "InputField", "textComponent": "Name/Text", "placeholder": "Name/Placeholder", "text": "跑车", "characterLimit": 8}
     ],
     "children": [
       {"name": "Text", "rect": {}, "components": [{"type": "Text"}]},
       {"name": "Placeholder", "rect": {}, "components": [{"type": "Text", "text": "输入名称"}]}
     ]},
    {"name": "Buttons", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
     "children": [
       {"name": "OK", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [120, 40]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "确定"}]}]}
     ]}
  ]
})";

TEST_F(UITest, TemplateDialogIsWiredAndItsButtonClicks) {
    auto dialogTemplate = Template::Parse(kDialog, "Dialog");
    ASSERT_TRUE(dialogTemplate) << dialogTemplate.Error().message;
    // The first star opens the parse result, the second the template it holds; the assertion above
    // has made sure there is one.
    SceneObject* dialog = Instantiate(**dialogTemplate, canvas->GetTransform());
    auto* view = dialog->Get<TestDialog>();
    // Fatal, as both references are followed below.
    ASSERT_TRUE(view->title);
    ASSERT_TRUE(view->ok);
    EXPECT_EQ(view->title->text, "保存配置");
    EXPECT_EQ(view->title->fontSize, 32);
    int clicks = 0;
    view->ok->onClick.Subscribe([&clicks] { ++clicks; });

    // The dialog spans (200, 150)–(600, 450); its button row sits at the bottom, OK right of centre.
    Click({500, 170});
    EXPECT_EQ(clicks, 1);
    // OK is 120 wide around x = 500, from 440 to 560, so this click lands in its row but beside it
    // and the count stays at 1.
    Click({400, 170});
    EXPECT_EQ(clicks, 1);

    auto* field = dialog->GetTransform()->Find("Name")->Get<InputField>();
    ASSERT_TRUE(field->textComponent);
    ASSERT_TRUE(field->placeholder);
    EXPECT_EQ(field->textComponent->text, "跑车");
    // The template gives the field a text of its own, so the placeholder has to be hidden from the
    // start.
    EXPECT_FALSE(field->placeholder->Enabled());
    // The name field lies at the dialog's centre. The click gives it the focus, without which
    // AppendInput is ignored; the four characters stay below its limit of 8.
    Click({400, 300});
    field->AppendInput("四号");
    EXPECT_EQ(field->textComponent->text, "跑车四号");
}

}  // namespace
