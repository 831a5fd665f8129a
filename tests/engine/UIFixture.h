// The interface tests' fixture: an 800×600 screen, an event system and a canvas in pixel units,
// with elements, buttons and input fields placed on it and clicks at screen points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "support/PointerSteps.h"

namespace ui_test {

using namespace engine;
using testing_support::MoveTo;
using testing_support::Press;
using testing_support::Release;

// Valid only for objects created with the third argument of Create set to true, as the canvas and
// elements here are. The cast is unchecked, so a plain object such as the event system must not be
// passed.
inline RectTransform* RectOf(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

class UITest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // The text measurer is set through a static call, so one installed by a test is removed here,
    // or it would carry over into the next test.
    void TearDown() override {
        Text::SetMeasurer(nullptr);
        Engine::Reset();
    }

    // A new scene: an 800×600 screen, an event system and a canvas whose units are pixels.
    void Fresh() {
        // The reset comes first because it clears the old scene. A test may call Fresh again
        // midway, but pointers it kept from the earlier scene must not be used afterwards.
        Engine::Reset();
        SetScreen(800, 600);
        clicked.clear();
        events = SceneObject::Create("EventSystem")->Add<EventSystem>();
        canvas = MakeCanvas("Canvas");
    }

    static void SetScreen(int width, int height) {
        DeviceProfile device;
        device.width = width;
        device.height = height;
        // The safe area is the whole screen, so no insets shift the layout.
        device.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        Screen::SetDevice(device);
    }

    static SceneObject* MakeCanvas(const char* name) {
        SceneObject* root = SceneObject::Create(name, nullptr, true);
        root->Add<Canvas>();
        auto* scaler = root->Add<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // Equal to the fixture's screen, which makes the scale 1 and a canvas unit one pixel.
        // After SetScreen with another size the two differ, and click points must allow for it.
        scaler->SetReferenceResolution({800, 600});
        return root;
    }

    // An element covering `area` of its parent, measured from the parent's bottom-left corner.
    static SceneObject* Element(const char* name, SceneObject* parent, Rect area) {
        SceneObject* object = SceneObject::Create(name, parent->GetTransform(), true);
        RectTransform* rt = RectOf(object);
        // With anchors and pivot all in the bottom-left corner, the anchored position is the
        // area's corner and the size delta its size: {10, 20, 100, 30} covers x 10 to 110 and y 20
        // to 50.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({area.x, area.y});
        rt->SetSizeDelta(area.Size());
        return object;
    }

    Button* MakeButton(const char* name, SceneObject* parent, Rect area) {
        SceneObject* object = Element(name, parent, area);
        object->Add<Image>();
        auto* button = object->Add<Button>();
        // The handler keeps the pointer, not a copy of the text, so name must outlive the button;
        // a string literal does.
        button->onClick.Subscribe([this, name] { clicked.push_back(name); });
        return button;
    }

    InputField* MakeInputField(Rect area) {
        SceneObject* object = Element("Field", canvas, area);
        object->Add<Image>();
        auto* field = object->Add<InputField>();
        // Both texts fill the field from its own corner, so their position is 0, 0 whatever the
        // field's is. Their size is fixed here and does not follow a later resize.
        field->textComponent = Element("Text", object, {0, 0, area.width, area.height})->Add<Text>();
        field->placeholder = Element("Placeholder", object, {0, 0, area.width, area.height})->Add<Text>();
        return field;
    }

    static void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

    EventSystem* events = nullptr;
    SceneObject* canvas = nullptr;
    std::vector<std::string> clicked;
};

}  // namespace ui_test
