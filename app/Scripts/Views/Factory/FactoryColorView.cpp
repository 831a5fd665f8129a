/*
 * Builds the toggles for the part groups and routes colour picks to the group that is chosen. A
 * toggle switched on runs ChangePart, which swaps the visible panel and fetches that group's
 * records into colorConfigs. The event handlers write to those records, have them repainted and,
 * while bodyPart is set, copy the pick to the plan's body colour. So colorConfigs and bodyPart
 * must both fit the chosen group before a pick arrives.
 */
#include "Views/Factory/FactoryColorView.h"

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "Helper/CarHelper.h"
#include "Models/HSBColor.h"
#include "Utility/UIUtility.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FactoryColorView)

namespace {
constexpr float kPartSpacing = 20;
}  // namespace

void FactoryColorView::SerializeFields(FieldVisitor& v) {
    v("partTemplate", partTemplate);
    v("categoryTemplate", categoryTemplate);
}

void FactoryColorView::Start() {
    // The empty list gives the reference below something lasting to bind to when there is no car
    // setting.
    static const std::vector<Models::PartGroup> none;
    const std::vector<Models::PartGroup>& groups = CarHelper::Setting() ? CarHelper::PartGroups() : none;
    if (groups.empty() || !partTemplate) {
        // One panel for the whole body, listing every category.
        selectedCategory = MakePanel("");
        colorConfigs = CarHelper::GetColorConfigs("body", false);
        bodyPart = true;
        return;
    }
    Toggle* first = nullptr;
    UIUtility::InstantiateListTemplate(groups, partTemplate.Get(), true, kPartSpacing, false,
                                       [this, &groups, &first](int index, SceneObject* cell) {
                                           const Models::PartGroup& group = groups[static_cast<size_t>(index)];
                                           cell->SetName(group.Code);
                                           if (auto* label = cell->GetInChildren<Text>()) label->text = group.Name;
                                           auto* toggle = cell->Get<Toggle>();
                                           if (!toggle) return;
                                           // Switching off is ignored, because ChangePart hides
                                           // the old panel itself. The code and the body flag are
                                           // captured by value, as the handler outlives this loop.
                                           toggle->onValueChanged.Subscribe(
                                               [this, code = group.Code, body = index == 0](bool on) {
                                                   if (!on) return;
                                                   ChangePart(code);
                                                   bodyPart = body;
                                               });
                                           if (index == 0) first = toggle;
                                       });
    // This goes through the handler above, which opens the first group's panel; Start does not
    // call ChangePart itself. All cells exist by then.
    if (first) first->SetIsOn(true);
}

void FactoryColorView::OnEnable() {
    colorChanged = ColorHelper::OnColorChanged.Subscribe([this](Color c, Color sub) { OnColorChange(c, sub); });
    materialChanged = ColorHelper::OnMaterialChanged.Subscribe(
        [this](std::string code, bool changed) { OnMaterialChange(code, changed); });
}

void FactoryColorView::OnDisable() {
    colorChanged.Reset();
    materialChanged.Reset();
}

SceneObject* FactoryColorView::MakePanel(const std::string& code) {
    if (!categoryTemplate) return nullptr;
    SceneObject* panel = Instantiate(categoryTemplate.Get(), categoryTemplate->GetTransform()->Parent());
    // The name tells the panel which categories to list, so it has to be set before the panel's
    // Start reads it.
    panel->SetName(code);
    panel->SetActive(true);
    categorys[code] = panel;
    return panel;
}

void FactoryColorView::ChangePart(const std::string& code) {
    // Hiding comes before showing, so that choosing the current group again leaves its panel
    // visible. A stored panel that has since been destroyed is made anew.
    if (selectedCategory) selectedCategory->SetActive(false);
    auto found = categorys.find(code);
    SceneObject* panel = found != categorys.end() && found->second ? found->second.Get() : MakePanel(code);
    if (panel) panel->SetActive(true);
    selectedCategory = panel;
    colorConfigs = CarHelper::GetColorConfigs(code, true);
}

void FactoryColorView::OnMaterialChange(const std::string& code, bool) {
    // The new code is in every record before ChangePaintMaterial gets the list.
    for (const auto& record : colorConfigs) record->MatCode = code;
    ColorHelper::ChangePaintMaterial(colorConfigs);
    const auto& config = CarHelper::Config();
    if (bodyPart && config && config->BodyColor) config->BodyColor->MatCode = code;
}

// The parts take both colours, so that a two-colour material shows on them as the plan records it.
void FactoryColorView::OnColorChange(Color color, Color subColor) {
    const std::string main = HSBColor(color), sub = HSBColor(subColor);
    for (const auto& record : colorConfigs) {
        record->Color = main;
        record->SubColor = sub;
        record->Original = true;
    }
    ColorHelper::ChangePaintColor(colorConfigs);
    const auto& config = CarHelper::Config();
    // Without a plan or a BodyColor in it, only the part records change.
    if (bodyPart && config && config->BodyColor) {
        config->BodyColor->Color = main;
        config->BodyColor->SubColor = sub;
    }
}
