/*
 * Start builds the list in one pass: it gathers part names from the scene, then clones a toggle
 * cell for each name, and the cell callback reads partials by index, so that list must be complete
 * before the cloning begins.
 */
#include "Views/Body/DIYColorSubView.h"

#include "Helper/CarHelper.h"
#include "Utility/UIUtility.h"
#include "engine/Localization.h"
#include "engine/Transform.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DIYColorSubView)

void DIYColorSubView::Start() {
    partials.clear();
    for (SceneObject* part : CarHelper::GetTaggedPartials("body")) partials.push_back(part->Name());
    // The prefix drops a whole family, so "13_2" is skipped, while the other two ids are compared
    // whole: "50_1" stays in.
    for (SceneObject* part : CarHelper::GetTaggedPartials("nonbody"))
        if (const std::string& id = part->Name(); !id.starts_with("13_") && id != "50_10" && id != "51_10")
            partials.push_back(id);
    Transform* cellTemplate = GetTransform()->Find("Template");
    if (!cellTemplate) return;
    UIUtility::InstantiateListTemplate(partials, cellTemplate->GetSceneObject(), true, 10, false,
                                       [this](int i, SceneObject* cell) {
                                           cell->SetName(partials[i]);
                                           // A part named "50_1" takes its label from the key
                                           // "Partials/50_1".
                                           if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
                                               label->text = Localization::Get("Partials/" + partials[i]);
                                           supportPartials.emplace_back(cell->Get<Toggle>());
                                       });
}
