/*
 * Shows one product as a card that slides in from the left, with a pager over its detail entries.
 * PassValue takes the model, splits its entries into pages and a link, and starts the pager; the
 * pager's switch events then build the pages on demand through LoadPage and move the lit dot. A
 * tap on a page opens the full-screen gallery at that page. Collapse and Expand move the card and
 * the attached "other" object together, and productDetailHide tells Layout which state holds.
 */
#include "Views/Product/ProductDetailView.h"

#include <sstream>
#include <stdexcept>
#include <tuple>

#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Product/DetailPages.h"
#include "Views/Product/ProductDisplayView.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ProductDetailView)

namespace {
constexpr float kSlideSeconds = 0.5f;
using DetailPages::kLink;
using DetailPages::kPicture;
using DetailPages::kText;

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Fits a w × h picture into a box: the full width when the picture is wider than the box's aspect,
// else the full height.
void Fit(RawImage* image, float boxWidth, float boxHeight) {
    // Called when a texture arrives, by which time the image may have been destroyed.
    if (!image || !image->texture) return;
    const float w = static_cast<float>(image->texture->Width()), h = static_cast<float>(image->texture->Height());
    if (w <= 0 || h <= 0) return;
    RectTransform* rect = RectOf(image->GetTransform());
    // In a 715 by 360 box a 1000 by 400 picture becomes 715 by 286, and a 400 by 400 one becomes
    // 360 by 360. The aspect ratio is kept and neither side exceeds the box.
    if (w / h > boxWidth / boxHeight)
        rect->SetSizeDelta({boxWidth, boxWidth * h / w});
    else
        rect->SetSizeDelta({boxHeight * w / h, boxHeight});
}

void SetActive(Transform* parent, const char* path, bool active) {
    if (Transform* child = parent->Find(path)) child->GetSceneObject()->SetActive(active);
}

// Stream formatting drops trailing zeros, so 1280.0 prints as 1280 and 1299.50 as 1299.5;
// std::to_string would print six decimals.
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
        // Pages are built only from these two switch events, so without the subscriptions the
        // pager would stay empty.
        detailPage->OnBeginSwitch.Subscribe([this](int index) { OnBeginSwitch(index); });
        detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitch(index); });
        detailPage->OnSelectItem.Subscribe([this](SceneObject* hit) { OnSelectItem(hit); });
    }
    if (productDetailRect) Tweens::AnchorPosX(productDetailRect, ShownX(), kSlideSeconds);
    if (auto* link = GetTransform()->Find<Button>("Link", Lookup::Optional))
        link->onClick.Subscribe([this] { OpenLink(); });
}

void ProductDetailView::OnDestroy() { WebTextureHelper::DestroyByGroup(Group()); }

std::string ProductDetailView::Group() const { return GetSceneObject()->Name(); }

float ProductDetailView::ShownX() const { return static_cast<float>(UIManager::Padding().left) + kEdgeGap; }

void ProductDetailView::Layout(bool) {
    // A collapsed card is left alone, or a layout pass would pull it back into view.
    if (!productDetailHide && productDetailRect)
        productDetailRect->SetAnchoredPosition({ShownX(), productDetailRect->AnchoredPosition().y});
}

void ProductDetailView::PassValue(const ViewModel& model) {
    // The pointer form of any_cast gives null for a model of another type instead of throwing. The
    // product is then cleared and the widgets keep what they showed.
    const auto* detail = std::any_cast<ProductDetail>(&model);
    if (!detail) {
        product.reset();
        return;
    }
    product = *detail;
    if (logoImg) {
        // The load finishes later, so the handler holds its own Ref and not this view.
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

    details = DetailPages::Paged(product->Details);
    productLink.reset();
    // Links are not paged; the first one feeds the Link button, which is hidden when there is
    // none.
    for (const auto& entry : product->Details)
        if (entry.Type == kLink && !productLink) productLink = entry;
    SetActive(GetTransform(), "Link", productLink.has_value());

    // The details, the lit index and the dots are all renewed before Init, because the pager's
    // callbacks read them. With -1 no dot counts as lit, so an index from the previous product is
    // not carried over.
    detailsIndex = -1;
    const int pages = static_cast<int>(details.size());
    DetailPages::MakeDots(dots, dotTemplate.Get(), pages);
    if (detailPage) detailPage->Init(Orientation::HORIZONTAL, pages, 0);
}

void ProductDetailView::Price(float value) {
    if (!priceText) return;
    priceText->text = value == 0 ? m_Customizable.Text() : ConfigHelper::CurrencySymbol() + GeneralNumber(value);
}

void ProductDetailView::OnBeginSwitch(int index) { LoadPage(index); }

void ProductDetailView::OnEndSwitch(int index) {
    // Prepares the following page ahead of the next swipe. After the last page the index is out of
    // range and LoadPage returns.
    LoadPage(index + 1);
    DetailPages::LightDot(dots, detailsIndex, index);
}

void ProductDetailView::OnSelectItem(SceneObject* hit) {
    if (!product || !hit || !hit->GetTransform()->Parent()) return;
    // Pages are named by their number from 1.
    int page = 0;
    try {
        page = std::stoi(hit->GetTransform()->Parent()->GetSceneObject()->Name());
    } catch (const std::exception&) {
        return;
    }
    // The gallery counts from 0, so a tap on the page named "3" opens it at 2.
    if (auto* gallery = UIManager::AddToUIRoot<ProductDisplayView>(*product)) gallery->SwitchPage(page - 1);
}

void ProductDetailView::LoadPage(int index) {
    // A page that already exists is not built again, so both switch events may ask for the same
    // index.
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
        // A picture entry without a thumbnail shows its full picture, taken from Content. For the
        // video types Content is not used as a picture, so only Thumb serves.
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
    // Shown only after its parts are set, so the bare template is never seen.
    page->SetActive(true);
    // Registers the page, which is what the Item(index) test above finds on a later call.
    detailPage->SetItem(index, RectOf(t));
}

void ProductDetailView::Collapse(bool showIcon, bool hideTips) {
    // Set before the slide starts, so that a layout pass during the tween does not reset the
    // position.
    productDetailHide = true;
    if (other) {
        Ref<SceneObject> panel = other;
        CanvasGroup* group = panel->Get<CanvasGroup>() ? panel->Get<CanvasGroup>() : panel->Add<CanvasGroup>();
        Tweens::Fade(group, 0, kSlideSeconds).OnComplete([panel] {
            if (panel) panel->SetActive(false);
        });
    }
    if (!productDetailRect) return;
    // The show button appears only when the card has left. The handler holds a Ref because the
    // card may be removed during the slide.
    Tweens::AnchorPosX(productDetailRect, kHiddenX, kSlideSeconds).OnComplete([view = Ref(this), showIcon, hideTips] {
        if (!view) return;
        // std::tie yields references, so these names are the view's own members and not copies.
        auto [showBtn, guidingTips, other] = std::tie(view->showBtn, view->guidingTips, view->other);
        if (showBtn) {
            if (showIcon) showBtn->GetSceneObject()->SetActive(true);
            if (auto* image = showBtn->Get<Image>()) Tweens::Fade(image, 1, kSlideSeconds);
        }
        if (hideTips && guidingTips) guidingTips->SetActive(false);
        // Covers an "other" object that is still active when the slide ends, whatever became of
        // its own fade.
        if (other && other->ActiveSelf()) other->SetActive(false);
    });
}

void ProductDetailView::Expand(bool showTips) {
    productDetailHide = false;
    if (other) {
        // Activated before the fade, since Collapse leaves it inactive and with alpha 0.
        other->SetActive(true);
        CanvasGroup* group = other->Get<CanvasGroup>() ? other->Get<CanvasGroup>() : other->Add<CanvasGroup>();
        Tweens::Fade(group, 1, kSlideSeconds);
    }
    if (showBtn) {
        // Made transparent before it is hidden, so that the next Collapse can fade it in from
        // nothing.
        if (auto* image = showBtn->Get<Image>()) image->color = Color{1, 1, 1, 0};
        showBtn->GetSceneObject()->SetActive(false);
    }
    if (showTips && guidingTips) guidingTips->SetActive(true);
    if (productDetailRect) Tweens::AnchorPosX(productDetailRect, ShownX(), kSlideSeconds);
}

// The flag is inverted on the way: hideIcon true becomes showIcon false. Neither direction touches
// the guiding tips, unlike the card's own two buttons.
void ProductDetailView::HideOrShow(bool show, bool hideIcon) {
    if (show)
        Expand(false);
    else
        Collapse(!hideIcon, false);
}

void ProductDetailView::OpenLink() const {
    // Both are tested because PassValue clears product, but not productLink, when it gets a model
    // of another type.
    if (!productLink || !product) return;
    URLSchemeHelper::Open(productLink->Content, false, true, true, {}, {});
    FeedbackHelper::ReportURLScheme("外链", product->Name, productLink->Content);
}
