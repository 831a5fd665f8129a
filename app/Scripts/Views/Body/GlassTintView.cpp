/*
 * Turns colour, film and material events into an edited clone of a glass record and hands it to
 * ColorHelper, either as a passing preview or as a committed change with an undo step. Two part
 * ids steer this: the picker's event moves partialId at once, while usingPartialId catches up when
 * a change is applied. A difference between them therefore marks the first change on a newly
 * picked part. The event handlers live from OnEnable to OnDisable, so a disabled screen does not
 * react.
 */
#include "Views/Body/GlassTintView.h"

#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Models/HSBColor.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Views/Body/CustomColorSubView.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Debug.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

using Glass = std::shared_ptr<Configs::ColorConfig>;

// With no tool bar instance the step is dropped; the change it describes stays applied but cannot
// be undone.
void AddStep(std::unique_ptr<IStep> step) {
    if (ToolsView* tools = ToolsView::Instance()) tools->AddStep(std::move(step));
}

// Applies the change and records it as a keyframe over the plan's glass records and the part's
// material before and after it, so that undo and redo bring back exactly the plan and the part.
template <class Change>
void GlassStep(const std::string& partialId, Change change) {
    // The snapshot has to be taken before change() runs; the second SaveGlass call below sees the
    // result of the change.
    ColorHelper::GlassRecords before = ColorHelper::SaveGlass(partialId);
    change();
    AddStep(std::make_unique<Step<ColorHelper::GlassRecords>>(std::move(before), ColorHelper::SaveGlass(partialId),
                                                              ColorHelper::RestoreGlass, true));
}

}  // namespace

void GlassTintView::SerializeFields(FieldVisitor& v) { v("returnBtn", returnBtn); }

void GlassTintView::Awake() { partial = GetTransform()->Find<RectTransform>("Partial", Lookup::Optional); }

void GlassTintView::Start() {
    partialId = DefaultPart();
    customColorView = GetInChildren<CustomColorSubView>(Inactive::Included);
    if (customColorView) customColorView->OriginalColor(CarHelper::GetPartialColor(partialId, false));
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    // The height is set in one place per screen: here, or in Layout(true) when
    // PlacesPickerInLayout() says so.
    if (!PlacesPickerInLayout()) PlacePickerHeight();
}

void GlassTintView::Show() { TabControl::ShowView(*this, GetInChildren<TabControl>(Inactive::Included)); }

void GlassTintView::Hide() { TabControl::HideView(*this, GetInChildren<TabControl>(Inactive::Included)); }

// Each call renews x and keeps y, so a left padding of 44 gives x 54. The height is touched on the
// initial call at most.
void GlassTintView::Layout(bool init) {
    if (!partial) return;
    partial->SetAnchoredPosition({static_cast<float>(UIManager::Padding().left) + 10, partial->AnchoredPosition().y});
    if (init && PlacesPickerInLayout()) PlacePickerHeight();
}

void GlassTintView::PlacePickerHeight() {
    if (partial)
        partial->SetAnchoredPosition(
            {partial->AnchoredPosition().x, static_cast<float>(UIManager::Padding().bottom) + 500});
}

// Colours from the panel arrive with brand and colour id -1, which ApplyColor takes as the sign of
// a free colour; film events carry their catalogue ids. Only the palette and material events can
// be previews, the other two are passed on as committed.
void GlassTintView::OnEnable() {
    subscriptions_.emplace_back(ColorHelper::OnPartialsChanged.Subscribe([this](const std::string& id) {
        partialId = id;
        if (customColorView) customColorView->OriginalColor(CarHelper::GetPartialColor(id, false));
    }));
    subscriptions_.emplace_back(
        ColorHelper::OnColorChanged.Subscribe([this](Color color, Color) { ApplyColor(color, true, -1, -1); }));
    subscriptions_.emplace_back(ColorHelper::OnPaletteValueChanged.Subscribe(
        [this](Color color, Color, bool valueChanged) { ApplyColor(color, valueChanged, -1, -1); }));
    subscriptions_.emplace_back(ColorHelper::OnFilmChanged.Subscribe(
        [this](int brandId, int colorId, Color color, Color) { ApplyColor(color, true, brandId, colorId); }));
    subscriptions_.emplace_back(ColorHelper::OnMaterialChanged.Subscribe(
        [this](const std::string& code, bool valueChanged) { OnMaterial(code, valueChanged); }));
}

void GlassTintView::OnDisable() { subscriptions_.clear(); }

// Callers must check for null and stop there, so an id the car lacks changes no glass.
std::shared_ptr<Configs::ColorConfig> GlassTintView::Record(const std::string& id) const {
    auto record = CarHelper::GetGlassColorConfig(id);
    if (!record) Debug::LogWarning("No part \"" + id + "\" on the car: its glass is left as it is");
    return record;
}

// Moves usingPartialId to the picked part and records that move as a step of its own; nothing
// happens if both ids agree. Picking "51_10" on a fresh screen records the step from "" to
// "51_10". Undoing it brings back "", so the next colour counts as a first change again.
void GlassTintView::PartStep() {
    if (partialId == usingPartialId) return;
    AddStep(std::make_unique<Step<std::string>>(
        usingPartialId, partialId,
        [view = Ref<GlassTintView>(this)](const std::string& id) {
            // The step belongs to the tool bar and may outlive this view, hence the Ref and its
            // check.
            if (view) view->usingPartialId = id;
        },
        false));
    usingPartialId = partialId;
}

// PartStep comes first because the record is then looked up by usingPartialId, which it has just
// set to the picked part.
void GlassTintView::ApplyMaterial(const std::string& code, bool valueChanged) {
    PartStep();
    const Glass source = Record(usingPartialId);
    if (!source) return;
    const Glass target = ColorHelper::Clone(source);
    target->MatCode = code;
    // A preview is shown without an undo step, otherwise every intermediate value would fill the
    // history.
    if (!valueChanged) {
        ColorHelper::ChangeGlassMaterialOnly(target);
        return;
    }
    GlassStep(usingPartialId, [&] { ColorHelper::ChangeGlassMaterial(target); });
}

void GlassTintView::ApplyColor(Color color, bool valueChanged, int brandId, int colorId) {
    const Glass source = Record(partialId);
    if (!source) return;
    // Only a panel colour takes the screen's alpha: with a PanelAlpha() of 0.4, a colour of alpha
    // 1 becomes 0.4. A film colour keeps the alpha it came with.
    if (colorId == -1)
        if (const auto alpha = PanelAlpha()) color.a = *alpha;
    const Glass target = ColorHelper::Clone(source);
    target->Color = static_cast<std::string>(HSBColor(color));
    target->BrandId = brandId;
    target->ColorId = colorId;
    // This branch ignores valueChanged: even a preview event is recorded as a full step here.
    // Afterwards both ids agree, so the next events of the same drag go to the preview branch
    // below.
    if (partialId != usingPartialId) {
        // The first change on a newly picked part commits material and colour at once.
        PartStep();
        if (TakesCurrentMaterial(colorId)) target->MatCode = ColorHelper::CurrentMaterial;
        GlassStep(usingPartialId, [&] { ColorHelper::ChangeGlass(target); });
        return;
    }
    if (!valueChanged) {
        ColorHelper::ChangeGlassColorOnly(target);
        return;
    }
    GlassStep(usingPartialId, [&] { ColorHelper::ChangeGlassColor(target); });
}
