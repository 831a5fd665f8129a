// The body-kit screen: a row of the car's body kits (the first tile stands for the factory body), the
// product card of the fitted kit and, for it, a list of the kit's parts with each part's kit materials
// and a keep-body-colour toggle. Every change of the car is one undo step over the whole kit fitting;
// a kit whose bundle fails or holds nothing changes nothing and records nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/KitProfile.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ListTransitions.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Utility/IStep.h"
#include "Views/Kit/KitFitting.h"
#include "Views/Product/ProductDetailView.h"
#include "Web/Models/CarKit.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"

class CarKitsView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(CarKitsView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBarHeight = 168;

    void Show() override;
    void Hide() override;
    void Return() override;
    void Layout(bool init) override;

    // The card of kit kitIndex, or none for -1.
    void OnSelectKit(int kitIndex);
    void KitItems_OnSelectItem(engine::SceneObject* tile);
    // Downloads kit kitIndex's bundle under the tile's overlay, then fits it.
    void SelectKit(int kitIndex, engine::Ref<engine::Transform> tile);
    // Undo and redo of every car change: the fitting put back, the lists showing it.
    void SelectKitStep(const KitFitting& fitting);
    void EnterPartials();
    void ReturnToKits();
    void OnPartialSelected(engine::SceneObject* tile);
    // Undo and redo of a part choice; empty: none chosen.
    void StepPartialSelected(const std::string& partialId);
    void OnMaterialSelected(int index);
    void KeepColor(bool keep);

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::SceneObject> kitTemplate;  // "template", the no-kit tile
    engine::Ref<engine::SceneObject> kitsViewport;
    engine::Ref<ListItems> kitItems;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<engine::Button> detailBtn;
    engine::Ref<engine::SceneObject> partialsTemplate;
    engine::Ref<engine::Button> partialsReturnBtn;
    engine::Ref<engine::RectTransform> materialsRect;
    engine::Ref<engine::RectTransform> bottomRect;
    engine::Ref<engine::RectTransform> bottomBG;

    std::vector<Models::CarKit> allKits;
    engine::Ref<ProductDetailView> detailView;
    engine::Ref<engine::SceneObject> partialsInstance;
    engine::Ref<engine::RectTransform> partialSelectRect;
    std::string partialId;
    std::vector<KitMaterial> kitMaterials;
    int kitMaterialsIndex = -1;
    engine::Ref<engine::Toggle> keepColor;
    std::vector<engine::Ref<engine::Toggle>> materialToggles;
    // The looks chosen for the fitted kit's parts.
    KitFitting::Looks partLooks;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Fit(int kitIndex, engine::Ref<engine::Transform> tile, int request);
    // Applies the change and records it as one step from the fitting before it to the one after.
    template <class Change>
    void FittingStep(Change change);
    void PushStep(std::unique_ptr<IStep> step);
    // The part list's button (toParts) or its return button: one step between the two lists.
    void ListLevelStep(bool toParts);
    void MoveFrame(int kitIndex);
    void BuildKitTiles();
    void BuildPartTiles();
    void ClearMaterials();
    void ShowMaterials();
    void RefreshPartTile(const std::string& id);
    engine::SceneObject* PartTile(const std::string& id) const;
    std::string MaterialName(const std::string& code) const;
    std::string MaterialOf(const std::string& id) const;
    bool BodyColoured(const std::string& id) const;
    bool TransitionsSettled();
    engine::Tween& Transition(engine::Tween tween);

    int fitRequest_ = 0;
    ListTransitions transitions_;
};
