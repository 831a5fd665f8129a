/*
 * Builds a brand's colour cells on demand and turns taps on them into colour events. Init loads
 * the kinds and fills the wheel, the wheel's centre event runs KindStep, and a tapped cell runs
 * ColourStep, which raises the events and updates the product card. Two indices carry the state:
 * categoryIndex is the kind on show, usingCategoryIndex the kind of the last tapped colour, so
 * browsing the wheel alone raises no colour event. Init must come first, because both steps index
 * lists that it sizes.
 */
#include "Views/Body/FilmColorSubView.h"

#include <algorithm>

#include "Common/SoundPlayer.h"
#include "Helper/ColorHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Product/ProductDetail.h"
#include "Views/Product/ProductDetailView.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UI/Image.h"

using namespace engine;

namespace {

constexpr float kCellGap = 13.5f;
constexpr Vector2 kSelectedSize{131, 343}, kUnselectedSize{120, 306};

RectTransform* RectOf(SceneObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
}

}  // namespace

void FilmColorSubView::SerializeFields(FieldVisitor& v) {
    v("paints", paints);
    v("colorTemplate", colorTemplate);
    v("colorItems", colorItems);
    v("selectedTex", selectedTex);
    v("unSelectedTex", unSelectedTex);
}

void FilmColorSubView::Awake() {
    if (paints) paints->OnCenter.Subscribe([this](int index, bool) { KindStep(index); });
    if (colorItems)
        colorItems->OnSelectItem.Subscribe([this](SceneObject* hit) {
            // A tap may land on a cell's child: the cell is the row's direct child.
            while (hit && hit->GetTransform()->Parent() && hit->GetTransform()->Parent() != colorItems->GetTransform())
                hit = hit->GetTransform()->Parent()->GetSceneObject();
            if (hit) ColourStep(hit);
        });
}

void FilmColorSubView::Start() {
    // The tab control sits above this page and may outlive it, so the subscription is kept and
    // OnDestroy resets it; the callback holds a bare this.
    if (auto* tabs = GetInParent<TabControl>())
        tabSubscription = tabs->OnValueChanged.Subscribe([this](Transform*, Transform*) { CloseDetailView(); });
}

void FilmColorSubView::OnEnable() { ActiveMaterial(); }

void FilmColorSubView::OnDestroy() { tabSubscription.Reset(); }

// Until a colour is tapped the index is -1, and the range check leaves the current kind as it was.
void FilmColorSubView::ActiveMaterial() {
    if (usingCategoryIndex >= 0 && usingCategoryIndex < static_cast<int>(materials.size()))
        ColorHelper::CurrentMaterial = materials[static_cast<size_t>(usingCategoryIndex)].Code;
}

void FilmColorSubView::Init(int id) {
    brandId = id;
    materials.clear();
    if (!LoadBrand(id)) return;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Kind& kind : materials) rows.emplace_back(kind.Code, KindName(kind.Code));
    // One empty cell list per kind, sized before the wheel gets its rows because KindStep indexes
    // colorObjs by kind and reads an empty list as not yet built.
    colorObjs.assign(materials.size(), {});
    if (paints) paints->FillData(rows);
}

std::string FilmColorSubView::NameOf(const std::vector<Models::MaterialSetting>& settings, const std::string& code) {
    for (const Models::MaterialSetting& setting : settings)
        if (setting.Code == code) return setting.Name;
    return code;
}

void FilmColorSubView::KindStep(int index) {
    if (index == categoryIndex || index < 0 || index >= static_cast<int>(materials.size()) || !colorTemplate) return;
    // The cells of the kind left behind are hidden, not destroyed, so coming back to it only shows
    // them again.
    if (categoryIndex >= 0)
        for (const auto& cell : colorObjs[static_cast<size_t>(categoryIndex)])
            if (cell) cell->SetActive(false);
    colors = materials[static_cast<size_t>(index)].Films;
    auto* cellRect = RectOf(colorTemplate.Get());
    const float step = cellRect->SizeDelta().x + kCellGap;
    auto& cells = colorObjs[static_cast<size_t>(index)];
    if (!cells.empty()) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i]) {
                cells[i]->SetActive(true);
                FadeIn(cells[i].Get(), static_cast<int>(i));
            }
    } else {
        Transform* row = colorTemplate->GetTransform()->Parent();
        for (size_t i = 0; i < colors.size(); ++i) {
            SceneObject* cell = Instantiate(colorTemplate.Get(), row);
            cell->SetActive(true);
            // ColourStep finds the film again by this name.
            cell->SetName(std::to_string(colors[i].Id));
            RectOf(cell)->SetAnchoredPosition(cellRect->AnchoredPosition() + Vector2{step * static_cast<float>(i), 0});
            if (auto* image = cell->Get<Image>()) image->color = Colours(colors[i].Color).first;
            FadeIn(cell, static_cast<int>(i));
            cells.emplace_back(cell);
        }
        KindBuilt(materials[static_cast<size_t>(index)].Code);
    }
    // Set on both paths, since the kinds share one row: a template 120 wide gives a step of 133.5,
    // and ten colours a row of 1348.5.
    if (auto* row = dynamic_cast<RectTransform*>(colorTemplate->GetTransform()->Parent()))
        row->SetSizeDelta({step * static_cast<float>(colors.size()) + kCellGap, 0});
    categoryIndex = index;
}

void FilmColorSubView::ColourStep(SceneObject* cell) {
    if (categoryIndex < 0) return;
    if (categoryIndex != usingCategoryIndex) {
        usingCategoryIndex = categoryIndex;
        ColorHelper::CurrentMaterial = materials[static_cast<size_t>(categoryIndex)].Code;
        ColorHelper::OnMaterialChanged.Invoke(ColorHelper::CurrentMaterial, true);
    }
    const auto film =
        std::find_if(colors.begin(), colors.end(), [&](const Film& f) { return std::to_string(f.Id) == cell->Name(); });
    if (film == colors.end()) return;
    const auto [main, sub] = Colours(film->Color);
    ColorHelper::OnFilmChanged.Invoke(brandId, film->Id, main, sub);
    // Tapping the chosen cell again still raises the film event above but skips the sound, the
    // size change and the card.
    if (cell == colorSelected.Get()) return;
    SoundPlayer::PlayOneShot("color");
    if (colorSelected) Mark(colorSelected.Get(), kUnselectedSize, unSelectedTex);
    colorSelected = cell;
    Mark(cell, kSelectedSize, selectedTex);

    ProductDetail model;
    model.Name = film->Name;
    model.Price = film->Price;
    model.Details = film->Details;
    model.Id = film->Id;
    model.BrandThumb = brandThumb;
    if (detailView)
        detailView->PassValue(model);
    else
        detailView = UIManager::AddToCurrentView<ProductDetailView>(model);
}

// The stroke picture changes at once, while the size runs over 0.25 s from whatever it is now:
// halfway from 120 x 306 to 131 x 343 it is 125.5 x 324.5. The Ref keeps the tween callback from
// touching a destroyed rect.
void FilmColorSubView::Mark(SceneObject* cell, Vector2 size, const std::string& sprite) {
    if (Transform* stroke = cell->GetTransform()->Find("Stroke"))
        if (auto* image = stroke->Get<Image>()) image->spriteName = sprite;
    RectTransform* rect = RectOf(cell);
    const Vector2 from = rect->SizeDelta();
    Ref<RectTransform> target(rect);
    Tweens::To(0.0f, 1.0f, kFadeSeconds, [target, from, size](float t) {
        if (target) target->SetSizeDelta(from + (size - from) * t);
    }).SetTarget(rect);
}

void FilmColorSubView::CloseDetailView() {
    if (detailView) UIManager::Remove(detailView.Get());
    // Cleared so that the next colour adds a new card in place of passing its model to the removed
    // one.
    detailView = nullptr;
}
