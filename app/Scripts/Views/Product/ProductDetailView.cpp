#include "Views/Product/ProductDetailView.h"

#include <sstream>
#include <tuple>

#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ProductDetailView)

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kDotSeconds = 0.25f;
constexpr int kText = 1, kPicture = 2, kVideoFile = 3, kLink = 4, kVideoStream = 6;

bool Paged(const Models::Detail& detail) {
    return detail.Type == kText || detail.Type == kPicture || detail.Type == kVideoFile || detail.Type == kVideoStream;
}

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Fits a w × h picture into a box: the full width when the picture is wider than the box's aspect,
// else the full height.
void Fit(RawImage* image, float boxWidth, float boxHeight) {
    if (!image || !image->texture) return;
    const float w = static_cast<float>(image->texture->Width()), h = static_cast<float>(image->texture->Height());
    if (w <= 0 || h <= 0) return;
    RectTransform* rect = RectOf(image->GetTransform());
    if (w / h > boxWidth / boxHeight)
        rect->SetSizeDelta({boxWidth, boxWidth * h / w});
    else
        rect->SetSizeDelta({boxHeight * w / h, boxHeight});
}

void SetActive(Transform* parent, const char* path, bool active) {
    if (Transform* child = parent->Find(path)) child->GetSceneObject()->SetActive(active);
}

std::string GeneralNumber(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

void ProductDetailView::SerializeFields(FieldVisitor& v) {
    v("hideBtn", hideBtn);
    v("showBtn", showBtn);
    v("logoImg", logoImg);
    v("priceText", priceText);
    v("nameText", nameText);
    v("detailTemplate", detailTemplate);
    v("dotTemplate", dotTemplate);
    v("detailPage", detailPage);
    v("otherTip", otherTip);
    v("m_otherTipView", m_otherTipView);
    v("guidingTips", guidingTips);
}

void ProductDetailView::Awake() {
    productDetailRect = RectOf(GetTransform());
    dots.clear();
    if (hideBtn) hideBtn->onClick.Subscribe([this] { Collapse(true, true); });
    if (showBtn) showBtn->onClick.Subscribe([this] { Expand(true); });
    if (detailPage) {
        detailPage->OnBeginSwitch.Subscribe([this](int index) { OnBeginSwitch(index); });
        detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitch(index); });
    }
    if (productDetailRect) Tweens::AnchorPosX(productDetailRect, ShownX(), kSlideSeconds);
    if (auto* link = GetTransform()->Find<Button>("Link", Lookup::Optional))
        link->onClick.Subscribe([this] { OpenLink(); });
}

void ProductDetailView::OnDestroy() { WebTextureHelper::DestroyByGroup(Group()); }

std::string ProductDetailView::Group() const { return GetSceneObject()->Name(); }

float ProductDetailView::ShownX() const { return static_cast<float>(UIManager::Padding().left) + kEdgeGap; }

void ProductDetailView::Layout(bool) {
    if (!productDetailHide && productDetailRect)
        productDetailRect->SetAnchoredPosition({ShownX(), productDetailRect->AnchoredPosition().y});
}

void ProductDetailView::PassValue(const ViewModel& model) {
    const auto* detail = std::any_cast<ProductDetail>(&model);
    if (!detail) {
        product.reset();
        return;
    }
    product = *detail;
    if (logoImg) {
        Ref<RawImage> logo = logoImg;
        WebTextureHelper::Load(product->BrandThumb, Group(), logoImg,
                               [logo] {
                                   constexpr float kWide = 715, kHigh = 360;
                                   Fit(logo, kWide, kHigh);
                               },
                               {});
    }
    Price(product->Price);
    if (nameText) nameText->text = product->Name;

    details.clear();
    productLink.reset();
    for (const auto& entry : product->Details) {
        if (Paged(entry)) details.push_back(entry);
        if (entry.Type == kLink && !productLink) productLink = entry;
    }
    SetActive(GetTransform(), "Link", productLink.has_value());

    for (auto& dot : dots)
        if (dot) Object::Destroy(dot->GetSceneObject());
    dots.clear();
    detailsIndex = -1;
    const int pages = static_cast<int>(details.size());
    if (pages >= 2 && dotTemplate) {
        auto* templateRect = RectOf(dotTemplate->GetTransform());
        const float x0 = templateRect->AnchoredPosition().x - (pages * kDotSpacing - kDotSpacing) / 2;
        for (int i = 0; i < pages; ++i) {
            SceneObject* dot = Instantiate(dotTemplate.Get(), templateRect->Parent());
            dot->SetActive(true);
            RectOf(dot->GetTransform())->SetAnchoredPosition({x0 + i * kDotSpacing, 0});
            dots.emplace_back(dot->Get<Image>());
        }
    }
    if (detailPage) detailPage->Init(Orientation::HORIZONTAL, pages, 0);
}

void ProductDetailView::Price(float value) {
    if (!priceText) return;
    priceText->text = value == 0 ? m_Customizable.Text() : ConfigHelper::CurrencySymbol() + GeneralNumber(value);
}

void ProductDetailView::OnBeginSwitch(int index) { LoadPage(index); }

void ProductDetailView::OnEndSwitch(int index) {
    LoadPage(index + 1);
    if (dots.empty()) return;
    if (detailsIndex >= 0 && detailsIndex < static_cast<int>(dots.size()) && dots[detailsIndex])
        Tweens::Fade(dots[detailsIndex], 0.5f, kDotSeconds);
    if (index >= 0 && index < static_cast<int>(dots.size()) && dots[index]) Tweens::Fade(dots[index], 1, kDotSeconds);
    detailsIndex = index;
}

void ProductDetailView::LoadPage(int index) {
    if (!detailPage || !detailTemplate || index < 0 || index >= static_cast<int>(details.size()) ||
        detailPage->Item(index))
        return;
    const Models::Detail& entry = details[static_cast<size_t>(index)];
    Transform* parent = detailTemplate->GetTransform()->Parent();
    SceneObject* page = Instantiate(detailTemplate.Get(), parent);
    page->SetName(std::to_string(index + 1));
    Transform* t = page->GetTransform();
    if (auto* title = t->Find<Text>("Title", Lookup::Optional)) title->text = entry.Title;
    if (entry.Type == kText) {
        SetActive(t, "Background", false);
        SetActive(t, "Content", true);
        if (auto* content = t->Find<Text>("Content", Lookup::Optional)) content->text = entry.Content;
    } else {
        SetActive(t, "Picture", true);
        SetActive(t, "Placeholder", true);
        const std::string address = entry.Type == kPicture && entry.Thumb.empty() ? entry.Content : entry.Thumb;
        if (auto* picture = t->Find<RawImage>("Picture", Lookup::Optional)) {
            Ref<RawImage> image(picture);
            WebTextureHelper::Load(address, Group(), picture,
                                   [image] {
                                       constexpr float kWide = 640, kHigh = 360;
                                       Fit(image, kWide, kHigh);
                                   },
                                   {});
        }
    }
    page->SetActive(true);
    detailPage->SetItem(index, RectOf(t));
}

void ProductDetailView::Collapse(bool showIcon, bool hideTips) {
    productDetailHide = true;
    if (other) {
        Ref<SceneObject> panel = other;
        CanvasGroup* group = panel->Get<CanvasGroup>() ? panel->Get<CanvasGroup>() : panel->Add<CanvasGroup>();
        Tweens::Fade(group, 0, kSlideSeconds).OnComplete([panel] {
            if (panel) panel->SetActive(false);
        });
    }
    if (!productDetailRect) return;
    Tweens::AnchorPosX(productDetailRect, kHiddenX, kSlideSeconds).OnComplete([view = Ref(this), showIcon, hideTips] {
        if (!view) return;
        auto [showBtn, guidingTips, other] = std::tie(view->showBtn, view->guidingTips, view->other);
        if (showBtn) {
            if (showIcon) showBtn->GetSceneObject()->SetActive(true);
            if (auto* image = showBtn->Get<Image>()) Tweens::Fade(image, 1, kSlideSeconds);
        }
        if (hideTips && guidingTips) guidingTips->SetActive(false);
        if (other && other->ActiveSelf()) other->SetActive(false);
    });
}

void ProductDetailView::Expand(bool showTips) {
    productDetailHide = false;
    if (other) {
        other->SetActive(true);
        CanvasGroup* group = other->Get<CanvasGroup>() ? other->Get<CanvasGroup>() : other->Add<CanvasGroup>();
        Tweens::Fade(group, 1, kSlideSeconds);
    }
    if (showBtn) {
        if (auto* image = showBtn->Get<Image>()) image->color = Color{1, 1, 1, 0};
        showBtn->GetSceneObject()->SetActive(false);
    }
    if (showTips && guidingTips) guidingTips->SetActive(true);
    if (productDetailRect) Tweens::AnchorPosX(productDetailRect, ShownX(), kSlideSeconds);
}

void ProductDetailView::HideOrShow(bool show, bool hideIcon) {
    if (show)
        Expand(false);
    else
        Collapse(!hideIcon, false);
}

void ProductDetailView::OpenLink() const {
    if (!productLink || !product) return;
    URLSchemeHelper::OpenWebView(productLink->Content, true, true, true);
    FeedbackHelper::ReportURLScheme("外链", product->Name, productLink->Content);
}
