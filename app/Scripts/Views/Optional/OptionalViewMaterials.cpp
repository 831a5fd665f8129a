// The optional-parts screen's third level: the chosen kit's materials for the part and the switch
// that paints the part's pieces in the body colour.
#include <algorithm>

#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/KitHelper.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Optional/OptionalView.h"
#include "engine/Json.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

constexpr float kMaterialSpacing = -12.5f;

// A code outside the standard list serves as its own name, so labels are never left blank for it.
std::string StandardName(const std::string& code) {
    for (const StandardKitMaterial& material : KitHelper::StandardKitMaterials)
        if (material.Code == code) return material.Name;
    return code;
}

// One matching piece is enough. The material may also name pieces of other parts, so ChosenPairs
// filters the pairs again before anything is painted.
bool TouchesPart(const KitMaterial& material, const std::string& part) {
    return std::any_of(material.Parts.begin(), material.Parts.end(),
                       [&](const KeyValuePair& pair) { return KitHelper::IsPartOf(pair.Key, part); });
}

// The plan's record of the part, appended with the code when it has none.
std::shared_ptr<Configs::OptionalConfig> RecordFor(const std::string& part, const std::string& code) {
    // A reference, so that a list created here is stored in the plan itself. The plan must exist;
    // OnMaterialSelected checks that first.
    auto& list = CarHelper::Config()->Optionals;
    if (!list) list = std::make_shared<std::vector<std::shared_ptr<Configs::OptionalConfig>>>();
    // A record found here is returned untouched, with the code it already has; the code argument
    // counts only for a new one.
    for (const auto& record : *list)
        if (record && record->PartialId == part) return record;
    return list->emplace_back(std::make_shared<Configs::OptionalConfig>(Configs::OptionalConfig{0, part, code, ""}));
}

// The material the plan names for the part: its own record's, else the body kit's when it is this kit.
std::string CurrentMaterial(const std::string& part, const std::string& code) {
    const auto& plan = CarHelper::Config();
    if (!plan) return "";
    // The part's own record decides even when it names no material: the result is then empty and
    // the body kit isn't asked.
    if (plan->Optionals)
        for (const auto& record : *plan->Optionals)
            if (record && record->PartialId == part) return record->MatCode.value_or("");
    if (plan->Kit && plan->Kit->Code == code && plan->Kit->Partials)
        for (const auto& record : *plan->Kit->Partials)
            if (record && record->PartialId == part) return record->MatCode.value_or("");
    return "";
}

}  // namespace

void OptionalView::ClearMaterials() {
    if (keepColor) {
        // The handlers go first, so that resetting the switch can't repaint pieces or push a step.
        keepColor->onValueChanged.Clear();
        UIUtility::Set(keepColor.Get(), true);
        keepColor->GetSceneObject()->SetActive(false);
    }
    if (materialType) materialType->GetSceneObject()->SetActive(false);
    // Child 0 stays, as it is the template InitProduct copies: of four children, 3, 2 and 1 are
    // destroyed. Going backwards keeps the remaining indexes right.
    if (materialsRect)
        for (int i = materialsRect->ChildCount() - 1; i >= 1; --i)
            Object::DestroyNow(materialsRect->GetChild(i)->GetSceneObject());
    kitMaterials.clear();
    materialToggles.clear();
    materialIndex = -1;
}

// Relies on SelectBrand for a position in range and for the ClearMaterials call just before. A
// missing panel, list or template cell ends it without a change.
void OptionalView::InitProduct(int position) {
    const Optional* option = KitHelper::OptionalSet;
    if (!option || !optionalsInstance || !materialsRect || materialsRect->ChildCount() == 0) return;
    const std::string& code = option->Brands[static_cast<size_t>(position)];
    // Only looks into the cache and starts no download. An entry with a null bundle counts as not
    // loaded.
    const auto cached = KitHelper::Bundles.find(code);
    const KitProfile* profile =
        cached != KitHelper::Bundles.end() && cached->second ? cached->second->Profile() : nullptr;
    if (profile)
        for (const KitMaterial& material : profile->Materials)
            if (TouchesPart(material, option->Id)) kitMaterials.push_back(material);
    // Without a material for this part the switch and the text stay hidden, as ClearMaterials left
    // them.
    if (kitMaterials.empty()) return;

    Transform* content = optionalsInstance->GetTransform()->Find("Viewport/Content");
    keepColor = content->Find<Toggle>(code + "/KeepColor", Lookup::Optional);
    materialType = content->Find<Text>(code + "/Text", Lookup::Optional);
    if (keepColor) {
        keepColor->GetSceneObject()->SetActive(true);
        keepColor->onValueChanged.Subscribe([view = Ref(this)](bool isOn) {
            if (!view) return;
            // Painting in the body colour records the pieces' paint: each end restores the part colours.
            const std::string before = PlanColours();
            view->KeepColor(isOn);
            // A replayed step still paints through the call above but must not push a step of its
            // own. The step below holds !isOn as the old value, since the handler runs on a
            // change.
            if (view->ignoreStep) return;
            if (ToolsView* tools = ToolsView::Instance())
                tools->AddStep(std::make_unique<Step<bool, std::string>>(
                    !isOn, before, isOn, PlanColours(),
                    [view](const bool& keep, const std::string& colours) {
                        if (view) view->StepKeepColor(keep);
                        PutPlanColours(colours);
                    },
                    true));
        });
    }
    if (materialType) materialType->GetSceneObject()->SetActive(true);

    // Read once before the cells are built, to mark the material the plan already names.
    const std::string current = CurrentMaterial(option->Id, code);
    SceneObject* cellTemplate = materialsRect->GetChild(0)->GetSceneObject();
    UIUtility::InstantiateListTemplate(kitMaterials, cellTemplate, true, kMaterialSpacing, false,
                                       [&](int i, SceneObject* cell) {
                                           const KitMaterial& material = kitMaterials[static_cast<size_t>(i)];
                                           cell->SetName(material.Code);
                                           if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
                                               label->text = StandardName(material.Code);
                                           auto* toggle = cell->Get<Toggle>();
                                           if (material.Code == current) {
                                               materialIndex = i;
                                               if (materialType) materialType->text = StandardName(material.Code);
                                               // Shows the mark without notifying, because this
                                               // material is already in the plan: nothing is to be
                                               // painted or recorded again.
                                               if (toggle) toggle->SetIsOnWithoutNotify(true);
                                           }
                                           // Stored even when null, so that index i means the same
                                           // material in materialToggles and kitMaterials.
                                           materialToggles.emplace_back(toggle);
                                           if (!toggle) return;
                                           toggle->onValueChanged.Subscribe([view = Ref(this), i](bool isOn) {
                                               // The toggle being switched off reports as well;
                                               // only the one switched on is a choice.
                                               if (!view || !isOn) return;
                                               // Pushed before OnMaterialSelected, which overwrites
                                               // materialIndex. Changing from material 0 to 2
                                               // stores 0 and 2; pushed afterwards it would store 2
                                               // twice.
                                               if (!view->ignoreStep)
                                                   if (ToolsView* tools = ToolsView::Instance())
                                                       tools->AddStep(std::make_unique<Step<int>>(
                                                           view->materialIndex, i,
                                                           [view](const int& index) {
                                                               if (view) view->StepMaterialSelected(index);
                                                           },
                                                           true));
                                               view->OnMaterialSelected(i);
                                           });
                                       });
}

std::vector<KeyValuePair> OptionalView::ChosenPairs() const {
    std::vector<KeyValuePair> pairs;
    const Optional* option = KitHelper::OptionalSet;
    // Without a current part or a chosen material the result is empty, so callers paint nothing
    // and need no check of their own.
    if (!option || materialIndex < 0 || materialIndex >= static_cast<int>(kitMaterials.size())) return pairs;
    for (const KeyValuePair& pair : kitMaterials[static_cast<size_t>(materialIndex)].Parts)
        if (KitHelper::IsPartOf(pair.Key, option->Id)) pairs.push_back(pair);
    return pairs;
}

void OptionalView::PutKitMaterial(const std::vector<KeyValuePair>& pairs) const {
    // The pair's key is the piece's id and its value the material code, looked up with a leading
    // underscore: "M1" becomes "_M1". Pieces the car doesn't have are skipped.
    for (const KeyValuePair& pair : pairs)
        if (SceneObject* piece = CarHelper::GetPartialById(pair.Key))
            ColorHelper::ChangeMaterial(piece, ColorHelper::GetMaterialByCode("_" + pair.Value, MaterialType::Paints),
                                        false);
}

void OptionalView::OnMaterialSelected(int index) {
    const Optional* option = KitHelper::OptionalSet;
    if (!option || !CarHelper::Config() || index < 0 || index >= static_cast<int>(kitMaterials.size())) return;
    // Set before ChosenPairs, which reads it to know whose pieces to paint.
    materialIndex = index;
    const auto record = RecordFor(option->Id, option->Brands[static_cast<size_t>(std::max(brandIndex, 0))]);
    record->MatCode = kitMaterials[static_cast<size_t>(index)].Code;
    if (materialType) materialType->text = StandardName(*record->MatCode);
    PutKitMaterial(ChosenPairs());
    // The pieces now wear the kit material, so a switch still saying "body colour" would be
    // untrue.
    if (keepColor && keepColor->IsOn()) UIUtility::Set(keepColor.Get(), false);
}

// With no material chosen there are no pairs, and neither direction paints anything.
void OptionalView::KeepColor(bool keep) {
    const std::vector<KeyValuePair> pairs = ChosenPairs();
    if (!keep) {
        PutKitMaterial(pairs);
        return;
    }
    for (const KeyValuePair& pair : pairs)
        if (SceneObject* piece = CarHelper::GetPartialById(pair.Key)) KitHelper::RestoreColorConfig(piece);
}

void OptionalView::StepMaterialSelected(int index) {
    if (index < 0 || index >= static_cast<int>(materialToggles.size()) || !materialToggles[static_cast<size_t>(index)])
        return;
    // The flag works because the handler runs inside SetIsOn; it is cleared right after, so the
    // user's next tap pushes a step again.
    ignoreStep = true;
    Toggle* toggle = materialToggles[static_cast<size_t>(index)].Get();
    // SetIsOn notifies only on a change. Switching off silently first makes sure the handler runs,
    // also when this toggle is already on.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    ignoreStep = false;
}

void OptionalView::StepKeepColor(bool keep) {
    if (!keepColor) return;
    ignoreStep = true;
    // Put to the opposite value first, so that SetIsOn is a real change and its handler repaints
    // the pieces even if the switch already stood at this end.
    UIUtility::Set(keepColor.Get(), !keep);
    keepColor->SetIsOn(keep);
    ignoreStep = false;
}

void OptionalView::PutPlanColours(const std::string& colours) {
    if (const auto& plan = CarHelper::Config())
        if (auto records = json::FromJson<decltype(plan->PartialsColor)>(colours))
            plan->PartialsColor = std::move(*records);
}
