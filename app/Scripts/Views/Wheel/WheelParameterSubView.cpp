/*
 * Edits the rim and tyre dimensions of the axle chosen by the front and rear toggles and shows
 * them beside the factory values. Buttons and width cells go through Step, which records an undo
 * step and applies the change; sliders apply while dragged and record one step on release. Both
 * paths end in an Apply method that changes the model and then redraws what depends on it.
 * Refreshes run the other way, from the model into the controls, with updatingControls set so that
 * slider events do not write back.
 */
#include "Views/Wheel/WheelParameterSubView.h"

#include <algorithm>
#include <cmath>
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
#include "Utility/UIUtility.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Customize/TabControl.h"
#include "Views/Wheel/RimSubView.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(WheelParameterSubView)

namespace {
constexpr float kPause = 0.5f;
constexpr float kSliderFade = 0.25f;
constexpr float kGroupSlide = 0.5f;
constexpr float kGroupShown = -165, kGroupHidden = -715;
constexpr float kSpokeX = 850;
constexpr float kWidthSpacing = 12.5f;

// The shortest general form of a number (225, 8.5).
std::string General(float value) {
    // Stream output keeps six significant digits and drops trailing zeros, so a diameter of
    // 633.4567 reads 633.457.
    std::ostringstream text;
    text << value;
    return text.str();
}

// Dereferences the wheel model and the axle's record without a test, so CarHelper::WheelsBehaviour
// must have been checked before. The result is the live record, not a copy: read after a change,
// it holds the new value.
Configs::WheelConfig& Record(bool front) {
    return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
}
const Wheel& Factory(bool front) { return front ? CarHelper::FrontWheel() : CarHelper::RearWheel(); }

// The fitted rim's catalogue entry: the first product of that id over all brands, or null.
const Models::ProductContent* FittedRim(int rimId) {
    for (const auto& brand : WheelHelper::OrEmpty(ConfigHelper::Rims()))
        for (const auto& product : brand.Products)
            if (product.Id == rimId) return &product;
    return nullptr;
}

// The product's items of one rim size, in order.
std::vector<Models::ProductItem> ItemsOfSize(const Models::ProductContent& rim, int size) {
    std::vector<Models::ProductItem> items;
    for (const auto& item : rim.Items)
        if (item.Size == size) items.push_back(item);
    return items;
}

void SetAnchoredY(RectTransform* rect, float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); }
// Starts from the current height, so a slide begun partway goes on from there without a jump. The
// Ref test covers a rect destroyed while the tween runs.
Tween SlideY(RectTransform* rect, float to) {
    return Tweens::To(rect->AnchoredPosition().y, to, kGroupSlide,
                      [rect = Ref(rect)](float y) {
                          if (rect) SetAnchoredY(rect.Get(), y);
                      })
        .SetTarget(rect);
}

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
// The entries are positional and several have the same signature, so a swapped pair, such as the J
// and ET changes, would compile and edit the wrong dimension.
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
    v("spoke", spoke);
}

void WheelParameterSubView::Awake() {
    Transform* root = GetTransform();
    const auto text = [root](const std::string& path) { return Ref<Text>(root->Find<Text>(path, Lookup::Optional)); };
    const auto toggle = [root](const std::string& path) {
        return Ref<Toggle>(root->Find<Toggle>(path, Lookup::Optional));
    };
    diameterText = text("RimParameter/Diameter/Value/Text");
    jValueText = text("RimParameter/JValue/Value/Text");
    etText = text("RimParameter/ET/Label");
    spacerText = text("RimParameter/Spacer/Label");
    dipAngleText = text("RimParameter/DipAngle/Label");
    kValueText = text("TireParameter/KValue/Value/Text");
    bValueText = text("TireParameter/BValue/Value/Text");
    originalRimText = text("Details/Rim/Original");
    currentRimText = text("Details/Rim/Current");
    originalTireText = text("Details/Tire/Original");
    currentTireText = text("Details/Tire/Current");
    originalTireDiameterText = text("Details/TireDiameter/Original");
    currentTireDiameterText = text("Details/TireDiameter/Current");
    offsetText = text("Details/Offset/Text");
    rimParameterToggle = toggle("Switch/RimParameter");
    tireParameterToggle = toggle("Switch/TireParameter");
    etToggle = toggle("RimParameter/ET");
    spokeToggle = toggle("RimParameter/Spoke");
    spacerToggle = toggle("RimParameter/Spacer");
    dipAngleToggle = toggle("RimParameter/DipAngle");
    const auto slider = [root](const char* path) {
        return Ref<Slider>(root->Find<Slider>(std::string("RimParameter/") + path, Lookup::Optional));
    };
    etSlider = slider("ETSlider");
    spokeSlider = slider("SpokeSlider");
    spacerSlider = slider("SpacerSlider");
    dipAngleSlider = slider("DipAngleSlider");
    rimGroup = root->Find<RectTransform>("RimParameter", Lookup::Optional);
    tireGroup = root->Find<RectTransform>("TireParameter", Lookup::Optional);
    details = root->Find<RectTransform>("Details", Lookup::Optional);
    if (rimGroup) {
        toggleGroup = rimGroup->GetSceneObject()->Get<ToggleGroup>();
        const auto object = [this](const char* path) {
            Transform* found = rimGroup->Find(path);
            return Ref<SceneObject>(found ? found->GetSceneObject() : nullptr);
        };
        rimWidthTarget = object("Width");
        rimWidth = object("Width/Content");
        rimWidthTips = object("WidthTips");
    }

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
    for (Toggle* axle : {frontWheelToggle.Get(), rearWheelToggle.Get()})
        if (axle)
            axle->onValueChanged.Subscribe([this](bool on) {
                // Switching axles also fires the toggle that goes off; acting on the one that goes
                // on refreshes once. A change while the view is inactive is left to OnEnable.
                if (!on || !IsActiveAndEnabled()) return;
                UpdateControlState();
                UpdateDetailText();
            });
    for (auto [groupToggle, rim] :
         {std::pair{rimParameterToggle.Get(), true}, std::pair{tireParameterToggle.Get(), false}})
        if (groupToggle)
            groupToggle->onValueChanged.Subscribe([this, rim](bool on) {
                if (on && IsActiveAndEnabled()) ShowGroup(rim);
            });

    // The entries must follow the order of the ET, Spoke, Spacer and DipAngle indices. They point
    // at the view's own members, and WireSlider's handlers keep references to these entries, so
    // the array has to be filled before the wiring and not replaced after it.
    sliders = {
        SliderControl{&etToggle, &etSlider, &lastETValue, [](const Configs::WheelConfig& c) { return c.ETValue; },
                      &WheelParameterSubView::ApplyET, nullptr},
        SliderControl{&spokeToggle, &spokeSlider, &lastSpokeValue,
                      [](const Configs::WheelConfig& c) { return c.SpokeValue; }, &WheelParameterSubView::ApplySpoke,
                      nullptr},
        SliderControl{&spacerToggle, &spacerSlider, &lastSpacerValue,
                      [](const Configs::WheelConfig& c) { return static_cast<float>(c.Spacing); },
                      &WheelParameterSubView::ApplySpacer, nullptr},
        SliderControl{&dipAngleToggle, &dipAngleSlider, &lastDipAngleValue,
                      [](const Configs::WheelConfig& c) { return c.DipAngle; }, &WheelParameterSubView::ApplyDipAngle,
                      nullptr}};
    WireSlider(sliders[ET], 0, " mm");
    WireSlider(sliders[Spoke], 0, " mm");
    WireSlider(sliders[Spacer], 0, " mm");
    WireSlider(sliders[DipAngle], 1, "°");
    if (CarHelper::WheelsBehaviour && etSlider) {
        SetRange(sliders[ET], WheelHelper::GetETValueForRange(Front()));
        updatingControls = true;
        sliders[ET].labelled->Value(Record(Front()).ETValue);
        updatingControls = false;
    }
    // The tab panel is a parent and can outlive this view, hence the Ref in the handler instead of
    // a bare this.
    if (auto* tabs = GetInParent<TabControl>())
        tabs->OnValueChanged.Subscribe([view = Ref(this)](Transform* previous, Transform* selected) {
            if (view) view->TabChanged(previous, selected);
        });
}

// Axle switches made while the view was inactive were ignored, so the controls and labels are read
// again from the model.
void WheelParameterSubView::OnEnable() {
    UpdateControlState();
    UpdateDetailText();
}

void WheelParameterSubView::Layout(bool) {
    if (!spoke) return;
    spoke->SetAnchoredPosition({static_cast<float>(UIManager::Padding().left) + kSpokeX, spoke->AnchoredPosition().y});
}

void WheelParameterSubView::TabChanged(Transform*, Transform*) {
    // A tab switch closes an open slider whose toggle is in this group: the toggle going off
    // reaches ShowSlider, which brings the width row back.
    if (toggleGroup && toggleGroup->AnyTogglesOn()) toggleGroup->SetAllTogglesOff();
}

void WheelParameterSubView::AddTriggersListener(SceneObject* object, PointerTrigger::EventType type,
                                                std::function<void()> action) {
    PointerTrigger* trigger = object->Get<PointerTrigger>();
    if (!trigger) trigger = object->Add<PointerTrigger>();
    trigger->Add(type, std::move(action));
}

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
    // A change that clamping has cancelled leaves no step: with the size at sizeMax, plus gives a
    // target equal to the source.
    if (target == source) return;
    // The axle is fixed here, so undo and redo change the axle that was edited even if the other
    // toggle is on by then.
    const bool front = Front();
    // The method's name hides the class template, hence ::Step. The callbacks passed in hold a
    // bare this, so the Ref must be tested before apply is called.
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
    // 8.5 with an offset of 0.5 gives 9, but stays 8.5 if that is jValueMax. Halves are exact in a
    // float, so a J reached by repeated steps still compares equal to a catalogue width of 9.
    Step(source, std::clamp(source + offset, model.jValueMin, model.jValueMax),
         [this](bool front, float j) { ApplyRimJValue(front, j); });
}

void WheelParameterSubView::ChangeTireKValue(float offset) {
    // The K and B values live in the axle's tyre record, so an axle without one has nothing to
    // change.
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

// A width of the list is the same change as a J step to that width.
void WheelParameterSubView::PickWidth(bool front, float width) {
    // A width cell carries the axle it was built for; once the other axle is chosen, its event is
    // ignored.
    if (!CarHelper::WheelsBehaviour || front != Front()) return;
    Step(Record(front).JValue, width, [this](bool axle, float j) { ApplyRimJValue(axle, j); });
}

void WheelParameterSubView::ApplyRimSize(bool front, float size) {
    const AxleOperations& axle = Operations(front);
    axle.size(static_cast<int>(size));
    // The tyre takes its shape again round the new rim.
    if (Record(front).Tire) axle.bValue(Record(front).Tire->BValue);
    axle.shadow();
    // The catalogue widths on offer depend on the rim size, so the list is rebuilt, after the
    // model has taken the new size.
    UpdateRimSize(front);
    UpdateDetailText();
}

void WheelParameterSubView::ApplyRimJValue(bool front, float j) {
    Operations(front).jValue(j);
    UpdateRimWidth(front);
    UpdateDetailText();
}

void WheelParameterSubView::ApplyTire(bool front, float value, bool kValue) {
    const AxleOperations& axle = Operations(front);
    (kValue ? axle.kValue : axle.bValue)(value);
    axle.shadow();
    UpdateDetailText();
}

// --- sliders: every change applied at once, one undo step per drag

void WheelParameterSubView::ApplyET(bool front, float value) {
    Operations(front).etValue(value);
    Operations(front).shadow();
    UpdateDetailText();
}

void WheelParameterSubView::ApplySpoke(bool front, float value) {
    // No label refresh, as the detail texts do not show the spoke value.
    WheelHelper::ChangeWheelSpokes(value, front);
    Operations(front).shadow();
}

void WheelParameterSubView::ApplySpacer(bool front, float value) {
    Operations(front).spacing(static_cast<int>(value));
    Operations(front).shadow();
    UpdateDetailText();
}

void WheelParameterSubView::ApplyDipAngle(bool front, float value) {
    // A slider value of 1.26 becomes 12.6, rounds to 13 and is applied as 1.3.
    Operations(front).dipAngle(std::round(value * 10) / 10);  // tenths of a degree, as the label shows
    UpdateDetailText();
}

void WheelParameterSubView::WireSlider(SliderControl& control, int decimals, const char* unit) {
    Slider* slider = control.slider->Get();
    if (!slider) return;
    control.labelled = std::make_unique<UCSlider>(slider->GetSceneObject(), slider->GetValue(), slider->MinValue(),
                                                  slider->MaxValue(), decimals, unit, [this, &control](float value) {
                                                      // This is where updatingControls takes effect: a
                                                      // refresh moves the slider, but the event stops here
                                                      // and the model keeps its value.
                                                      if (!updatingControls && CarHelper::WheelsBehaviour)
                                                          (this->*control.apply)(Front(), value);
                                                  });
    AddTriggersListener(slider->GetSceneObject(), PointerTrigger::EventType::Press, [this, &control] {
        // The value before the drag must be kept now, since the model follows the slider and holds
        // the new one by the time of release.
        if (CarHelper::WheelsBehaviour) *control.lastValue = control.read(Record(Front()));
    });
    AddTriggersListener(slider->GetSceneObject(), PointerTrigger::EventType::Release,
                        [this, &control] { SliderReleased(control); });
    if (Toggle* toggle = control.toggle->Get())
        toggle->onValueChanged.Subscribe([this, &control](bool on) { ShowSlider(control, on); });
}

void WheelParameterSubView::SliderReleased(SliderControl& control) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools || !CarHelper::WheelsBehaviour) return;
    // The drag has already applied the value, so nothing is applied here. The target is read from
    // the model, which may hold a rounded form of the slider's value.
    tools->AddStep(std::make_unique<::Step<float>>(
        *control.lastValue, control.read(Record(Front())),
        [view = Ref(this), &control](const float& value) {
            if (view) view->MoveSlider(control, value);
        },
        true));
}

void WheelParameterSubView::MoveSlider(SliderControl& control, float value) {
    Slider* slider = control.slider->Get();
    if (!slider || !control.labelled) return;
    const float before = slider->GetValue();
    control.labelled->Value(value);
    // Moving the slider normally applies the value through its change event. If the slider already
    // stands there, no event comes and a model that differs would be left as it was, so the value
    // is applied directly. Resetting the spacer to 0 with its slider at 0 takes this path. What is
    // applied is the value the slider holds, which keeps it within the range.
    if (slider->GetValue() == before && CarHelper::WheelsBehaviour) (this->*control.apply)(Front(), before);
}

void WheelParameterSubView::SetRange(SliderControl& control, std::array<float, 2> range) {
    if (Slider* slider = control.slider->Get()) slider->SetRange(range[0], range[1]);
}

void WheelParameterSubView::ShowSlider(SliderControl& control, bool on) {
    Slider* slider = control.slider->Get();
    if (!slider) return;
    SceneObject* object = slider->GetSceneObject();
    if (on) {
        if (auto* group = object->Get<CanvasGroup>()) {
            // Set to 0 before the object becomes active, so that it does not flash at full
            // strength ahead of the fade.
            group->alpha = 0;
            Tweens::Fade(group, 1, kSliderFade);
        }
        object->SetActive(true);
        if (rimWidthTarget) rimWidthTarget->SetActive(false);
        if (rimWidthTips) rimWidthTips->SetActive(false);
        return;
    }
    object->SetActive(false);
    if (rimWidthTarget) rimWidthTarget->SetActive(true);
    // Child 0 is the cell UpdateRimSize keeps as its template, so the tips need at least one child
    // beyond it.
    if (rimWidthTips && rimWidth) rimWidthTips->SetActive(rimWidth->GetTransform()->ChildCount() >= 2);
}

void WheelParameterSubView::ShowGroup(bool rim) {
    RectTransform* shown = (rim ? rimGroup : tireGroup).Get();
    RectTransform* hidden = (rim ? tireGroup : rimGroup).Get();
    if (!shown || !hidden) return;
    shown->GetSceneObject()->SetActive(true);
    // The outgoing group drops out of view at once but stays active until the slide ends. When it
    // is chosen again it therefore starts from -715 and slides up.
    hidden->SetAnchoredPosition({0, kGroupHidden});
    SlideY(shown, kGroupShown).OnComplete([hidden = Ref(hidden)] {
        if (hidden) hidden->GetSceneObject()->SetActive(false);
    });
    if (details) {
        SetAnchoredY(details.Get(), kGroupHidden);
        SlideY(details.Get(), kGroupShown);
    }
}

// --- the controls from the model

void WheelParameterSubView::UpdateControlState() {
    if (!CarHelper::WheelsBehaviour || !CarHelper::Setting()) return;
    const bool front = Front();
    const Configs::WheelConfig& record = Record(front);
    const Wheel& factory = Factory(front);
    isSplit = CarHelper::WheelsBehaviour->IsSplit[front ? 0 : 1];
    if (spokeToggle) spokeToggle->GetSceneObject()->SetActive(isSplit);
    // Refreshing the controls leaves the model as it is, even where a value lies outside its range.
    updatingControls = true;
    const auto set = [this, &record](SliderControl& control, std::array<float, 2> range) {
        if (!control.labelled) return;
        // Range before value: a slider still limited to the last axle's maximum of 40 would hold
        // an ET of 45 at 40.
        SetRange(control, range);
        control.labelled->Value(control.read(record));
    };
    set(sliders[ET], WheelHelper::GetETValueForRange(front));
    if (isSplit) set(sliders[Spoke], WheelHelper::GetSpokeValueForRange(front));
    set(sliders[Spacer], {static_cast<float>(factory.MinSpacer()), static_cast<float>(factory.MaxSpacer())});
    set(sliders[DipAngle], {static_cast<float>(factory.MinDipAngle), static_cast<float>(factory.MaxDipAngle)});
    // Left set, this flag would make the slider handlers drop later drags.
    updatingControls = false;
    UpdateRimSize(front);
}

// Rebuilds the width row from the fitted rim's catalogue entry: old cells go, a cell is made for
// each item of the current size, and the one whose width equals the record's J is switched on.
// Without a catalogue entry the row keeps just its template and the tips are hidden.
void WheelParameterSubView::UpdateRimSize(bool front) {
    if (!rimWidthTarget || !rimWidth || !CarHelper::WheelsBehaviour) return;
    // The group has to allow an empty selection, since the new cells start off and J may match
    // none of them.
    if (auto* group = rimWidthTarget->Get<ToggleGroup>()) group->allowSwitchOff = true;
    if (toggleGroup) toggleGroup->SetAllTogglesOff();
    if (!rimWidthTarget->ActiveInHierarchy()) rimWidthTarget->SetActive(true);
    // Children are removed from the end until child 0, the template, is left. DestroyNow is needed
    // because the loop waits for the child count to fall; a deferred destroy would make it
    // endless.
    Transform* row = rimWidth->GetTransform();
    while (row->ChildCount() > 1) Object::DestroyNow(row->GetChild(row->ChildCount() - 1)->GetSceneObject());
    const Configs::WheelConfig& record = Record(front);
    const auto showTips = [this](bool on) {
        if (rimWidthTips) rimWidthTips->SetActive(on);
    };
    const Models::ProductContent* rim = record.RimId != 0 ? FittedRim(record.RimId) : nullptr;
    widthToggles.clear();
    if (!rim) return showTips(false);
    const std::vector<Models::ProductItem> items = ItemsOfSize(*rim, record.RimSize);
    SceneObject* cellTemplate = row->ChildCount() > 0 ? row->GetChild(0)->GetSceneObject() : nullptr;
    UIUtility::InstantiateListTemplate(items, cellTemplate, false, kWidthSpacing, true, [&](int i, SceneObject* cell) {
        const Models::ProductItem& item = items[static_cast<size_t>(i)];
        cell->SetName(std::to_string(item.Id));
        if (auto* caption = cell->GetInChildren<Text>(Inactive::Included))
            caption->text = std::to_string(item.Size) + "\"x" + General(item.Width) + "J";
        Toggle* toggle = cell->Get<Toggle>();
        if (!toggle) return;
        // Set before the handler is subscribed, so building a cell runs none of it.
        UIUtility::Set(toggle, false);
        widthToggles.emplace_back(toggle);
        // The width is copied because items is local and gone by the time the cell is clicked.
        toggle->onValueChanged.Subscribe([this, front, width = item.Width](bool on) {
            if (!on || !CarHelper::WheelsBehaviour) return;
            // Equal widths mean that the selection was moved to match the model, so just the price
            // and labels follow. Without this test, UpdateRimWidth switching a cell on would come
            // back here as another edit.
            if (Record(front).JValue == width) {
                UpdatePrice(front, true);
                UpdateDetailText();
            } else {
                PickWidth(front, width);
            }
        });
    });
    // With items of 8, 8.5 and 9 and a J of 8.5 this finds the second, whose toggle is at index 1
    // of widthToggles; the two lists must keep the same order. The comparison is exact, and a J of
    // 7.5 finds nothing.
    const auto match = std::find_if(items.begin(), items.end(),
                                    [&record](const Models::ProductItem& item) { return item.Width == record.JValue; });
    // Switching the cell on runs its handler, which shows the product's price. Without a match no
    // handler runs, so the price is updated here with no product.
    if (match != items.end())
        widthToggles[static_cast<size_t>(match - items.begin())]->SetIsOn(true);
    else
        UpdatePrice(front, false);
    showTips(!widthToggles.empty());
}

// Follows a changed J without rebuilding the row: the matching cell is switched on or, when the
// rim is not listed in that width, the one still on is switched off.
void WheelParameterSubView::UpdateRimWidth(bool front) {
    if (!rimWidthTarget || !CarHelper::WheelsBehaviour) return;
    if (toggleGroup) toggleGroup->SetAllTogglesOff();
    if (!rimWidthTarget->ActiveInHierarchy()) rimWidthTarget->SetActive(true);
    const Configs::WheelConfig& record = Record(front);
    const Models::ProductContent* rim = record.RimId != 0 ? FittedRim(record.RimId) : nullptr;
    if (!rim) return;
    const std::vector<Models::ProductItem> items = ItemsOfSize(*rim, record.RimSize);
    const auto match = std::find_if(items.begin(), items.end(),
                                    [&record](const Models::ProductItem& item) { return item.Width == record.JValue; });
    const auto index = static_cast<size_t>(match - items.begin());
    if (match != items.end() && index < widthToggles.size()) {
        if (widthToggles[index]) widthToggles[index]->SetIsOn(true);
        return;
    }
    UpdatePrice(front, false);
    for (const Ref<Toggle>& toggle : widthToggles) {
        if (!toggle || !toggle->IsOn()) continue;
        ToggleGroup* group = toggle->Group();
        // A group may refuse to switch off its last toggle, so this is allowed for the one call
        // and then forbidden again.
        if (group) group->allowSwitchOff = true;
        toggle->SetIsOn(false);
        if (group) group->allowSwitchOff = false;
        break;
    }
}

void WheelParameterSubView::UpdatePrice(bool front, bool withProduct) {
    // The price shown is that of the chosen axle, so an undo on the other one leaves it alone. A
    // null product stands for a width the catalogue does not list.
    if (!rimSubView || front != Front()) return;
    rimSubView->UpdatePrice(withProduct ? FittedRim(Record(front).RimId) : nullptr);
}

// --- reset and sync: no undo steps

void WheelParameterSubView::Reset() {
    if (!CarHelper::WheelsBehaviour || !CarHelper::Setting()) return;
    for (bool front : {true, false}) {
        const Ref<Toggle>& chosen = front ? frontWheelToggle : rearWheelToggle;
        if (!chosen || !chosen->IsOn()) continue;
        const Wheel& factory = Factory(front);
        const AxleOperations& axle = Operations(front);
        // Rim first, then tyre: the tyre is shaped round the rim, so the new size must be in place
        // when the K and B values are applied.
        axle.size(factory.Size);
        axle.jValue(factory.JValue);
        axle.kValue(factory.KValue);
        axle.bValue(factory.BValue);
        // The sliders keep the values in their ranges; their handlers apply them.
        MoveSlider(sliders[ET], factory.ETValue);
        if (CarHelper::WheelsBehaviour->IsSplit[front ? 0 : 1]) MoveSlider(sliders[Spoke], 0);
        MoveSlider(sliders[Spacer], 0);
        MoveSlider(sliders[DipAngle], 0);
        // Runs after the size and J are back, so that the list offers the widths of the factory
        // size and selects its J.
        UpdateRimSize(front);
    }
    UpdateDetailText();
    ShadowHelper::ReTireSurfaceShadow();
}

void WheelParameterSubView::Sync() {
    WheelHelper::SyncWheelConfig(!Front());
    ShadowHelper::ReTireSurfaceShadow();
}

// --- labels

std::string WheelParameterSubView::TireText(float k, float b, int size) {
    // 225, 45 and 18 give 225/45 R18.
    return General(k) + "/" + General(b) + " R" + std::to_string(size);
}

void WheelParameterSubView::UpdateDetailText() {
    if (!CarHelper::WheelsBehaviour || !CarHelper::Setting()) return;
    const Configs::WheelConfig& c = Record(Front());
    // An axle without a tyre record gets a default one, so the labels are still filled.
    UpdateDetailText(Factory(Front()), c, c.Tire ? *c.Tire : Configs::TireConfig{});
}

void WheelParameterSubView::UpdateDetailText(const Wheel& w, const Configs::WheelConfig& c,
                                             const Configs::TireConfig& t) {
    SetText(diameterText, m_DiameterLocalized.Text() + " " + std::to_string(c.RimSize) + "(\")");
    SetText(jValueText, m_JValueLocalized.Text() + " " + General(c.JValue) + "(J)");
    // Caption only; the number and its unit are left to the slider wired in Awake.
    SetText(etText, m_ETLocalized.Text());
    SetText(spacerText, m_SpacerLocalized.Text());
    char camber[64];
    std::snprintf(camber, sizeof camber, "%.1f(°)", static_cast<double>(c.DipAngle));
    SetText(dipAngleText, m_DipAngleLocalized.Text() + " " + camber);
    SetText(kValueText, m_KValueLocalized.Text() + " " + General(t.KValue) + " (mm)");
    SetText(bValueText, m_BValueTextLocalized.Text() + " " + General(t.BValue) + " (%)");
    SetText(originalRimText, std::to_string(w.Size) + "\" " + General(w.JValue) + "J");
    SetText(currentRimText, std::to_string(c.RimSize) + "\" " + General(c.JValue) + "J");
    SetText(originalTireText, TireText(w.KValue, w.BValue, w.Size));
    SetText(currentTireText, TireText(t.KValue, t.BValue, c.RimSize));
    // The diameter depends on tyre and rim together, so the factory tyre is measured on the
    // factory size and the current one on the current size.
    const float d0 = TireHelper::GetTireDiameter(w.KValue, w.BValue, static_cast<float>(w.Size));
    const float d1 = TireHelper::GetTireDiameter(t.KValue, t.BValue, static_cast<float>(c.RimSize));
    SetText(originalTireDiameterText, General(d0) + " mm");
    SetText(currentTireDiameterText, General(d1) + " mm");
    char offset[32];
    // The change relative to the factory diameter: 634 to 650 is 16 / 634, shown as 2.52%. A
    // factory diameter of 0 shows 0.00% instead of dividing by it.
    std::snprintf(offset, sizeof offset, "%.2f%%", d0 != 0 ? (d1 - d0) / d0 * 100 : 0.0f);
    SetText(offsetText, offset);
}
