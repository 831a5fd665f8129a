// The exterior optional-parts screen: a bottom bar listing the car's optional parts; a part opens the
// row of its options ("Original", "None" or a kit code), and an option downloads its kit bundle over
// the tapped tile, fits the piece, writes the plan's record and shows the kit's product card. Every
// choice is an undo step; an option's step goes in only once its piece is fitted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Helper/KitBundleHelper.h"
#include "Models/KitProfile.h"
#include "Web/Models/CarKit.h"
#include "UIExtensions/ViewBehaviour.h"
#include "UIExtensions/ListTransitions.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

class ListItems;

class OptionalView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(OptionalView)

    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void Return() override;
    void Layout(bool init) override;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kBarHeight = 165;  // half the bottom bar's height
    static constexpr int kOverlaySize = 200;

    // Step actions: they change the screen (and, for options, the car) and push no step.
    void UpdateOptionals(const std::string& ignored = {});
    void SelectPartial(const std::string& partialId);
    // Applies option `position` of the opened part from the kit bundle cache, without an overlay.
    void ChangeOptionalStep(int position);

    void OnPartialSelected(engine::SceneObject* cell);
    void OnBrandSelected(engine::SceneObject* cell);
    // Shows the option at that position as chosen: the marker and the product card.
    void SelectBrand(int position);
    // Back from the options to the part list.
    void ReturnToPartials();

    // --- the chosen kit's materials (OptionalViewMaterials.cpp)
    // Lists the materials of option `position`'s cached kit bundle that touch the part, with the
    // keep-body-colour switch; nothing while that bundle is not loaded.
    void InitProduct(int position);
    // Records kit material i in the plan and puts it on the part's pieces.
    void OnMaterialSelected(int index);
    // Step actions: the toggle switched by the screen, its handler applying without a step.
    void StepMaterialSelected(int index);
    void StepKeepColor(bool keep);
    // Repaints the part's pieces in the body colour (keep) or in the chosen kit material.
    void KeepColor(bool keep);

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::SceneObject> cellTemplate;  // "template": the part cell
    engine::Ref<ListItems> partialItems;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<ViewBehaviour> detailView;
    engine::Ref<engine::SceneObject> partials;
    engine::Ref<engine::SceneObject> optionals;
    engine::Ref<engine::Button> partialsReturnBtn;
    engine::Ref<engine::SceneObject> optionalsInstance;
    std::vector<engine::Ref<engine::SceneObject>> optionalObjs;
    int brandIndex = -1;
    engine::Ref<engine::RectTransform> bottomRect;
    engine::Ref<engine::RectTransform> bottomBG;
    engine::Ref<engine::RectTransform> materialsRect;
    engine::Ref<engine::Toggle> keepColor;
    engine::Ref<engine::Text> materialType;
    std::vector<KitMaterial> kitMaterials;
    std::vector<engine::Ref<engine::Toggle>> materialToggles;
    bool ignoreStep = false;
    int materialIndex = -1;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SlideBarIn();
    // The kit root sits beside the car body while the screen is open, under it otherwise.
    static void PutKitRootBack();
    // Puts option `position` of the part on car and plan, its kit bundle from the cache (none for a
    // factory code); the part becomes KitHelper::OptionalSet.
    static void ApplyFromCache(const std::string& partialId, int position);
    // The keyframe step of an option choice on a part, pushed once the choice is applied.
    void PushOptionStep(const std::string& partialId, int from, const std::string& coloursBefore, int to);
    // The plan's part colour records as text.
    static std::string PlanColours();
    engine::Routine ChangeOptional(int position, engine::Ref<engine::SceneObject> cell);
    int PreselectedPosition(const std::string& partialId) const;
    void FillOptionCells();
    // The kit's product card, which takes the material list in while it shows.
    void ShowCard(const Models::CarKit& kit);
    void RemoveCard();
    // Takes the previous option's material list and keep-colour switch away.
    void ClearMaterials();
    // The pairs of the chosen kit material on pieces of the opened part; none without a choice.
    std::vector<KeyValuePair> ChosenPairs() const;
    void PutKitMaterial(const std::vector<KeyValuePair>& pairs) const;
    // Puts back the part colours a keep-colour step had at that end.
    static void PutPlanColours(const std::string& colours);

    ListTransitions transitions_;  // the list fades and slides and the part cell's punch
    std::string openedPartial_;    // the part whose options the panel shows
};
