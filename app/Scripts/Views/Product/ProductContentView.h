// The base of the product-picking panels of the running-gear screens. A panel first lists styles;
// a style opens a row of product tiles (the template tile standing for the car's own part); a tile
// loads its product's bundle under a progress overlay, hands the model to the subclass to fit, shows
// the product card with the colour swatches and records the choice as undo steps. The base never
// changes the car: fitting and colouring are the subclass's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Helper/AssetType.h"
#include "Helper/BundleHelper.h"
#include "UIExtensions/ListTransitions.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Product/ProductDetailView.h"
#include "Views/Product/RimBrandSubView.h"
#include "Web/Models/ProductBrand.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"

class ProductContentView : public ViewBehaviour {
public:
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.25f;

    // Builds the product row of a style: "Choice" (featured), "Brand" (brandId's products) or a rim
    // style's code.
    virtual void InitProducts(const std::string& type, int brandId);
    virtual bool IsAvailable(const Models::ProductContent& product);
    // Shows the card for the product and its swatches; init marks the swatch without applying it.
    virtual void SelectProduct(const Models::ProductContent& product, int colorId, bool init);
    virtual void ChangeColor(const Models::ProductColor& color);
    // Fits the model of the product; null and null put the car's own part back.
    virtual void ChangeProduct(const std::shared_ptr<const engine::Template>& model,
                               const Models::ProductContent* product);
    // The tool bar and the card make way for the brand panel (false) and come back (true).
    virtual void HideOrShowBrand(bool show);

    // The card for a choice already made (a product id, 0 for none, and its colour).
    void InitProductDetailView(int productId, int colorId);
    // Undo and redo of a colour and of a product: they refit and rebuild the card, recording nothing.
    void ChangeColorStep(int productId, int colorId);
    void ChangeProductStep(int productId, int colorId);
    // A tile of the current row tapped.
    void OnProductSelected(engine::SceneObject* tile);
    // Back from the product row to the style list.
    void ReturnToStyles();
    // Slides the brand panel away and deactivates it.
    void CloseBrandView();

    AssetType assetType = AssetType::Rim;
    std::shared_ptr<BundleHelper> bundleHelper;
    int loadAnimeViewSize = 200;
    engine::Ref<engine::SceneObject> styles;    // "Style"
    engine::Ref<engine::SceneObject> products;  // "Items", the row template
    int productId = 0;
    int colorId = 0;
    engine::Ref<engine::Button> stylesReturnBtn;  // "Return"
    engine::Ref<RimBrandSubView> brandSubView;
    engine::Ref<engine::RectTransform> colorRect;
    engine::Ref<engine::RectTransform> selectRect;
    float selectRectOffset = 0;
    std::vector<Models::ProductContent> choiceProducts;
    engine::Ref<engine::SceneObject> productsInstance;
    bool brandHiding = false;
    engine::Ref<ProductDetailView> detailView;
    std::vector<Models::ProductBrand> contents;

protected:
    // Records a product or colour choice as an undo step; a panel may wrap the replay.
    virtual void PushStep(int fromProduct, int fromColor, int toProduct, int toColor, bool colorStep);
    void Awake() override;
    void Start() override;
    // A press outside the brand panel and this panel closes the brand panel.
    void Update() override;
    void OnDestroy() override;

private:
    void OnSelectStyle(engine::SceneObject* tile);
    void OpenBrandView();
    void OnBrandSelected(const std::string& name);
    // A product's bundle: the overlay on the tile, then the fit and the card. Ends when its bundle
    // fails or is replaced by a later choice, so that an older product is never fitted over a newer one.
    engine::Routine LoadProduct(Models::ProductContent product, engine::Ref<engine::SceneObject> tile);
    void ProductChosen(const Models::ProductContent& product);
    void InitColors(const std::vector<Models::ProductColor>& colors, int colorId, bool init);
    void SetOtherTip(int colorId);
    void MoveMarker(int index);
    void RemoveCard();
    // The first product of any brand with that id; null when none.
    const Models::ProductContent* FindProduct(int id) const;
    std::shared_ptr<BundleHelper> NewBundle(const Models::ProductContent& product, bool async) const;
    void ReleaseBundle();

    // A tap that starts a list transition while one runs finishes the running ones and is dropped.
    bool TransitionsSettled();
    engine::Tween& Transition(engine::Tween tween);

    int lastSwatchColor_ = 0;
    ListTransitions transitions_;
};
