/*
 * Spreads the brands and one extra "More" tile over pages cloned from a template. Init fixes the
 * brand list and the page count, and the pager's switch events then build the page being entered
 * and the one after it. Each tile carries its brand id as its object name, and that name is all a
 * tap passes on through OnSelected, once the tile's punch animation has completed.
 */
#include "Views/Product/RimBrandSubView.h"

#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/UI/RawImage.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RimBrandSubView)

namespace {
constexpr float kPunch = 0.2f, kPunchSeconds = 0.25f, kFadeSeconds = 0.5f, kMoreSize = 200;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1;
const char* const kMore = "More";
}  // namespace

void RimBrandSubView::SerializeFields(FieldVisitor& v) {
    v("template", pageTemplate);
    v("brandsPage", brandsPage);
}

void RimBrandSubView::Awake() {
    if (!brandsPage) return;
    brandsPage->OnBeginSwitch.Subscribe([this](int index) {
        if (index < pageCount) LoadBrandsPage(index);
    });
    brandsPage->OnEndSwitch.Subscribe([this](int index) {
        // The page after the settled one is built ahead, so its logos can load before it is
        // reached.
        if (index + 1 < pageCount) LoadBrandsPage(index + 1);
    });
    brandsPage->OnSelectItem.Subscribe([this](SceneObject* tile) { OnSelectItem(tile); });
}

void RimBrandSubView::Init(const std::vector<Models::ProductBrand>& brands) {
    if (hasBeenLoaded) return;
    rimContents = brands;
    hasBeenLoaded = true;
    pageSize = kPageSize;
    // The extra record is the "More" tile, and the page count is rounded up. 11 brands make 12
    // records and one full page; 12 brands make 13 records and a second page that holds no brand;
    // no brands still make one page.
    recordCount = static_cast<int>(rimContents.size()) + 1;
    pageCount = (recordCount + pageSize - 1) / pageSize;
    if (brandsPage) brandsPage->Init(Orientation::HORIZONTAL, pageCount, 0);
}

void RimBrandSubView::OnSelectItem(SceneObject* hit) {
    if (!hit || !pageTemplate) return;
    // The tile is the tapped object's ancestor whose parent is a page.
    Transform* tile = hit->GetTransform();
    while (tile->Parent() && tile->Parent()->Parent() != pageTemplate->GetTransform()->Parent()) tile = tile->Parent();
    // A hit outside the pages never meets the condition above, so the climb ends at the root,
    // which has no parent, and the tap is dropped.
    if (!tile->Parent()) return;
    // A tap during a tile's punch ends the punch (choosing that tile) and is dropped.
    if (punch_.IsActive()) {
        punch_.Complete();
        return;
    }
    // The name is copied now, so the callback does not need the tile to exist when the punch ends.
    const std::string name = tile->GetSceneObject()->Name();
    punch_ = Tweens::PunchScale(tile, Vector3{kPunch, kPunch, kPunch}, kPunchSeconds, kVibrato, kElasticity)
                 .OnComplete([view = Ref(this), name] {
                     if (view && view->OnSelected) view->OnSelected(name);
                 });
}

// Fills a page's existing child tiles rather than creating any. Tiles beyond the page's share keep
// the inactive state of the template.
void RimBrandSubView::LoadBrandsPage(int index) {
    if (!brandsPage || !pageTemplate || index < 0 || index >= pageCount || brandsPage->Item(index)) return;
    SceneObject* page = Instantiate(pageTemplate.Get(), pageTemplate->GetTransform()->Parent());
    page->SetName(std::to_string(index + 1));
    Transform* tiles = page->GetTransform();
    const bool last = index + 1 == pageCount;
    // The last page gives up one place to the "More" tile. With 15 brands there are 16 records on
    // 2 pages, and page index 1 gets 16 - 12 - 1 = 3 brands, so "More" is the child at index 3,
    // right behind them.
    const int n = last ? recordCount - index * pageSize - 1 : pageSize;
    if (last && n < tiles->ChildCount()) MakeMoreTile(tiles->GetChild(n)->GetSceneObject());
    Transform* parent = GetTransform()->Parent();
    // The logos are loaded under the parent's name, so they share the texture group of the panel
    // that holds this view.
    const std::string group = parent ? parent->GetSceneObject()->Name() : GetSceneObject()->Name();
    for (int i = 0; i < n && i < tiles->ChildCount(); ++i) {
        SceneObject* tile = tiles->GetChild(i)->GetSceneObject();
        const Models::ProductBrand& brand = rimContents[static_cast<size_t>(index * pageSize + i)];
        tile->SetActive(true);
        tile->SetName(std::to_string(brand.Id));
        if (auto* picture = tile->GetTransform()->Find<RawImage>("Picture", Lookup::Optional))
            WebTextureHelper::Load(brand.Thumb, group, picture, {}, {});
    }
    page->SetActive(true);
    brandsPage->SetItem(index, dynamic_cast<RectTransform*>(tiles));
}

void RimBrandSubView::MakeMoreTile(SceneObject* tile) const {
    // The tile opens the feedback form; a build without the form shows no tile.
    if (!UIManager::HasView("ContactView")) return;
    tile->SetActive(true);
    tile->SetName(kMore);
    Transform* t = tile->GetTransform();
    if (auto* placeholder = t->Find("Placeholder")) placeholder->GetSceneObject()->SetActive(false);
    auto* picture = t->Find<RawImage>("Picture", Lookup::Optional);
    if (!picture) return;
    auto* rect = dynamic_cast<RectTransform*>(picture->GetTransform());
    // The icon gets a fixed size around the centre of its tile.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({kMoreSize, kMoreSize});
    // The 1 x 1 size is only a start, as LoadImage resizes the texture to the decoded picture. If
    // the bytes are missing or do not decode, the picture keeps the texture it had.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (const auto bytes = Resources::LoadBytes("UI/Common/More", {".png"}); bytes && texture->LoadImage(*bytes))
        picture->texture = texture;
    Tweens::Fade(picture, 1, kFadeSeconds);
}
