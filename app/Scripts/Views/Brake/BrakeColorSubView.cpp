/*
 * Turns colour and material events into changes of the brake parts, each committed one undoable.
 * While the page is enabled, ColorHelper's events reach ColorChanged and MaterialChanged, which
 * take the target from the toggles and work on copies of its record, one as it was and one as it
 * will be. An uncommitted change is only painted through WheelHelper; a committed one goes to
 * PushStep and then Apply. Undo prefers the saved materials and falls back on the old record when
 * parts have been replaced since.
 */
#include "Views/Brake/BrakeColorSubView.h"

#include <algorithm>

#include "Helper/BrakeHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/WheelHelper.h"
#include "Models/HSBColor.h"
#include "UIExtensions/ScrollRadio.h"
#include "Utility/Step.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/UI/ScrollRect.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BrakeColorSubView)

void BrakeColorSubView::SerializeFields(FieldVisitor& v) {
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
    v("caliperColorToggle", caliperColorToggle);
    v("closureColorToggle", closureColorToggle);
}

void BrakeColorSubView::Awake() {
    materials = GetTransform()->Find<ScrollRadio>("ColorArea/ColorPanel/Materials", Lookup::Optional);
    materialCodes.clear();
    ScrollRect* drum = materials ? materials->Get<ScrollRect>() : nullptr;
    if (!drum || !drum->content) return;
    // The drum's rows are its content's shown children; the hidden first one is the row template.
    for (int i = 0; i < drum->content->ChildCount(); ++i) {
        SceneObject* row = drum->content->GetChild(i)->GetSceneObject();
        // Hidden rows must not be counted, because DrumCode and UpdateMatIndex use a position in
        // this list as the drum's row index.
        if (row->ActiveSelf()) materialCodes.push_back(row->Name());
    }
}

void BrakeColorSubView::Start() {
    for (Toggle* axle : {frontWheelToggle.Get(), rearWheelToggle.Get()})
        if (axle)
            axle->onValueChanged.Subscribe([this](bool on) {
                // Reacting only to the toggle that goes on avoids a second update from the one
                // that goes off. A hidden page can skip this, as OnEnable sets the drum when it is
                // shown.
                if (on && GetSceneObject()->ActiveInHierarchy()) UpdateMatIndex();
            });
    if (caliperColorToggle)
        caliperColorToggle->onValueChanged.Subscribe([this](bool on) {
            if (on) PartToggled(true);
        });
    if (closureColorToggle)
        closureColorToggle->onValueChanged.Subscribe([this](bool on) {
            if (on) PartToggled(false);
        });
    started_ = true;
    UpdateMatIndex();
}

void BrakeColorSubView::OnEnable() {
    // The form with two arguments counts as committed and so makes an undo step; the palette event
    // below passes its own flag on.
    subscriptions_.emplace_back(
        ColorHelper::OnColorChanged.Subscribe([this](Color color, Color sub) { ColorChanged(color, sub); }));
    subscriptions_.emplace_back(ColorHelper::OnMaterialChanged.Subscribe(
        [this](const std::string& code, bool valueChanged) { MaterialChanged(code, valueChanged); }));
    subscriptions_.emplace_back(ColorHelper::OnPaletteValueChanged.Subscribe(
        [this](Color color, Color sub, bool valueChanged) { ColorChanged(color, sub, valueChanged); }));
    // The drum is set up once the page has started; from then on it follows the record on every showing.
    if (started_) UpdateMatIndex();
}

void BrakeColorSubView::OnDisable() { subscriptions_.clear(); }

// --- the edited parts

BrakeColorSubView::Target BrakeColorSubView::Edited() const {
    // Without toggles the front calipers are edited. Calipers are also the answer whenever the
    // closure toggle is not on, even if neither toggle is.
    return {frontWheelToggle ? frontWheelToggle->IsOn() : true, !closureColorToggle || !closureColorToggle->IsOn()};
}

BrakeColorSubView::Record BrakeColorSubView::EditedRecord(Target target) {
    return target.caliper ? BrakeHelper::GetCaliperColor(target.front) : BrakeHelper::GetClosureColor(target.front);
}

void BrakeColorSubView::Apply(Target target, const Record& record, bool material) {
    using Change = void (*)(const BrakeHelper::ColorRecord&);
    // [caliper][front][material]
    static constexpr Change kChanges[2][2][2] = {
        {{BrakeHelper::ChangeRearClosureColor, BrakeHelper::ChangeRearClosureMaterial},
         {BrakeHelper::ChangeFrontClosureColor, BrakeHelper::ChangeFrontClosureMaterial}},
        {{BrakeHelper::ChangeRearCaliperColor, BrakeHelper::ChangeRearCaliperMaterial},
         {BrakeHelper::ChangeFrontCaliperColor, BrakeHelper::ChangeFrontCaliperMaterial}}};
    // The flags index the table as 0 or 1: a front closure with material is [0][1][1],
    // ChangeFrontClosureMaterial.
    kChanges[target.caliper][target.front][material](record);
}

// The materials are copied, not shared, so that painting the parts later does not alter the saved
// look. Empty slots are kept as null to preserve the slot order. The record must not be null.
std::shared_ptr<BrakeColorSubView::PartsLook> BrakeColorSubView::LookOf(const Record& record) {
    auto look = std::make_shared<PartsLook>();
    for (const auto& part : record->Partials) {
        const Renderer* renderer = part ? part->Get<Renderer>() : nullptr;
        if (!renderer) continue;
        std::vector<std::shared_ptr<Material>> copies;
        for (const auto& material : renderer->SharedMaterials())
            copies.push_back(material ? std::make_shared<Material>(*material) : nullptr);
        look->parts.emplace_back(part, std::move(copies));
    }
    return look;
}

// The caller must have checked WheelsBehaviour. An axle without a caliper or brake disc has no
// place for a record, and then only the materials are put back.
void BrakeColorSubView::Restore(Target target, const PartsLook& look, const Record& before) {
    const auto& axle = target.front ? CarHelper::WheelsBehaviour->frontWheel : CarHelper::WheelsBehaviour->rearWheel;
    Record* stored = target.caliper ? (axle->Caliper ? &axle->Caliper->Color : nullptr)
                                    : (axle->BrakeDisc ? &axle->BrakeDisc->ClosureColor : nullptr);
    if (stored) {
        if (!before)
            *stored = nullptr;
        else if (*stored)
            ColorHelper::CopyValueTo(before, *stored);
        else
            *stored = ColorHelper::Clone(before);
    }
    for (const auto& [part, materials] : look.parts) {
        Renderer* renderer = part ? part->Get<Renderer>() : nullptr;
        if (!renderer) continue;
        std::vector<std::shared_ptr<Material>> copies;
        // Copied again, so that the parts never share materials with the saved look and the same
        // step can be undone more than once.
        for (const auto& material : materials) copies.push_back(material ? std::make_shared<Material>(*material) : nullptr);
        renderer->SetSharedMaterials(std::move(copies));
    }
}

// Without a ToolsView no step is made; the caller applies the change all the same. The target is
// fixed here, so switching the toggles later does not redirect undo or redo.
void BrakeColorSubView::PushStep(Target target, Record before, Record after, bool material,
                                 std::shared_ptr<PartsLook> look, bool recorded) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    // The record onto the parts fitted now (a product change since the step may have replaced them),
    // their look before it kept in seen.
    const auto apply = [target, material](const Record& record, PartsLook* seen) {
        if (!CarHelper::WheelsBehaviour || !record) return;
        EditedRecord(target);  // the axle's stored record, which the change fills in
        if (target.caliper)
            BrakeHelper::BindCaliperColor(target.front, record);
        else
            BrakeHelper::BindClosureColor(target.front, record);
        // Must follow the binding, since LookOf walks the record's Partials, and must precede
        // Apply, which repaints them.
        if (seen) *seen = *LookOf(record);
        Apply(target, record, material);
    };
    tools->AddStep(std::make_unique<Step<Record>>(
        std::move(after), [apply, look](const Record& record) { apply(record, look.get()); },
        [before = std::move(before), look, target, apply, recorded, material](const Record&) {
            if (!CarHelper::WheelsBehaviour) return;
            // A reference to a destroyed object tests false, so one replaced part is enough to
            // give up the saved look.
            const bool sameParts = std::all_of(look->parts.begin(), look->parts.end(),
                                               [](const auto& part) { return bool(part.first); });
            // Parts without a record before: their look back (refitted ones have their own already).
            if (!recorded) {
                // Passing null removes the record, so the axle counts as unrecorded again. With
                // replaced parts the empty look leaves their materials untouched.
                Restore(target, sameParts ? *look : PartsLook{}, nullptr);
                return;
            }
            if (sameParts) {
                Restore(target, *look, before);
                return;
            }
            // Parts fitted since then take the record that was replaced.
            const Record replaced = ColorHelper::Clone(before);
            if (material) ReturnableMaterial(*replaced);
            apply(replaced, nullptr);
        },
        true));
}

std::string BrakeColorSubView::DrumCode() const {
    const int index = materials ? materials->Index() : -1;
    // An empty code means that there is no drum or that its row is unknown; ColorChanged then
    // leaves the material as it is.
    if (index < 0 || index >= static_cast<int>(materialCodes.size())) return {};
    return materialCodes[static_cast<size_t>(index)];
}

// Reads through WheelsBehaviour without checking it, so callers test that first.
BrakeColorSubView::Record BrakeColorSubView::StoredRecord(Target target) {
    const auto& axle = target.front ? CarHelper::WheelsBehaviour->frontWheel : CarHelper::WheelsBehaviour->rearWheel;
    if (target.caliper) return axle->Caliper ? axle->Caliper->Color : nullptr;
    return axle->BrakeDisc ? axle->BrakeDisc->ClosureColor : nullptr;
}

void BrakeColorSubView::ReturnableMaterial(Configs::ColorConfig& before) {
    if (before.MatCode.value_or("").empty()) before.MatCode = std::string(ColorHelper::DefaultRimMaterial);
}

void BrakeColorSubView::UpdateMatIndex() {
    if (!materials || !CarHelper::WheelsBehaviour) return;
    // Read, not created: showing the page leaves an axle without a record without one.
    const Record record = StoredRecord(Edited());
    const std::string code = record && record->MatCode ? *record->MatCode : std::string();
    const auto at = std::find(materialCodes.begin(), materialCodes.end(), code);
    materials->SetIndex(code.empty() || at == materialCodes.end() ? 0 : static_cast<int>(at - materialCodes.begin()));
}

// --- toggles

void BrakeColorSubView::PartToggled(bool caliper) {
    Toggle* other = caliper ? closureColorToggle.Get() : caliperColorToggle.Get();
    // Switching the other toggle off does not come back here, because its handler ignores the off
    // state.
    if (other) other->SetIsOn(false);
    UpdateMatIndex();
    ToolsView* tools = ToolsView::Instance();
    // The flag is set while a step is moving the toggles itself; recording then would add a new
    // step in the middle of an undo or redo.
    if (undoRedoStep || !tools) return;
    // The step may outlive the page, so it holds a reference that it can test before use.
    Ref<BrakeColorSubView> panel(this);
    tools->AddStep(std::make_unique<Step<bool>>(
        false, true,
        [panel, caliper](const bool& v) {
            if (!panel) return;
            panel->undoRedoStep = true;
            // True stands for the kind just chosen: for a switch to calipers, false turns calipers
            // off and closures on.
            if (panel->caliperColorToggle) panel->caliperColorToggle->SetIsOn(caliper ? v : !v);
            if (panel->closureColorToggle) panel->closureColorToggle->SetIsOn(caliper ? !v : v);
            panel->undoRedoStep = false;
        },
        true));
}

// --- colours and materials

void BrakeColorSubView::ColorChanged(Color color, Color subColor, bool valueChanged) {
    // A colour also brings along the material shown on the drum when the record has a different
    // one, so that what is painted matches the panel.
    if (!CarHelper::WheelsBehaviour) return;
    const Target target = Edited();
    // Has to be read before EditedRecord, which stores a record where there was none; afterwards
    // the answer would always be yes.
    const bool recorded = StoredRecord(target) != nullptr;
    const Record before = ColorHelper::Clone(EditedRecord(target));
    if (!before) return;
    const auto look = LookOf(before);
    const Record after = ColorHelper::Clone(before);
    const std::string drum = DrumCode();
    if (!drum.empty() && before->MatCode.value_or("") != drum) {
        // Painted as a preview only, so that colour and material together become one undo step.
        // The old record and look were taken above and do not include it.
        MaterialChanged(drum, false);
        after->MatCode = drum;
    }
    after->Color = static_cast<std::string>(HSBColor(color));
    after->SubColor = static_cast<std::string>(HSBColor(subColor));
    if (!valueChanged) {
        WheelHelper::ChangeColor(after);
        return;
    }
    // A colour that came with another material gives that material back when it is undone.
    const bool material = before->MatCode != after->MatCode;
    PushStep(target, before, after, material, look, recorded);
    Apply(target, after, material);
}

// Follows the same order as ColorChanged: whether a record existed, then the old record, then the
// look, and only then any painting. The colours are carried over from the old record.
void BrakeColorSubView::MaterialChanged(const std::string& materialCode, bool valueChanged) {
    if (!CarHelper::WheelsBehaviour) return;
    const Target target = Edited();
    const bool recorded = StoredRecord(target) != nullptr;
    const Record before = ColorHelper::Clone(EditedRecord(target));
    if (!before) return;
    const auto look = LookOf(before);
    const Record after = ColorHelper::Clone(before);
    after->MatCode = materialCode;
    if (!valueChanged) {
        // A preview paints the copy and ends here, without an undo step.
        WheelHelper::ChangeMaterial(after);
        return;
    }
    PushStep(target, before, after, true, look, recorded);
    Apply(target, after, true);
}
