// The product card at the screen's left edge: brand logo, price, name and a strip of detail pages
// (texts, pictures, video stills) with page dots. Product screens add it to their view, hand it a
// ProductDetail and refresh it in place; it collapses to a re-open button and back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Common/GuidingTipsView.h"
#include "Views/Product/ProductDetail.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

class ProductDetailView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ProductDetailView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr float kHiddenX = -800;
    static constexpr float kEdgeGap = 50;

    void PassValue(const ViewModel& model) override;
    void Layout(bool init) override;

    // The currency symbol and the value, or the customisable text for 0.
    void Price(float value);
    // Collapses (false) or re-opens the card for its owner; hideIcon keeps the re-open button away.
    void HideOrShow(bool show, bool hideIcon);
    const std::optional<ProductDetail>& Product() const { return product; }
    bool Collapsed() const { return productDetailHide; }

    engine::Ref<engine::RectTransform> productDetailRect;
    engine::Ref<engine::Button> hideBtn;
    engine::Ref<engine::Button> showBtn;
    engine::Ref<engine::RawImage> logoImg;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::SceneObject> detailTemplate;
    std::vector<engine::Ref<engine::Image>> dots;
    engine::Ref<engine::SceneObject> dotTemplate;
    engine::Ref<ScrollPage> detailPage;
    engine::Ref<engine::SceneObject> other;  // the owner's panel that fades with the card
    engine::Ref<engine::SceneObject> otherTip;
    engine::Ref<GuidingTipsView> m_otherTipView;
    std::vector<Models::Detail> details;  // the paged entries
    int detailsIndex = -1;
    engine::Ref<engine::SceneObject> guidingTips;
    bool productDetailHide = false;
    engine::LocalizedString m_Customizable{"CS/ProductDetailView/可定制"};
    std::optional<Models::Detail> productLink;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float ShownX() const;
    void Collapse(bool showIcon, bool hideTips);
    void Expand(bool showTips);
    void LoadPage(int index);
    void OnBeginSwitch(int index);
    void OnEndSwitch(int index);
    // A tapped page opens the full-screen gallery at that page.
    void OnSelectItem(engine::SceneObject* hit);
    void OpenLink() const;
    std::string Group() const;

    std::optional<ProductDetail> product;
};
