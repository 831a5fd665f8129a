// The full-screen gallery of a product's detail pages, opened from the product card at the page
// tapped: pictures at full size, texts over a dimmed backdrop, and videos that play while their page
// is current (a video file is cached first, with its download progress on the page).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Product/ProductDetail.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

class ProductDisplayView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ProductDisplayView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr float kEdge = 100;  // the pager area's margin to the screen

    void PassValue(const ViewModel& model) override;
    // Shows the page at once, without the slide.
    void SwitchPage(int index);
    const std::optional<ProductDetail>& Product() const { return product; }

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> attentionBtn;  // follow the product: kits and kit variants not shown as models
    engine::Ref<engine::SceneObject> detailTemplate;
    engine::Ref<engine::Text> thumbNum;
    std::vector<engine::Ref<engine::Image>> dots;
    engine::Ref<engine::SceneObject> dotTemplate;
    engine::Ref<ScrollPage> detailPage;
    std::vector<Models::Detail> details;
    int detailsIndex = -1;
    engine::Ref<engine::RectTransform> scrollPageRect;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBeginSwitch(int index);
    void LoadPage(int index);
    void OnEndSwitch(int index);
    void StartVideo(int index);
    void ShowVideo(int index, engine::RawImage* image);
    void FitPicture(engine::RawImage* image) const;
    std::string Group() const;

    std::optional<ProductDetail> product;
};
