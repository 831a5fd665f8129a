#include "Views/Wheel/WheelParameterSubView.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/TireHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Utility/CommonUtility.h"
#include "Utility/Step.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Wheel/RimSubView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(WheelParameterSubView)

namespace {
constexpr float kPause = 0.5f;

// The shortest general form of a number (225, 8.5).
std::string General(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

Configs::WheelConfig& Record(bool front) {
    return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
}
const Wheel& Factory(bool front) { return front ? CarHelper::FrontWheel() : CarHelper::RearWheel(); }

// The wheel model's operations on one axle.
struct AxleOperations {
    void (*size)(int);
    void (*jValue)(float);
    void (*kValue)(float);
    void (*bValue)(float);
    void (*etValue)(float);
    void (*spacing)(int);
    void (*dipAngle)(float);
    void (*shadow)();
};
constexpr AxleOperations kFrontAxle{WheelHelper::ChangeFrontWheelSize,     WheelHelper::ChangeFrontWheelJValue,
                                    TireHelper::ChangeFrontTireKValue,     TireHelper::ChangeFrontTireBValue,
                                    WheelHelper::ChangeFrontWheelETValue,  WheelHelper::ChangeFrontWheelSpacing,
                                    WheelHelper::ChangeFrontWheelDipAngle, ShadowHelper::ChangeFrontTireSurfaceShadow};
constexpr AxleOperations kRearAxle{WheelHelper::ChangeRearWheelSize,     WheelHelper::ChangeRearWheelJValue,
                                   TireHelper::ChangeRearTireKValue,     TireHelper::ChangeRearTireBValue,
                                   WheelHelper::ChangeRearWheelETValue,  WheelHelper::ChangeRearWheelSpacing,
                                   WheelHelper::ChangeRearWheelDipAngle, ShadowHelper::ChangeRearTireSurfaceShadow};
const AxleOperations& Operations(bool front) { return front ? kFrontAxle : kRearAxle; }

void SetText(const Ref<Text>& label, const std::string& value) {
    if (label) label->text = value;
}
}  // namespace

void WheelParameterSubView::SerializeFields(FieldVisitor& v) {
    v("rimSubView", rimSubView);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
}

void WheelParameterSubView::Awake() {
    Transform* root = GetTransform();
    const auto text = [root](const char* path) { return Ref<Text>(root->Find<Text>(path, Lookup::Optional)); };
    diameterText = text("RimParameter/Diameter/Value/Text");
    jValueText = text("RimParameter/JValue/Value/Text");
    kValueText = text("TireParameter/KValue/Value/Text");
    bValueText = text("TireParameter/BValue/Value/Text");
    originalRimText = text("Details/Rim/Original");
    currentRimText = text("Details/Rim/Current");
    originalTireText = text("Details/Tire/Original");
    currentTireText = text("Details/Tire/Current");
    originalTireDiameterText = text("Details/TireDiameter/Original");
    currentTireDiameterText = text("Details/TireDiameter/Current");
    offsetText = text("Details/Offset/Text");

    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"RimParameter/Diameter/Minus", [this] { ChangeRimSize(-1); }},
        {"RimParameter/Diameter/Plus", [this] { ChangeRimSize(1); }},
        {"RimParameter/JValue/Minus", [this] { ChangeRimJValue(-0.5f); }},
        {"RimParameter/JValue/Plus", [this] { ChangeRimJValue(0.5f); }},
        {"TireParameter/KValue/Minus", [this] { ChangeTireKValue(-10); }},
        {"TireParameter/KValue/Plus", [this] { ChangeTireKValue(10); }},
        {"TireParameter/BValue/Minus", [this] { ChangeTireBValue(-5); }},
        {"TireParameter/BValue/Plus", [this] { ChangeTireBValue(5); }},
    };
    for (const auto& [path, action] : buttons)
        if (auto* button = root->Find<Button>(path, Lookup::Optional)) button->onClick.Subscribe(action);
    if (auto* reset = root->Find<Button>("Switch/Reset", Lookup::Optional))
        reset->onClick.Subscribe([this, reset = Ref(reset)] {
            Pause(reset);
            Reset();
        });
    if (auto* sync = root->Find<Button>("Switch/Sync", Lookup::Optional))
        sync->onClick.Subscribe([this, sync = Ref(sync)] {
            Pause(sync);
            Sync();
        });
    for (Toggle* toggle : {frontWheelToggle.Get(), rearWheelToggle.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this](bool on) {
                if (on && IsActiveAndEnabled()) UpdateDetailText();
            });
}

void WheelParameterSubView::OnEnable() { UpdateDetailText(); }

void WheelParameterSubView::Pause(Button* button) {
    button->interactable = false;
    StartCoroutine(CommonUtility::DelayAction(
        [button = Ref(button)] {
            if (button) button->interactable = true;
        },
        kPause));
}

// --- steps

void WheelParameterSubView::Step(float source, float target, std::function<void(bool, float)> apply) {
    if (target == source) return;
    const bool front = Front();
    if (ToolsView* tools = ToolsView::Instance())
        tools->AddStep(std::make_unique<::Step<float>>(
            source, target,
            [view = Ref(this), front, apply](const float& value) {
                if (view) apply(front, value);
            },
            true));
    apply(front, target);
}

void WheelParameterSubView::ChangeRimSize(int offset) {
    if (!CarHelper::WheelsBehaviour) return;
    const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
    const float source = static_cast<float>(Record(Front()).RimSize);
    const float target = std::clamp(source + static_cast<float>(offset), model.sizeMin, model.sizeMax);
    Step(source, target, [this](bool front, float size) { ApplyRimSize(front, size); });
}

void WheelParameterSubView::ChangeRimJValue(float offset) {
    if (!CarHelper::WheelsBehaviour) return;
    const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
    const float source = Record(Front()).JValue;
    Step(source, std::clamp(source + offset, model.jValueMin, model.jValueMax),
         [this](bool front, float j) { ApplyRimJValue(front, j); });
}

void WheelParameterSubView::ChangeTireKValue(float offset) {
    if (!CarHelper::WheelsBehaviour || !Record(Front()).Tire) return;
    const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
    const float source = Record(Front()).Tire->KValue;
    Step(source, std::clamp(source + offset, model.k_ValueMin, model.k_ValueMax),
         [this](bool front, float k) { ApplyTire(front, k, true); });
}

void WheelParameterSubView::ChangeTireBValue(float offset) {
    if (!CarHelper::WheelsBehaviour || !Record(Front()).Tire) return;
    const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
    const float source = Record(Front()).Tire->BValue;
    Step(source, std::clamp(source + offset, model.bValueMin, model.bValueMax),
         [this](bool front, float b) { ApplyTire(front, b, false); });
}

void WheelParameterSubView::ApplyRimSize(bool front, float size) {
    const AxleOperations& axle = Operations(front);
    axle.size(static_cast<int>(size));
    // The tyre takes its shape again round the new rim.
    if (Record(front).Tire) axle.bValue(Record(front).Tire->BValue);
    axle.shadow();
    UpdatePrice(front);
    UpdateDetailText();
}

void WheelParameterSubView::ApplyRimJValue(bool front, float j) {
    Operations(front).jValue(j);
    UpdatePrice(front);
    UpdateDetailText();
}

void WheelParameterSubView::ApplyTire(bool front, float value, bool kValue) {
    const AxleOperations& axle = Operations(front);
    (kValue ? axle.kValue : axle.bValue)(value);
    axle.shadow();
    UpdateDetailText();
}

void WheelParameterSubView::UpdatePrice(bool front) {
    if (!rimSubView || front != Front()) return;
    const int rimId = Record(front).RimId;
    for (const auto& brand : WheelHelper::OrEmpty(ConfigHelper::Rims()))
        for (const auto& product : brand.Products)
            if (product.Id == rimId) return rimSubView->UpdatePrice(&product);
    rimSubView->UpdatePrice(nullptr);
}

// --- reset and sync: no undo steps

void WheelParameterSubView::Reset() {
    if (!CarHelper::WheelsBehaviour) return;
    const bool front = Front();
    const Wheel& factory = Factory(front);
    const AxleOperations& axle = Operations(front);
    axle.size(factory.Size);
    axle.jValue(factory.JValue);
    axle.kValue(factory.KValue);
    axle.bValue(factory.BValue);
    axle.etValue(factory.ETValue);
    axle.spacing(0);
    axle.dipAngle(0);
    if (CarHelper::WheelsBehaviour->IsSplit[front ? 0 : 1]) WheelHelper::ChangeWheelSpokes(0, front);
    UpdatePrice(front);
    UpdateDetailText();
    ShadowHelper::ReTireSurfaceShadow();
}

void WheelParameterSubView::Sync() {
    WheelHelper::SyncWheelConfig(!Front());
    ShadowHelper::ReTireSurfaceShadow();
}

// --- labels

std::string WheelParameterSubView::TireText(float k, float b, int size) {
    return General(k) + "/" + General(b) + " R" + std::to_string(size);
}

void WheelParameterSubView::UpdateDetailText() {
    if (!CarHelper::WheelsBehaviour || !CarHelper::Setting()) return;
    const bool front = Front();
    const Wheel& w = Factory(front);
    const Configs::WheelConfig& c = Record(front);
    const Configs::TireConfig t = c.Tire ? *c.Tire : Configs::TireConfig{};
    SetText(diameterText, m_DiameterLocalized.Text() + " " + std::to_string(c.RimSize) + "(\")");
    SetText(jValueText, m_JValueLocalized.Text() + " " + General(c.JValue) + "(J)");
    SetText(kValueText, m_KValueLocalized.Text() + " " + General(t.KValue) + " (mm)");
    SetText(bValueText, m_BValueTextLocalized.Text() + " " + General(t.BValue) + " (%)");
    SetText(originalRimText, std::to_string(w.Size) + "\" " + General(w.JValue) + "J");
    SetText(currentRimText, std::to_string(c.RimSize) + "\" " + General(c.JValue) + "J");
    SetText(originalTireText, TireText(w.KValue, w.BValue, w.Size));
    SetText(currentTireText, TireText(t.KValue, t.BValue, c.RimSize));
    const float d0 = TireHelper::GetTireDiameter(w.KValue, w.BValue, static_cast<float>(w.Size));
    const float d1 = TireHelper::GetTireDiameter(t.KValue, t.BValue, static_cast<float>(c.RimSize));
    SetText(originalTireDiameterText, General(d0) + " mm");
    SetText(currentTireDiameterText, General(d1) + " mm");
    char offset[32];
    std::snprintf(offset, sizeof offset, "%.2f%%", d0 != 0 ? (d1 - d0) / d0 * 100 : 0.0f);
    SetText(offsetText, offset);
}
