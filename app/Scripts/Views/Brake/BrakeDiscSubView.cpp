/*
 * Turns the catalogue items of the fitted disc product into a sorted list of diameters and a row
 * of thickness toggles, and writes the choice to the edited axle. Start takes the front and rear
 * configs from the wheels, and Disc() picks one by the current axle. UpdateSizeValues rebuilds
 * sizeValues and sizeIndex, which the label, both buttons and StepDiameter then read.
 * ChangeProduct sets the product first, then the diameter, then the thicknesses, since each
 * depends on the one before.
 */
#include "Views/Brake/BrakeDiscSubView.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Helper/BrakeHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/ResourceType.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/UI/Toggle.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BrakeDiscSubView)

namespace {
constexpr float kThicknessSpacing = 20;

// The shortest general form of a number (340, 23.5).
std::string General(float value) {
    // Default stream formatting drops trailing zeros and keeps six significant digits, so 340.0
    // reads "340".
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

void BrakeDiscSubView::SerializeFields(FieldVisitor& v) {
    AxleProductView::SerializeFields(v);
    v("diameterLabel", diameterLabel);
    v("thicknessTemplate", thicknessTemplate);
    v("minusSize", minusSize);
    v("plusSize", plusSize);
}

// Diameters run from 300 mm at 14 in by 10 mm an inch up to 24 in.
std::optional<float> BrakeDiscSubView::DiameterOf(int itemSize) {
    // A size of 18 gives 300 + 10 * 4 = 340; a size of 25 gives none instead of continuing the
    // scale.
    if (itemSize < 14 || itemSize > 24) return std::nullopt;
    return 300.0f + 10.0f * static_cast<float>(itemSize - 14);
}

// Thicknesses run from 19 mm at width 5 by 2 mm a unit up to 12, in half units.
std::optional<float> BrakeDiscSubView::ThicknessOf(float itemWidth) {
    // Doubling makes half units whole, so the exact comparison is sound: 7.5 becomes 15 and gives
    // 24 mm, while 7.25 becomes 14.5 and is refused.
    const float halves = itemWidth * 2;
    if (itemWidth < 5 || itemWidth > 12 || std::round(halves) != halves) return std::nullopt;
    return 19.0f + 2.0f * (itemWidth - 5);
}

void BrakeDiscSubView::Start() {
    contents = ConfigHelper::FilterProductContents(static_cast<int>(ResourceType::BrakeDiscBrand),
                                                   WheelHelper::OrEmpty(ConfigHelper::Brakedisc()));
    // The configs are shared with the wheels, so a write through Disc() changes what the car
    // holds. With no car both stay null, and the checks for both pointers keep the panel idle.
    if (CarHelper::WheelsBehaviour) {
        frontBrakeDisc = CarHelper::WheelsBehaviour->frontWheel->BrakeDisc;
        rearBrakeDisc = CarHelper::WheelsBehaviour->rearWheel->BrakeDisc;
    }
    BrakePartView::Start();
    thicknessObjs.clear();
    if (frontBrakeDisc && rearBrakeDisc) ShowAxleChoice();
    // The handlers read sizeIndex at click time, so each click steps from the diameter then shown;
    // a step past either end is dropped by StepDiameter.
    if (plusSize) plusSize->onClick.Subscribe([this] { StepDiameter(sizeIndex + 1); });
    if (minusSize) minusSize->onClick.Subscribe([this] { StepDiameter(sizeIndex - 1); });
}

// Dereferences without a check, so both configs must be set before a call. StepDiameter gets by
// without its own check because sizeValues stays empty until a config has been read.
Configs::BrakeDiscConfig& BrakeDiscSubView::Disc() const { return Front() ? *frontBrakeDisc : *rearBrakeDisc; }

int BrakeDiscSubView::ChosenId() const { return frontBrakeDisc && rearBrakeDisc ? Disc().Id : 0; }

void BrakeDiscSubView::ShowAxleChoice() {
    // TabChanged can also lead here, with or without a car, so the check is repeated.
    if (!frontBrakeDisc || !rearBrakeDisc) return;
    UpdateSizeValues();
    UpdateThicknessValues();
    BrakePartView::ShowAxleChoice();
}

std::vector<Models::ProductItem> BrakeDiscSubView::DiscItems() const {
    std::vector<Models::ProductItem> items;
    const int id = Disc().Id;
    // A disc without a catalogue product has no items; UpdateSizeValues then falls back to the
    // disc's own diameter.
    if (id <= 0) return items;
    for (const auto& brand : contents)
        for (const auto& product : brand.Products)
            if (product.Id == id) items.insert(items.end(), product.Items.begin(), product.Items.end());
    return items;
}

void BrakeDiscSubView::UpdateSizeValues(bool fit) {
    const Configs::BrakeDiscConfig& disc = Disc();
    const float current = disc.Size;
    sizeValues.clear();
    for (const auto& item : DiscItems()) {
        const auto diameter = DiameterOf(item.Size);
        if (!diameter) {
            Debug::LogWarning("Brake disc " + std::to_string(disc.Id) + ": item size " + std::to_string(item.Size) +
                              " has no diameter; skipped");
            continue;
        }
        // Items of one size can differ in width, and a repeated diameter would make a step that
        // changes nothing.
        if (std::find(sizeValues.begin(), sizeValues.end(), *diameter) == sizeValues.end())
            sizeValues.push_back(*diameter);
    }
    std::sort(sizeValues.begin(), sizeValues.end());
    const bool listed = std::find(sizeValues.begin(), sizeValues.end(), current) != sizeValues.end();
    // With 330 and 350 sold and a disc at 340, a plain refresh lists 330, 340, 350 and selects
    // index 1; with fit the list stays 330, 350. An empty list takes the disc's own diameter in
    // both modes, so there is something to show.
    if (sizeValues.empty() || (!listed && !fit)) {
        // Inserting at the upper bound keeps the list ascending, which the minus and plus steps
        // rely on.
        sizeValues.insert(std::upper_bound(sizeValues.begin(), sizeValues.end(), current), current);
    }
    const auto at = std::find(sizeValues.begin(), sizeValues.end(), current);
    if (at != sizeValues.end()) {
        sizeIndex = static_cast<int>(at - sizeValues.begin());
        UpdateSizeControls();
    } else {
        // Reached only with fit, when the list has entries but not the current diameter. The
        // smallest one is applied to the car directly, with no undo step.
        ChangeBrakeDiscSize(0);
    }
}

// Applies a diameter without recording it; StepDiameter is the recorded way in. An index outside
// the list changes nothing.
void BrakeDiscSubView::ChangeBrakeDiscSize(int index) {
    if (index < 0 || index >= static_cast<int>(sizeValues.size())) return;
    sizeIndex = index;
    const float value = sizeValues[static_cast<size_t>(index)];
    if (Front())
        BrakeHelper::ChangeFrontBrake(value);
    else
        BrakeHelper::ChangeRearBrake(value);
    UpdateSizeControls();
}

void BrakeDiscSubView::StepDiameter(int index) {
    if (index < 0 || index >= static_cast<int>(sizeValues.size())) return;
    // The axle is fixed when the step is recorded, so a later undo or redo acts on that axle even
    // if the other one is chosen by then.
    const bool front = Front();
    // The step has to be built before the change at the end, because it reads Disc().Size as the
    // value to go back to.
    if (ToolsView* tools = ToolsView::Instance()) {
        // The step can outlive this panel, so it holds a Ref that is tested before use instead of
        // a bare this.
        Ref<BrakeDiscSubView> panel(this);
        tools->AddStep(std::make_unique<Step<float>>(
            Disc().Size, sizeValues[static_cast<size_t>(index)],
            [panel, front](const float& size) {
                if (!CarHelper::WheelsBehaviour) return;
                front ? BrakeHelper::ChangeFrontBrake(size) : BrakeHelper::ChangeRearBrake(size);
                // The list is rebuilt only when the panel still shows the step's axle; otherwise
                // it describes the other disc, which the step did not touch.
                if (panel && panel->Front() == front) panel->UpdateSizeValues();
            },
            true));
    }
    ChangeBrakeDiscSize(index);
}

void BrakeDiscSubView::UpdateSizeControls() {
    if (sizeValues.empty()) return;
    if (diameterLabel)
        diameterLabel->text = m_DiameterLocalized.Text() + "：" + General(sizeValues[static_cast<size_t>(sizeIndex)]);
    // Each button goes dead at its end of the list: with three diameters, index 0 disables minus
    // and index 2 disables plus.
    if (minusSize) minusSize->interactable = sizeIndex > 0;
    if (plusSize) plusSize->interactable = sizeIndex + 1 < static_cast<int>(sizeValues.size());
}

void BrakeDiscSubView::UpdateThicknessValues() {
    const Configs::BrakeDiscConfig& disc = Disc();
    std::vector<float> values;
    if (disc.Id > 0) {
        for (const auto& item : DiscItems()) {
            // An empty optional is unequal to any number, so items without a diameter are dropped
            // here along with those of other diameters. For a disc at 340 only items of size 18
            // remain.
            if (DiameterOf(item.Size) != disc.Size) continue;
            if (const auto thickness = ThicknessOf(item.Width))
                values.push_back(*thickness);
            else
                Debug::LogWarning("Brake disc " + std::to_string(disc.Id) + ": item width " + General(item.Width) +
                                  " has no thickness; skipped");
        }
        std::sort(values.begin(), values.end());
    } else {
        // Without a catalogue product the disc's own thickness is the single choice.
        values.push_back(disc.Thickness);
    }
    // The old cells go before the template check, so repeated refreshes do not pile up rows.
    for (const auto& old : thicknessObjs)
        if (old) Object::Destroy(old.Get());
    thicknessObjs.clear();
    if (!thicknessTemplate) return;
    // The setup lambda borrows the local values by reference and must therefore run within this
    // call. The toggle handler lives on with the cell, so it copies its value instead.
    UIUtility::InstantiateListTemplate(values, thicknessTemplate.Get(), false, kThicknessSpacing, true,
                                       [&](int i, SceneObject* cell) {
                                           const float value = values[static_cast<size_t>(i)];
                                           const std::string caption = General(value);
                                           if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
                                               label->text = caption;
                                           cell->SetName(caption);
                                           thicknessObjs.emplace_back(cell);
                                           auto* toggle = cell->Get<Toggle>();
                                           if (!toggle) return;
                                           // Marks the fitted thickness without raising the change
                                           // event, so filling the row does not count as a choice.
                                           toggle->SetIsOnWithoutNotify(value == disc.Thickness);
                                           toggle->onValueChanged.Subscribe([this, value](bool on) {
                                               // Disc() is looked up when the toggle fires, and the
                                               // toggle being switched off writes nothing.
                                               if (on) Disc().Thickness = value;
                                           });
                                       });
}

void BrakeDiscSubView::ChangeProduct(const std::shared_ptr<const Template>& model,
                                     const Models::ProductContent* product) {
    if (!frontBrakeDisc || !rearBrakeDisc) return;
    const bool front = Front(), rear = !front;
    for (const bool axle : {true, false}) {
        // Only the chosen axle passes; the other disc keeps its product.
        if ((axle && !front) || (!axle && !rear)) continue;
        // A null product means the choice was taken back, so the axle's config is reset instead of
        // given an id.
        if (product)
            (axle ? *frontBrakeDisc : *rearBrakeDisc).Id = product->Id;
        else
            BrakeHelper::ResetBrakeDiscConfig(axle);
    }
    // The id must already be set, as the items are looked up by it. Fitting comes before the
    // thicknesses because they are filtered by the disc's diameter.
    UpdateSizeValues(true);
    UpdateThicknessValues();
    BrakeHelper::ChangeBrakeDisc(model, front, rear, false);
}
