/*
 * Turns colour, film and material events into changed copies of the picked part's colour records
 * and has ColorHelper paint them. Two ids steer this: ColorHelper::PartialId is the part picked,
 * usingPartialId the part last painted, and when they differ a selection step is recorded before
 * the paint. Once a part is in use, changes with valueChanged false only repaint, while committed
 * ones run inside PaintStep, which takes the paint before and after for undo.
 */
#include "Views/Body/DIYColorView.h"

#include <cstdio>
#include <memory>

#include "Helper/CarHelper.h"
#include "Models/HSBColor.h"
#include "UIExtensions/UIManager.h"
#include "Utility/BehaviourRecord.h"
#include "Utility/Step.h"
#include "Views/Body/CustomColorSubView.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DIYColorView)

namespace {

using Records = ColorHelper::Records;

// Records keep colours as HSBColor text; the channel text below goes only into the behaviour
// record.
std::string ColorText(Color color) { return static_cast<std::string>(HSBColor(color)); }

// An engine colour in its own text form, four channels.
std::string ChannelsText(Color c) {
    // White comes out as "RGBA(1.000, 1.000, 1.000, 1.000)", 32 characters; snprintf would cut a
    // longer text to fit the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

void AddStep(std::unique_ptr<IStep> step) {
    if (ToolsView* tools = ToolsView::Instance()) tools->AddStep(std::move(step));
}

// Copies of the records with fn applied to each.
template <class Fn>
Records Copies(const Records& source, Fn fn) {
    // fn works on the clone, so the source records keep their values.
    Records target;
    for (const auto& record : source) {
        auto copy = ColorHelper::Clone(record);
        fn(*copy);
        target.push_back(std::move(copy));
    }
    return target;
}

// Applies the change and records it as a keyframe over the plan's paints before and after it, so
// that undo and redo bring back exactly the plan and the paint of the target's parts.
template <class Change>
void PaintStep(const std::string& target, Change change) {
    // The first snapshot must precede change() and the second must follow it. The target is
    // captured by value because the step outlives this call and usingPartialId moves on.
    ColorHelper::PaintRecords before = ColorHelper::SavePaint();
    change();
    AddStep(std::make_unique<Step<ColorHelper::PaintRecords>>(
        std::move(before), ColorHelper::SavePaint(),
        [target](const ColorHelper::PaintRecords& paint) { ColorHelper::RestorePaint(paint, target); }, true));
}

}  // namespace

void DIYColorView::SerializeFields(FieldVisitor& v) { v("returnBtn", returnBtn); }

void DIYColorView::Awake() {
    // Painting starts on the whole body until a part is picked. usingPartialId is still empty
    // then, so the first change counts as one on a new part.
    ColorHelper::PartialId = "body";
    partial = GetTransform()->Find<RectTransform>("Partial", Lookup::Optional);
}

void DIYColorView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    if (auto* customColorView = GetInChildren<CustomColorSubView>(Inactive::Included))
        customColorView->OriginalColor(CarHelper::GetBodyColor());
    // Start sets only the height and Layout only x, each keeping the other axis. A bottom padding
    // of 34 gives y = 534.
    if (partial)
        partial->SetAnchoredPosition(
            {partial->AnchoredPosition().x, static_cast<float>(UIManager::Padding().bottom) + 500});
}

void DIYColorView::Show() { TabControl::ShowView(*this, GetInChildren<TabControl>(Inactive::Included)); }

void DIYColorView::Hide() { TabControl::HideView(*this, GetInChildren<TabControl>(Inactive::Included)); }

void DIYColorView::Layout(bool) {
    if (partial)
        partial->SetAnchoredPosition(
            {static_cast<float>(UIManager::Padding().left) + 10, partial->AnchoredPosition().y});
}

void DIYColorView::OnEnable() {
    subscriptions_.emplace_back(
        ColorHelper::OnPartialsChanged.Subscribe([](const std::string& id) { ColorHelper::PartialId = id; }));
    subscriptions_.emplace_back(ColorHelper::OnColorChanged.Subscribe(
        [this](Color color, Color sub) { ApplyColor(color, sub, true, -1, -1); }));
    // Colour and palette picks pass -1 for both ids, which replaces the brand and colour numbers
    // an earlier film left in the records.
    subscriptions_.emplace_back(ColorHelper::OnPaletteValueChanged.Subscribe(
        [this](Color color, Color sub, bool valueChanged) { ApplyColor(color, sub, valueChanged, -1, -1); }));
    subscriptions_.emplace_back(ColorHelper::OnFilmChanged.Subscribe(
        [this](int brandId, int colorId, Color color, Color sub) { ApplyColor(color, sub, true, brandId, colorId); }));
    subscriptions_.emplace_back(ColorHelper::OnMaterialChanged.Subscribe(
        [this](const std::string& code, bool valueChanged) { ApplyMaterial(code, valueChanged); }));
}

// Without this, the next OnEnable would add a second set of handlers and each pick would be
// applied twice.
void DIYColorView::OnDisable() { subscriptions_.clear(); }

void DIYColorView::OnDestroy() { ColorHelper::PartialId.clear(); }

// Undo and redo move only usingPartialId. PartialId keeps the user's pick, so a change made after
// an undo finds the two apart and records the selection again.
void DIYColorView::PartStep() {
    if (ColorHelper::PartialId == usingPartialId) return;
    AddStep(std::make_unique<Step<std::string>>(
        usingPartialId, ColorHelper::PartialId,
        [view = Ref<DIYColorView>(this)](const std::string& id) {
            if (view) view->usingPartialId = id;
        },
        false));
    usingPartialId = ColorHelper::PartialId;
}

void DIYColorView::ApplyMaterial(const std::string& code, bool valueChanged) {
    // Comes first because it makes usingPartialId equal to the picked part, whose records are read
    // next.
    PartStep();
    const Records source = CarHelper::GetColorConfigs(usingPartialId, false);
    const Records target = Copies(source, [&](Configs::ColorConfig& r) { r.MatCode = code; });
    if (!valueChanged) {
        ColorHelper::ChangePaintMaterialOnly(target);
        return;
    }
    PaintStep(usingPartialId, [&] { ColorHelper::ChangePaintMaterial(target); });
}

void DIYColorView::ApplyColor(Color color, Color subColor, bool valueChanged, int brandId, int colorId) {
    // Read through PartialId, as usingPartialId may still name the previous part here.
    const Records source = CarHelper::GetColorConfigs(ColorHelper::PartialId, false);
    const auto colours = [&](Configs::ColorConfig& r) {
        r.Color = ColorText(color);
        r.SubColor = ColorText(subColor);
        r.Original = false;
        r.BrandId = brandId;
        r.ColorId = colorId;
    };
    // valueChanged is not consulted in this branch, so even the first move of a palette drag is
    // committed on a new part. Later moves find the ids equal and take the path below.
    if (ColorHelper::PartialId != usingPartialId) {
        // The first change on a newly picked part commits material and colours at once.
        PartStep();
        const Records target = Copies(source, [&](Configs::ColorConfig& r) {
            colours(r);
            r.MatCode = ColorHelper::CurrentMaterial;
        });
        PaintStep(usingPartialId, [&] { ColorHelper::ChangePaint(target); });
        return;
    }
    const Records target = Copies(source, colours);
    // Previews leave neither an undo step nor a behaviour record.
    if (!valueChanged) {
        ColorHelper::ChangePaintColorOnly(target);
        return;
    }
    ToolsView::AddRecord(BehaviourRecord(
        BehaviourAction::车身改色, "部位 " + usingPartialId + "、主色 " + ChannelsText(color) + "、辅色 " +
                                       ChannelsText(subColor) + "、品牌 " + std::to_string(brandId) + "、色彩编号 " +
                                       std::to_string(colorId)));
    PaintStep(usingPartialId, [&] { ColorHelper::ChangePaintColor(target); });
}
