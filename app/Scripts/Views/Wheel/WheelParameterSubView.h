// The wheel parameters of the axle chosen with the screen's axle toggles: rim diameter and width J,
// tyre section width K and aspect ratio B by steps, each step an undo step, a details block that
// compares the factory wheel with the current one, "Reset" to the factory numbers and "Sync" onto
// the other axle. Every number lives in the axle's plan record and changes through the wheel model.
#pragma once

#include <functional>
#include <string>

#include "Configs/WheelConfig.h"
#include "Models/Wheel.h"
#include "UIExtensions/ViewBehaviour.h"
#include "engine/Localization.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

class RimSubView;

class WheelParameterSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(WheelParameterSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // Steps of the edited axle, each clamped to the wheel model's bounds; a step that changes nothing
    // records nothing.
    void ChangeRimSize(int offset);
    void ChangeRimJValue(float offset);
    void ChangeTireKValue(float offset);
    void ChangeTireBValue(float offset);
    void UpdateDetailText();
    static std::string TireText(float k, float b, int size);

    engine::Ref<RimSubView> rimSubView;  // may be absent: prices are then not updated
    engine::Ref<engine::Toggle> frontWheelToggle;
    engine::Ref<engine::Toggle> rearWheelToggle;
    engine::Ref<engine::Text> diameterText, jValueText, kValueText, bValueText;
    engine::Ref<engine::Text> originalRimText, currentRimText, originalTireText, currentTireText;
    engine::Ref<engine::Text> originalTireDiameterText, currentTireDiameterText, offsetText;
    engine::LocalizedString m_DiameterLocalized{"TireParameter/直径"};
    engine::LocalizedString m_JValueLocalized{"TireParameter/宽度"};
    engine::LocalizedString m_KValueLocalized{"TireParameter/胎宽"};
    engine::LocalizedString m_BValueTextLocalized{"TireParameter/扁平比"};

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool Front() const { return frontWheelToggle && frontWheelToggle->IsOn(); }
    // Pushes a keyframe (source, target) whose action applies a value to the axle, then applies target.
    void Step(float source, float target, std::function<void(bool front, float value)> apply);
    void ApplyRimSize(bool front, float size);
    void ApplyRimJValue(bool front, float j);
    void ApplyTire(bool front, float value, bool kValue);
    void Reset();
    void Sync();
    void Pause(engine::Button* button);
    void UpdatePrice(bool front);
};
