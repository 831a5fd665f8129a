/*
 * Lays pictures out in pages of tile slots, builds the pages on demand and downloads the full
 * picture of a tapped tile. Init resets the state and starts the pager, whose begin and end events
 * lead to LoadDecalsPage, so the page after the settled one is built ahead. loadingImages links
 * the parts: Update animates those of its images that have no texture yet, and OnSelectItem
 * ignores taps on them. Slots carry picture ids as object names, which is how a tap finds its
 * record in decals.
 */
#include "Views/Decal/DecalSubView.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Decal/DecalView.h"
#include "Views/Wheel/TireWordSubView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DecalSubView)

namespace {
constexpr float kDotSpacing = 72;
constexpr float kFadeSeconds = 0.5f;
constexpr float kPickedSize = 250;

// Inactive objects are included because LoadDecalsPage looks for the picture before it switches
// the slot on.
RawImage* SlotImage(Transform* slot) { return slot->GetSceneObject()->GetInChildren<RawImage>(Inactive::Included); }

std::string FrameName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "UI/Loading/%02d", index);
    return name;
}
}  // namespace

void DecalSubView::SerializeFields(FieldVisitor& v) {
    v("template", pageTemplate);
    v("decalsPage", decalsPage);
    v("dotTemplate", dotTemplate);
}

// The text before the first "_" must be a number as a whole: "300_Star" gives 300, while
// "30a_Star", "_Star" and "Star" give 500.
float DecalSubView::WidthOf(const std::string& name) {
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return 500;
    float width = 0;
    const char* end = name.data() + cut;
    const auto [at, error] = std::from_chars(name.data(), end, width);
    return error == std::errc() && at == end ? width : 500;
}

void DecalSubView::Awake() {
    progress = GetTransform()->Find<Text>("Progress", Lookup::Optional);
    if (!decalsPage) return;
    decalsPage->OnBeginSwitch.Subscribe([this](int page) {
        if (page < pageCount) LoadDecalsPage(page);
    });
    decalsPage->OnEndSwitch.Subscribe([this](int page) { OnEndSwitch(page); });
    decalsPage->OnSelectItem.Subscribe([this](SceneObject* tile) { OnSelectItem(tile); });
}

void DecalSubView::Init(const std::vector<Models::CarDecal>& pictures, int kind) {
    for (const auto& dot : dots)
        if (dot) Object::Destroy(dot->GetSceneObject());
    dots.clear();
    type = kind;
    decals = pictures;
    // Entries of the previous list are dropped, so Update no longer animates them.
    loadingImages.clear();
    recordCount = static_cast<int>(pictures.size()) + 1;
    // Rounds up, with one record added for the "More" slot: 14 pictures make 15 records and one
    // page, 15 make 16 records and two pages. An empty list still has one page.
    pageCount = (recordCount + pageSize - 1) / pageSize;
    pageIndex = -1;
    if (dotTemplate) {
        const auto* dotRect = dynamic_cast<RectTransform*>(dotTemplate->GetTransform());
        for (int i = 0; i < pageCount; ++i) {
            SceneObject* dot = Instantiate(dotTemplate.Get(), dotTemplate->GetTransform()->Parent());
            dot->SetActive(true);
            auto* rect = dynamic_cast<RectTransform*>(dot->GetTransform());
            // Centres the row of dots on the template's x. Three pages start at (3 * 72 - 72) *
            // -0.5 = -72, so the dots lie at -72, 0 and 72 from it.
            rect->SetAnchoredPosition({dotRect->AnchoredPosition().x + (pageCount * kDotSpacing - kDotSpacing) * -0.5f +
                                           static_cast<float>(i) * kDotSpacing,
                                       0});
            dots.emplace_back(dot->Get<Image>());
        }
    }
    // Comes last because the pager's handlers read pageCount, decals and dots, which must already
    // describe the new list.
    if (decalsPage) decalsPage->Init(Orientation::HORIZONTAL, pageCount, 0);
}

void DecalSubView::LoadDecalsPage(int page) {
    // A page the pager already holds is not built again, so both switch events may ask for the
    // same one.
    if (!decalsPage || !pageTemplate || decalsPage->Item(page)) return;
    SceneObject* copy = Instantiate(pageTemplate.Get(), pageTemplate->GetTransform()->Parent());
    copy->SetName(std::to_string(page + 1));
    copy->SetActive(true);
    const bool last = page == pageCount - 1;
    // The last page leaves out the "More" record. With 20 pictures, page 1 has 21 - 15 - 1 = 5
    // tiles; with 15 pictures it has none.
    const int tiles = last ? recordCount - page * pageSize - 1 : pageSize;
    Transform* slots = copy->GetTransform();
    for (int j = 0; j < slots->ChildCount() && j < pageSize; ++j) {
        Transform* slot = slots->GetChild(j);
        RawImage* image = SlotImage(slot);
        if (j >= tiles || !image) {
            // The last page's "More" slot stays hidden: the app has no feedback form to open.
            slot->GetSceneObject()->SetActive(false);
            continue;
        }
        const Models::CarDecal& picture = decals[static_cast<size_t>(page * pageSize + j)];
        slot->GetSceneObject()->SetName(std::to_string(picture.Id));
        slot->GetSceneObject()->SetActive(true);
        // Listed before the load starts, so that the callback finds the entry to remove even if it
        // runs at once.
        loadingImages.emplace_back(image);
        Tweens::Fade(image, 1, kFadeSeconds);
        WebTextureHelper::Load(picture.Thumb, ThumbGroup(), image,
                               [this, view = Ref<DecalSubView>(this), image = Ref<RawImage>(image)] {
                                   if (view && image) StopLoading(image.Get());
                               },
                               {});
    }
    decalsPage->SetItem(page, dynamic_cast<RectTransform*>(slots));
}

// Builds the next page ahead of the swipe, then dims the dot of the page left behind and lights
// the new one. A pageIndex of -1 means there is no earlier dot to dim.
void DecalSubView::OnEndSwitch(int page) {
    if (page + 1 < pageCount) LoadDecalsPage(page + 1);
    const auto fade = [this](int i, float alpha) {
        if (i >= 0 && i < static_cast<int>(dots.size()) && dots[static_cast<size_t>(i)])
            Tweens::Fade(dots[static_cast<size_t>(i)].Get(), alpha, 0.25f);
    };
    if (pageIndex != -1) fade(pageIndex, 0.5f);
    fade(page, 1);
    pageIndex = page;
}

// The list covers thumbnails and full pictures alike, so a tile can't be picked before its
// thumbnail has arrived or again while its picture downloads.
bool DecalSubView::Loading(const RawImage* image) const {
    return std::find(loadingImages.begin(), loadingImages.end(), image) != loadingImages.end();
}

void DecalSubView::StopLoading(const RawImage* image) { std::erase(loadingImages, image); }

void DecalSubView::Update() {
    if (loadingImages.empty()) return;
    // Each frame lasts 0.03 seconds and the index runs from 0 to 90. At 3.01 seconds the step is
    // 100, and 100 % 91 gives frame "09".
    const std::string frame = FrameName(static_cast<int>(std::floor(Time::GetTime() / 0.03f)) % 91);
    // A picked tile is listed too but keeps its thumbnail, since an image that has a texture is
    // skipped.
    for (const auto& image : loadingImages)
        if (image && !image->texture) image->textureName = frame;
}

void DecalSubView::OnSelectItem(SceneObject* tile) {
    // The tap may land on the slot's picture: climb to the slot, a child of a page.
    const Transform* pages = pageTemplate ? pageTemplate->GetTransform()->Parent() : nullptr;
    while (tile && tile->GetTransform()->Parent() && tile->GetTransform()->Parent()->Parent() != pages)
        tile = tile->GetTransform()->Parent()->GetSceneObject();
    if (!tile || !tile->GetTransform()->Parent()) return;
    RawImage* image = SlotImage(tile->GetTransform());
    if (!image || Loading(image)) return;
    const std::string name = tile->Name();
    const auto picture = std::find_if(decals.begin(), decals.end(),
                                      [&](const Models::CarDecal& d) { return std::to_string(d.Id) == name; });
    if (picture == decals.end()) return;
    loadingImages.emplace_back(image);
    auto* rect = dynamic_cast<RectTransform*>(tile->GetTransform());
    const Vector2 from = rect->SizeDelta();
    // Grows the tile from its present size to 250 by 250; from 200 it is 225 wide halfway. The Ref
    // stops the tween from touching a destroyed tile.
    Tweens::To(0.0f, 1.0f, 0.25f, [rect = Ref<RectTransform>(rect), from](float t) {
        if (rect) rect->SetSizeDelta(from + (Vector2{kPickedSize, kPickedSize} - from) * t);
    });
    // A copy, because Init may replace decals while the download runs and the iterator would then
    // dangle.
    const Models::CarDecal chosen = *picture;
    const float width = WidthOf(chosen.Name);
    const auto icon = std::dynamic_pointer_cast<Texture2D>(image->texture);
    if (progress) {
        progress->GetSceneObject()->SetActive(true);
        progress->GetTransform()->SetPosition(tile->GetTransform()->Position());
        progress->text = "0%";
    }
    // Decided by the name of the panel's object, not by type, so renaming that object changes what
    // AddDecal is told.
    const bool isShape = GetSceneObject()->Name() == "Shape";
    WebTextureHelper::Load(
        chosen.Texture, type == 3 ? "TireWordTexture" : "DecalTexture",
        [view = Ref<DecalSubView>(this), image = Ref<RawImage>(image), tile = Ref<SceneObject>(tile), chosen, icon,
         width, isShape](std::shared_ptr<Texture2D> texture, bool) {
            // The label is hidden and the image unlisted before the other checks, so this happens
            // on failure too. If the tile has been destroyed meanwhile, the picture is not handed
            // over.
            if (!view) return;
            if (view->progress) view->progress->GetSceneObject()->SetActive(false);
            view->StopLoading(image.Get());
            if (!tile) return;
            // The pick ends without a hand-over; the panel stays open, and the failed address is
            // forgotten so that another tap downloads it again.
            if (!texture) {
                WebTextureHelper::Destroy(chosen.Texture);
                EventHelper::ErrorHandle(-1, "获取资源失败！");
                return;
            }
            texture->name = std::to_string(chosen.Id);
            if (DecalView* editor = view->GetSceneObject()->GetInParent<DecalView>())
                editor->AddDecal(chosen.Id, icon, texture, isShape, width);
            if (TireWordSubView* lettering = UIManager::Root()->GetInChildren<TireWordSubView>())
                lettering->CreateDecal(chosen.Id, icon, texture);
            // Raised last, since the listener may close this panel.
            if (view->OnAddDecal) view->OnAddDecal();
        },
        [view = Ref<DecalSubView>(this)](float done) {
            if (view && view->progress)
                view->progress->text = std::to_string(static_cast<int>(std::lround(done * 100))) + "%";
        },
        true, true, false);
}

// Names the group the thumbnails were loaded under; full pictures use other group names.
void DecalSubView::OnDestroy() { WebTextureHelper::DestroyByGroup(ThumbGroup()); }
