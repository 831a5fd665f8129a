// The wheel parameters of the axle chosen with the screen's axle toggles: rim diameter and width J by
// steps or by the widths the fitted rim is sold in, rim offset ET, spoke face offset of a split rim,
// spacer and camber by sliders, tyre section width K and aspect ratio B by steps. Every step, width
// pick and slider drag is one undo step. A details block compares the factory wheel with the current
// one; "Reset" puts the axle back to the factory numbers and "Sync" copies it onto the other axle.
// Every number lives in the axle's plan record and changes through the wheel model.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Configs/WheelConfig.h"
#include "Models/Wheel.h"
#include "UIExtensions/PointerTrigger.h"
#include "UIExtensions/UCSlider.h"
#include "UIExtensions/ViewBehaviour.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

class RimSubView;

class WheelParameterSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(WheelParameterSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Layout(bool init) override;
    // Closes an open slider.
    void TabChanged(engine::Transform* previous, engine::Transform* selected);

    // Steps of the edited axle, each clamped to the wheel model's bounds; a step that changes nothing
    // records nothing.
    void ChangeRimSize(int offset);
    void ChangeRimJValue(float offset);
    void ChangeTireKValue(float offset);
    void ChangeTireBValue(float offset);

    // Slider ranges and values, the spoke toggle and the width list from the edited axle.
    void UpdateControlState();
    void UpdateDetailText();
    void UpdateDetailText(const Wheel& w, const Configs::WheelConfig& c, const Configs::TireConfig& t);
    // Rebuilds the width list of the axle's fitted rim for its size and selects the axle's width.
    void UpdateRimSize(bool front);
    // Selects the axle's width in the current list, or none.
    void UpdateRimWidth(bool front);
    static void AddTriggersListener(engine::SceneObject* object, PointerTrigger::EventType type,
                                    std::function<void()> action);
    static std::string TireText(float k, float b, int size);

    engine::Ref<engine::Text> diameterText, jValueText, etText, spacerText, dipAngleText;
    engine::Ref<engine::Text> originalRimText, currentRimText, originalTireText, currentTireText;
    engine::Ref<engine::Text> originalTireDiameterText, currentTireDiameterText, offsetText;
    engine::Ref<RimSubView> rimSubView;  // may be absent: prices are then not updated
    engine::Ref<engine::Toggle> frontWheelToggle, rearWheelToggle;
    engine::Ref<engine::Toggle> rimParameterToggle, tireParameterToggle;
    engine::Ref<engine::Toggle> etToggle;
    engine::Ref<engine::Slider> etSlider;
    bool isSplit = false;
    float lastETValue = 0;
    engine::Ref<engine::RectTransform> spoke;
    engine::Ref<engine::Toggle> spokeToggle;
    engine::Ref<engine::Slider> spokeSlider;
    float lastSpokeValue = 0;
    engine::Ref<engine::Toggle> spacerToggle;
    engine::Ref<engine::Slider> spacerSlider;
    float lastSpacerValue = 0;
    engine::Ref<engine::Toggle> dipAngleToggle;
    engine::Ref<engine::Slider> dipAngleSlider;
    float lastDipAngleValue = 0;
    engine::Ref<engine::Text> kValueText, bValueText;
    engine::Ref<engine::SceneObject> rimWidthTarget, rimWidth, rimWidthTips;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::Toggle>> widthToggles;
    engine::LocalizedString m_DiameterLocalized{"TireParameter/直径"};
    engine::LocalizedString m_JValueLocalized{"TireParameter/宽度"};
    engine::LocalizedString m_ETLocalized{"TireParameter/ET"};
    engine::LocalizedString m_SpacerLocalized{"TireParameter/垫片"};
    engine::LocalizedString m_DipAngleLocalized{"TireParameter/倾角"};
    engine::LocalizedString m_KValueLocalized{"TireParameter/胎宽"};
    engine::LocalizedString m_BValueTextLocalized{"TireParameter/扁平比"};

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // One slider control: its toggle, slider, value label, the remembered value of a drag, the
    // axle's value it edits and how a value reaches the wheel model.
    struct SliderControl {
        engine::Ref<engine::Toggle>* toggle;
        engine::Ref<engine::Slider>* slider;
        float* lastValue;
        float (*read)(const Configs::WheelConfig&);
        void (WheelParameterSubView::*apply)(bool front, float value);
        std::unique_ptr<UCSlider> labelled;
    };
    enum SliderIndex { ET, Spoke, Spacer, DipAngle };

    bool Front() const { return frontWheelToggle && frontWheelToggle->IsOn(); }
    // Pushes a keyframe (source, target) whose action applies a value to the axle, then applies target.
    void Step(float source, float target, std::function<void(bool front, float value)> apply);
    void ApplyRimSize(bool front, float size);
    void ApplyRimJValue(bool front, float j);
    void ApplyTire(bool front, float value, bool kValue);
    void ApplyET(bool front, float value);
    void ApplySpoke(bool front, float value);
    void ApplySpacer(bool front, float value);
    void ApplyDipAngle(bool front, float value);

    void WireSlider(SliderControl& control, int decimals, const char* unit);
    void SliderReleased(SliderControl& control);
    // Moves the slider to value (kept in its range); the edited axle takes the slider's value even
    // when the slider was already there.
    void MoveSlider(SliderControl& control, float value);
    void SetRange(SliderControl& control, std::array<float, 2> range);
    void ShowSlider(SliderControl& control, bool on);
    void ShowGroup(bool rim);
    void PickWidth(bool front, float width);
    void UpdatePrice(bool front, bool withProduct);
    void Reset();
    void Sync();
    void Pause(engine::Button* button);

    std::array<SliderControl, 4> sliders{};
    engine::Ref<engine::RectTransform> rimGroup, tireGroup, details;
    // Set while the panel sets its own controls from the model: their handlers then leave the model
    // alone and record nothing.
    bool updatingControls = false;
};
