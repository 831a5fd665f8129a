// The protect-edge page of the rim screen: a row of rim protect edges (the ring on the rim's outer
// lip) of every brand, the product card with the edge's colours, and the screen's axle toggles. A
// product is downloaded with its progress on the tile and fitted on the edited axle; a swatch colours
// the fitted edges. Product, colour and axle choices are undo steps; the axle's wheel record holds
// the choice.
#pragma once

#include <memory>
#include <vector>

#include "Helper/BundleHelper.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Product/ProductDetailView.h"
#include "Web/Models/ProductBrand.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/UI/Toggle.h"

class ListItems;

class RimProtectEdgeSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(RimProtectEdgeSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    using Model = std::shared_ptr<const engine::Template>;

    // An axle's protect edge: product id and colour id, 0 for none.
    struct Choice {
        int productId = 0;
        int colorId = 0;
        bool operator==(const Choice&) const = default;
    };

    // --- set in the view template
    engine::Ref<engine::SceneObject> template_;
    engine::Ref<ListItems> protectEdgeItems;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<engine::Toggle> frontWheelToggle;
    engine::Ref<engine::Toggle> rearWheelToggle;
    engine::Ref<engine::RectTransform> colorRect;

    // --- run-time state
    float selectRectOffset = 0;
    engine::Ref<ProductDetailView> detailView;
    std::shared_ptr<BundleHelper> bundleHelper;
    std::vector<Models::ProductContent> choiceProducts;
    std::vector<Models::ProductBrand> contents;
    bool frontWheelSelected = true;
    int loadAnimeViewSize = 200;

    // The tiles of the products of contents, one a product after the template's tile for none.
    void InitTiles();
    void OnProductSelected(engine::SceneObject* tile);
    // Fits the model (none: takes the edges off) on the edited axle and records the product there.
    void ChangeProduct(const Model& model, const Models::ProductContent* product);
    void SelectProduct(const Models::ProductContent& product, const Models::ProductColor* color);
    // The swatches of the product; the given colour's (or the first) is marked without being applied.
    void InitColors(const std::vector<Models::ProductColor>& colors, const Models::ProductColor* color);
    void ChangeColor(const Models::ProductColor& color);
    void SetOtherTip(int count);
    // Marker and card for the edited axle's record.
    void InitProductDetailView();
    void TabChanged(engine::Transform* previous, engine::Transform* selected);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadProduct(Models::ProductContent product, engine::Ref<engine::SceneObject> tile);
    bool Front() const { return frontWheelToggle && frontWheelToggle->IsOn(); }
    Choice Current() const;
    // Records a change of the edited axle from before to what it holds now.
    void PushStep(const Choice& before) const;
    // Undo and redo: puts a choice back on the axle it was made on.
    void Replay(bool front, const Choice& choice);
    void Fit(const Model& model, const Models::ProductContent* product, bool front, bool rear);
    void Paint(const Models::ProductColor& color, bool front, bool rear);
    const Models::ProductContent* FindProduct(int id) const;
    void MoveMarker(int slot);
    void CloseCard();
};
