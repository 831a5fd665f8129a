/*
 * Turns presses and drags on the colour plane and moves of the brightness slider into one HSB
 * colour. SetPlanePoint and SetBrightness each update their share of it and meet in ColorChanged,
 * which recolours the marks and sends a preview. Both kinds of release end in Release, which
 * decides whether to commit. lastPress remembers where a press began, so that a drag started
 * elsewhere does not move the cross-hair.
 */
#include "Views/Body/PaletteSubView.h"

#include <algorithm>
#include <string>

#include "UIExtensions/PaletteBrightness.h"
#include "UIExtensions/PaletteHubSaturation.h"
#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PaletteSubView)
ENGINE_REGISTER_COMPONENT(PaletteSubView::SliderRelease)

namespace {
constexpr float kMaxHue = 359;

RectTransform* RectOf(SceneObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
}
}  // namespace

void PaletteSubView::SerializeFields(FieldVisitor& v) {
    v("colorValue", colorValue);
    v("width", width);
    v("height", height);
}

void PaletteSubView::Awake() {
    brightnessSlider = GetTransform()->Find<Slider>("Brightness/Slider");
    handleImage = brightnessSlider && brightnessSlider->handleRect
                      ? brightnessSlider->handleRect->GetSceneObject()->Get<Image>()
                      : nullptr;
    colorPlaneCanvas = GetTransform()->Find<PaletteHubSaturation>("HubSaturation/Panel");
    brightnessCanvas = GetTransform()->Find<PaletteBrightness>("Brightness/Panel");
    colorPlaneProxy = GetTransform()->Find<RectTransform>("HubSaturation/Panel/Proxy");
    colorPicker = GetTransform()->Find<RectTransform>("HubSaturation/Panel/Picker");
    pickerImage = colorPicker ? colorPicker->GetSceneObject()->Get<Image>() : nullptr;

    if (brightnessSlider) {
        // The slider takes the starting brightness silently and before the handler is attached, so
        // opening the palette sends no preview.
        brightnessSlider->SetValueWithoutNotify(color.Brightness);
        brightnessSlider->onValueChanged.Subscribe([this](float value) { SetBrightness(value); });
        auto* release = brightnessSlider->GetSceneObject()->Add<SliderRelease>();
        release->onRelease = [this] { Release(); };
    }
    // White starts with hue 0 and saturation 0, which puts the cross-hair in the lower-left
    // corner; hue 179.5 would put it at x 293 of 586.
    if (colorPicker) colorPicker->SetAnchoredPosition({color.Hue / kMaxHue * width, color.Saturation * height});
}

// Subtracting the rectangle's minimum makes the result independent of the pivot: with a centred
// pivot and width 586, local x 0 becomes 293. Callers check colorPlaneProxy first, as it is used
// here without a test.
Vector2 PaletteSubView::ProxyPoint(Vector2 screenPoint) const {
    const Vector3 local = colorPlaneProxy->InverseTransformPoint(Vector3(screenPoint));
    const Rect r = colorPlaneProxy->GetRect();
    return {local.x - r.XMin(), local.y - r.YMin()};
}

void PaletteSubView::OnPointerDown(PointerEvent& eventData) {
    lastPress = RectOf(eventData.pointerCurrentRaycast.Get());
    if (colorPlaneProxy && lastPress == colorPlaneProxy) SetPlanePoint(ProxyPoint(eventData.position));
}

void PaletteSubView::OnDrag(PointerEvent& eventData) {
    if (!eventData.pointerCurrentRaycast || !colorPlaneProxy || lastPress != colorPlaneProxy) return;
    const Vector2 point = ProxyPoint(eventData.position);
    // A drag may leave the plane, so the point is held at its edges: x 600 becomes 586.
    SetPlanePoint({std::clamp(point.x, 0.0f, width), std::clamp(point.y, 0.0f, height)});
}

void PaletteSubView::OnPointerUp(PointerEvent&) { Release(); }

void PaletteSubView::SetPlanePoint(Vector2 point) {
    if (colorPicker) colorPicker->SetAnchoredPosition(point);
    // The divisors are one less than the plane's size, so the far edges lie just beyond hue 359
    // and saturation 1.
    color.Hue = point.x / (width - 1) * kMaxHue;
    // At the far edges of a 586 by 306 plane the results are hue 359.6 and saturation 1.003.
    color.Saturation = point.y / (height - 1);
    // Each control tints the other's canvas: hue and saturation go to the brightness panel here,
    // and SetBrightness does the same for the plane.
    if (brightnessCanvas) brightnessCanvas->color = Color(color);
    ColorChanged();
}

void PaletteSubView::SetBrightness(float value) {
    color.Brightness = value;
    if (colorPlaneCanvas) colorPlaneCanvas->color = Color(color);
    ColorChanged();
}

void PaletteSubView::ColorChanged() {
    // Keeps the cross-hair and the slider handle visible: white marks at brightness 0.4, black
    // ones from 0.5 up.
    const Color mark = color.Brightness < 0.5f ? Color::White() : Color::Black();
    if (pickerImage) pickerImage->color = mark;
    if (handleImage) handleImage->color = mark;
    if (colorValue) colorValue->color = Color(color);
    OnValueChanged.Invoke(Color(color), false);
}

// Colours are compared as text, so a difference that does not show in the text commits nothing,
// and neither does a tap that leaves the colour as it was. previousColor is updated before the
// event, so handlers already see the new committed colour.
void PaletteSubView::Release() {
    if (std::string(previousColor) != std::string(color)) {
        previousColor = color;
        OnValueChanged.Invoke(Color(color), true);
    }
    lastPress = nullptr;
}
