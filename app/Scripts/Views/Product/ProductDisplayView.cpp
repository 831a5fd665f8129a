/*
 * Turns a ProductDetail into a horizontal strip of pages that are built only when needed.
 * PassValue copies the product, keeps its paged entries and sets up the dots and the pager; from
 * then on the pager's two switch events drive everything. The begin event pauses the video being
 * left and builds the page being entered, the end event builds the following page, moves the lit
 * dot and starts a video. Both rely on detailsIndex, which holds the settled page and changes only
 * at the end of a switch. Pictures, downloads and videos finish later, so their callbacks check
 * that their targets still exist.
 */
#include "Views/Product/ProductDisplayView.h"

#include <cmath>

#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Product/DetailPages.h"
#include "Web/Helper/APIHelper.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/Video/VideoPlayer.h"

using namespace engine;
using DetailPages::kPicture;
using DetailPages::kText;
using DetailPages::kVideoFile;

ENGINE_REGISTER_COMPONENT(ProductDisplayView)

namespace {
constexpr float kFadeSeconds = 0.5f, kBackdropAlpha = 0.2f, kWide = 16.0f / 9.0f;
constexpr int kFollowedFrom = 2;  // product types from kits on can be followed

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// A child the template does not have is skipped, so a page layout may leave out parts.
void SetActive(Transform* parent, const char* path, bool active) {
    if (Transform* child = parent->Find(path)) child->GetSceneObject()->SetActive(active);
}
}  // namespace

void ProductDisplayView::SerializeFields(FieldVisitor& v) {
    v("closeBtn", closeBtn);
    v("attentionBtn", attentionBtn);
    v("detailTemplate", detailTemplate);
    v("thumbNum", thumbNum);
    v("dotTemplate", dotTemplate);
    v("detailPage", detailPage);
}

void ProductDisplayView::Awake() {
    scrollPageRect = GetTransform()->Find<RectTransform>("ScrollPage", Lookup::Optional);
    if (scrollPageRect && UIManager::Root()) {
        // The pager area is the largest 16:9 box that fits the root after kEdge is taken off its
        // tighter side. A 2400 x 1080 root is wider than 16:9, so the height leads: 980, and 980 *
        // 16 / 9 gives a width of about 1742. A 1024 x 768 root is narrower, so the width leads:
        // 924 by about 520.
        const Rect root = UIManager::Root()->GetRect();
        const float w = root.width, h = root.height;
        if (h > 0 && w / h > kWide)
            scrollPageRect->SetSizeDelta({(h - kEdge) * kWide, h - kEdge});
        else
            scrollPageRect->SetSizeDelta({w - kEdge, (w - kEdge) / kWide});
    }
    dots.clear();
    if (closeBtn) closeBtn->onClick.Subscribe([this] { Close(); });
    if (attentionBtn)
        attentionBtn->onClick.Subscribe([this] {
            if (product) APIHelper::FocusProduct(product->Type, product->Id, [](const auto&, auto) {});
        });
    if (detailPage) {
        detailPage->OnBeginSwitch.Subscribe([this](int index) { OnBeginSwitch(index); });
        detailPage->OnEndSwitch.Subscribe([this](int index) { OnEndSwitch(index); });
    }
}

void ProductDisplayView::OnDestroy() { WebTextureHelper::DestroyByGroup(Group()); }

// The object's name is the key under which LoadPage requests pictures and OnDestroy frees them, so
// it must not change while the view lives.
std::string ProductDisplayView::Group() const { return GetSceneObject()->Name(); }

void ProductDisplayView::PassValue(const ViewModel& model) {
    const auto* detail = std::any_cast<ProductDetail>(&model);
    if (!detail) return;
    product = *detail;
    details = DetailPages::Paged(product->Details);
    // The button is only ever switched on here, so it has to be inactive in the layout to stay
    // hidden for other products.
    if (attentionBtn && product->Type >= kFollowedFrom && !product->Model)
        attentionBtn->GetSceneObject()->SetActive(true);
    const int pages = static_cast<int>(details.size());
    if (thumbNum) thumbNum->text = std::to_string(pages);
    // -1 means that no page has settled yet. It is reset before Init, so that a switch event does
    // not take an index into the previous product's entries for the page being left.
    detailsIndex = -1;
    DetailPages::MakeDots(dots, dotTemplate.Get(), pages);
    if (detailPage) detailPage->Init(Orientation::HORIZONTAL, pages, 0);
}

void ProductDisplayView::SwitchPage(int index) {
    if (detailPage) detailPage->SwitchPage(index, false);
}

void ProductDisplayView::OnBeginSwitch(int index) {
    // detailsIndex still names the page being left, because OnEndSwitch has not run yet for this
    // switch.
    if (detailsIndex >= 0 && detailsIndex < static_cast<int>(details.size()) &&
        DetailPages::IsVideo(details[static_cast<size_t>(detailsIndex)]))
        if (RectTransform* page = detailPage->Item(detailsIndex))
            if (auto* player = page->Find<VideoPlayer>("Video", Lookup::Optional); player && player->IsPlaying())
                player->Pause();
    LoadPage(index);
}

// Builds a page at most once: an index that already has an item returns early. OnEndSwitch asks
// for index + 1 without checking, so the range test here is what stops it after the last page. A
// jump to page 5 builds 5 and then 6; the pages skipped over wait until they are entered.
void ProductDisplayView::LoadPage(int index) {
    if (!detailPage || !detailTemplate || index < 0 || index >= static_cast<int>(details.size()) ||
        detailPage->Item(index))
        return;
    const Models::Detail& entry = details[static_cast<size_t>(index)];
    SceneObject* page = Instantiate(detailTemplate.Get(), detailTemplate->GetTransform()->Parent());
    page->SetName(std::to_string(index + 1));
    Transform* t = page->GetTransform();
    if (auto* title = t->Find<Text>("Title", Lookup::Optional)) title->text = entry.Title;
    if (entry.Type == kPicture) {
        SetActive(t, "Picture", true);
        SetActive(t, "Placeholder", true);
        if (auto* picture = t->Find<RawImage>("Picture", Lookup::Optional)) {
            // The load may finish after the page or the whole view is gone, hence the checked
            // references in the callback.
            Ref<RawImage> image(picture);
            WebTextureHelper::Load(entry.Content, Group(), picture,
                                   [view = Ref(this), image] {
                                       if (view && image) view->FitPicture(image.Get());
                                   },
                                   {});
        }
    } else if (DetailPages::IsVideo(entry)) {
        // Only the video's objects are shown here. Its address is set in StartVideo once the page
        // settles, so a neighbour built ahead does not start a download.
        SetActive(t, "Video", true);
        SetActive(t, "VideoBuffer", true);
    } else if (entry.Type == kText) {
        if (auto* picture = t->Find<RawImage>("Picture", Lookup::Optional)) {
            // A text page reuses the picture as its backdrop: anchors at the parent's corners with
            // no size offset stretch it over the whole parent, and it fades to kBackdropAlpha.
            RectTransform* rect = RectOf(picture->GetTransform());
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            rect->SetSizeDelta({0, 0});
            picture->GetSceneObject()->SetActive(true);
            Tweens::Fade(picture, kBackdropAlpha, kFadeSeconds);
        }
        SetActive(t, "Content", true);
        if (auto* content = t->Find<Text>("Content", Lookup::Optional)) content->text = entry.Content;
    }
    page->SetActive(true);
    // From here on Item(index) returns the page, which lets StartVideo and OnBeginSwitch reach its
    // player.
    detailPage->SetItem(index, RectOf(t));
}

// Fits the whole picture into the pager area without distortion. One axis is stretched by its
// anchors with a size offset of 0, the other gets a computed size. In an area of 1742 x 980, a
// square picture is narrower than the area and becomes 980 wide at full height; a 2000 x 1000 one
// is wider and becomes 871 high at full width.
void ProductDisplayView::FitPicture(RawImage* image) const {
    if (!image->texture || !scrollPageRect) return;
    const float w = static_cast<float>(image->texture->Width()), h = static_cast<float>(image->texture->Height());
    if (w <= 0 || h <= 0) return;
    const Vector2 area = scrollPageRect->SizeDelta();
    RectTransform* rect = RectOf(image->GetTransform());
    if (area.x / area.y > w / h) {
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetSizeDelta({area.y * w / h, 0});
    } else {
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({1, 0.5f});
        rect->SetSizeDelta({0, area.x * h / w});
    }
}

void ProductDisplayView::OnEndSwitch(int index) {
    LoadPage(index + 1);
    // LightDot needs both the old and the new index, so detailsIndex is updated only after it.
    DetailPages::LightDot(dots, detailsIndex, index);
    detailsIndex = index;
    if (index >= 0 && index < static_cast<int>(details.size()) &&
        DetailPages::IsVideo(details[static_cast<size_t>(index)]))
        StartVideo(index);
}

void ProductDisplayView::StartVideo(int index) {
    const Models::Detail& entry = details[static_cast<size_t>(index)];
    RectTransform* page = detailPage->Item(index);
    auto* player = page ? page->Find<VideoPlayer>("Video", Lookup::Optional) : nullptr;
    if (!player) return;
    // An address that is already set means the video was started on an earlier visit. It resumes
    // if it is prepared; if not, ShowVideo plays it when it is ready and its page is current.
    if (!player->Url().empty()) {
        if (player->IsPrepared()) player->Play();
        return;
    }
    // For a video file this remote address also marks the download as begun, so a second visit
    // does not start another. The local path replaces it when the file has arrived.
    player->SetUrl(entry.Content);
    const Ref<RawImage> image = player->Get<RawImage>();
    player->prepareCompleted.Subscribe([view = Ref(this), index, image] {
        if (view && image) view->ShowVideo(index, image.Get());
    });
    if (entry.Type != kVideoFile) {
        player->Prepare();
        return;
    }
    const Ref<Text> buffer = page->Find<Text>("VideoBuffer/Text", Lookup::Optional);
    // The original caption is kept apart so that each progress report replaces the last percentage
    // instead of adding to it; 0.426 shows as the caption followed by 43%.
    const std::string tip = buffer ? buffer->text : std::string();
    const Ref<VideoPlayer> ready = player;
    StartCoroutine(BundleHelper::PreDownload(
        entry.Content, CacheHelper::GetCacheName(AssetType::ProductDetail, product->Id, entry.Content, -1),
        [buffer, tip](float fraction) {
            if (buffer) buffer->text = tip + std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%";
        },
        [ready](const std::string& path) {
            if (!ready) return;
            ready->SetUrl("file://" + path);
            ready->Prepare();
        },
        true));
}

// Runs when the player is prepared, which can be after the user has moved on. The picture is then
// put in place without playing, and StartVideo plays it on the next visit.
void ProductDisplayView::ShowVideo(int index, RawImage* image) {
    auto* player = image->Get<VideoPlayer>();
    if (detailPage && detailPage->Index() == index) player->Play();
    image->texture = player->GetTexture();
    Tweens::Fade(image, 1, kFadeSeconds);
    // The buffering tip has done its job once the first frame is in.
    if (Transform* page = image->GetTransform()->Parent()) SetActive(page, "VideoBuffer", false);
}
