// The HSB picker of the colour panel: a hue × saturation plane (hue across, saturation up) with a
// cross-hair, and a brightness slider. Every move previews the colour; a release on a colour whose
// text differs from the last committed one commits it.
#pragma once

#include "Models/HSBColor.h"
#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Slider.h"

class PaletteHubSaturation;
class PaletteBrightness;

class PaletteSubView : public engine::Behaviour,
                       public engine::IPressHandler,
                       public engine::IDragHandler,
                       public engine::IReleaseHandler {
public:
    ENGINE_COMPONENT(PaletteSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // (colour, committed): false while the colour moves, true on a release with a new colour.
    engine::Event<engine::Color, bool> OnValueChanged;

    // The preview patch of the current colour.
    engine::Ref<engine::Image> colorValue;

    // The colour on the palette and the last committed one; both start white.
    HSBColor color{0, 0, 1, 1};
    HSBColor previousColor{0, 0, 1, 1};

    // The size of the plane.
    float width = 586;
    float height = 306;

    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnDrag(engine::PointerEvent& eventData) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;

    // Tells the picker of a release on the brightness slider, whose presses the slider takes.
    class SliderRelease : public engine::Behaviour, public engine::IReleaseHandler {
    public:
        ENGINE_COMPONENT(SliderRelease)
        engine::Action<> onRelease;
        void OnPointerUp(engine::PointerEvent&) override {
            if (onRelease) onRelease();
        }
    };

protected:
    void Awake() override;

private:
    // The point in the plane's proxy, from its lower-left corner.
    engine::Vector2 ProxyPoint(engine::Vector2 screenPoint) const;
    void SetPlanePoint(engine::Vector2 point);
    void SetBrightness(float value);
    void ColorChanged();
    void Release();

    engine::Ref<engine::RectTransform> lastPress;
    engine::Ref<engine::Slider> brightnessSlider;
    engine::Ref<engine::Image> handleImage;
    engine::Ref<PaletteHubSaturation> colorPlaneCanvas;
    engine::Ref<PaletteBrightness> brightnessCanvas;
    engine::Ref<engine::RectTransform> colorPlaneProxy;
    engine::Ref<engine::RectTransform> colorPicker;
    engine::Ref<engine::Image> pickerImage;
};
