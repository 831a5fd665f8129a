/*
 * Builds a row of tiles from the catalogue categories of one kind and slides in a panel with the
 * pictures of the chosen one. A tile carries its category id as its object name, which
 * OnSelectItem reads back and passes to SelectDecalCategory. categoryId holds the state: -1 means
 * closed, another value is the open category, and choosing that one again closes the panel.
 * Opening hides the host's own panels and Close brings them back.
 */
#include "Views/Decal/DecalCategorySubView.h"

#include <charconv>

#include "Helper/ConfigHelper.h"
#include "UIExtensions/ListItems.h"
#include "Utility/InputHelper.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Decal/DecalView.h"
#include "Views/Wheel/TireWordSubView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DecalCategorySubView)

namespace {
constexpr float kSeconds = 0.25f;
constexpr float kOpenY = 220, kClosedY = -1700;
constexpr std::string_view kTyre = "Tire_";

bool IsTyre(const std::string& name) { return name.starts_with(kTyre); }

// Erases the marker wherever it occurs, not just at the front, so "Tire_Tire_A" becomes "A".
std::string WithoutTyre(std::string name) {
    for (size_t at; (at = name.find(kTyre)) != std::string::npos;) name.erase(at, kTyre.size());
    return name;
}

RectTransform* RectOf(const Component* c) { return dynamic_cast<RectTransform*>(c->GetTransform()); }
}  // namespace

void DecalCategorySubView::SerializeFields(FieldVisitor& v) {
    v("decalType", type);
    v("template", tileTemplate);
    v("selectRect", selectRect);
    v("decalSubView", decalSubView);
}

// Kind 3 goes by the name prefix and ignores Type; other kinds need a matching Type and no prefix.
// A category of Type 1 named "Tire_A" is thus listed under kind 3 and not under kind 1.
std::vector<Models::DecalCategory> DecalCategorySubView::CategoriesOf(const std::vector<Models::DecalCategory>& all,
                                                                      int kind) {
    std::vector<Models::DecalCategory> shown;
    for (const auto& category : all)
        if (kind == 3 ? IsTyre(category.Name) : category.Type == kind && !IsTyre(category.Name))
            shown.push_back(category);
    return shown;
}

void DecalCategorySubView::Start() {
    if (const auto& content = ConfigHelper::GenericContent()) decalCategorys = CategoriesOf(content->Decals, type);
    if (tileTemplate) {
        auto* templateRect = dynamic_cast<RectTransform*>(tileTemplate->GetTransform());
        const float w = templateRect->SizeDelta().x;
        Transform* tiles = templateRect->Parent();
        // Tiles stand one template width apart. With a width of 200 and three categories they sit
        // at x 0, 200 and 400, and the row is made 800 wide, one width more than the tiles fill.
        for (size_t i = 0; i < decalCategorys.size(); ++i) {
            SceneObject* tile = Instantiate(tileTemplate.Get(), tiles);
            tile->SetActive(true);
            tile->SetName(std::to_string(decalCategorys[i].Id));
            dynamic_cast<RectTransform*>(tile->GetTransform())->SetAnchoredPosition({w * static_cast<float>(i), 0});
            if (Text* label = tile->GetInChildren<Text>()) label->text = WithoutTyre(decalCategorys[i].Name);
        }
        if (auto* tilesRect = dynamic_cast<RectTransform*>(tiles))
            tilesRect->SetSizeDelta({w * static_cast<float>(decalCategorys.size() + 1), tilesRect->SizeDelta().y});
        if (auto* items = tiles->GetSceneObject()->Get<ListItems>())
            items->OnSelectItem.Subscribe([this](SceneObject* tile) { OnSelectItem(tile); });
    }
    if (auto* tabs = GetSceneObject()->GetInParent<TabControl>())
        tabs->OnValueChanged.Subscribe([this](Transform*, Transform*) { TypeChanged(); });
    if (auto* host = GetSceneObject()->GetInParent<ViewBehaviour>()) parent = host->GetTransform();
    // Passing the open id takes the toggle branch of SelectDecalCategory, so a finished pick
    // closes the panel. The Ref is tested first because the panel may outlive this bar.
    if (decalSubView)
        decalSubView->OnAddDecal = [this, bar = Ref<DecalCategorySubView>(this)] {
            if (bar && categoryId != -1) SelectDecalCategory(categoryId);
        };
}

void DecalCategorySubView::OnSelectItem(SceneObject* tile) {
    // The event may name an object inside a tile, so climb to the direct child of the row. Running
    // out of parents gives null and the tap is dropped.
    while (tile && tile->GetTransform()->Parent() != tileTemplate->GetTransform()->Parent())
        tile = tile->GetTransform()->Parent() ? tile->GetTransform()->Parent()->GetSceneObject() : nullptr;
    if (!tile) return;
    const std::string& name = tile->Name();
    int id = 0;
    // The whole name must be a number: "12" selects category 12, while "12a" or an empty name is
    // ignored.
    const auto [at, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (error == std::errc() && at == name.data() + name.size()) SelectDecalCategory(id);
}

void DecalCategorySubView::SelectDecalCategory(int id) {
    if (id == categoryId) {
        Close();
        return;
    }
    const auto found = std::find_if(decalCategorys.begin(), decalCategorys.end(),
                                    [id](const Models::DecalCategory& c) { return c.Id == id; });
    if (found == decalCategorys.end()) return;
    const float index = static_cast<float>(found - decalCategorys.begin());
    // An empty category is never opened: the user gets a tip, and a category that was open is
    // closed.
    if (found->Decals.empty()) {
        EventHelper::InfoTipsHandle("该类别下暂无内容！");
        if (categoryId != -1) Close();
        return;
    }
    // A close still under way would otherwise keep moving the panel and switch it off at its end,
    // after it had been reopened.
    frameTween.Kill();
    panelTween.Kill();
    if (categoryId == -1) {
        selectRect->GetSceneObject()->SetActive(true);
        selectRect->SetAnchoredPosition({selectRect->SizeDelta().x * index, selectRect->AnchoredPosition().y});
        if (auto* group = selectRect->GetSceneObject()->Get<CanvasGroup>())
            frameTween = Tweens::Fade(group, 0.3f, kSeconds);
        // The panel slides in with an empty list and gets its pictures when the slide ends. They
        // are copied into the callback, which therefore doesn't depend on decalCategorys.
        decalSubView->Init({}, type);
        decalSubView->GetSceneObject()->SetActive(true);
        RectTransform* panel = RectOf(decalSubView.Get());
        const std::vector<Models::CarDecal> pictures = found->Decals;
        panelTween = Tweens::AnchorPos(panel, {panel->AnchoredPosition().x, kOpenY}, kSeconds)
                         .SetEase(Ease::InOutQuad)
                         .OnComplete([view = decalSubView, pictures, kind = type] {
                             if (view) view->Init(pictures, kind);
                         });
        HostPanels(false);
    } else {
        frameTween = Tweens::AnchorPosX(selectRect.Get(), selectRect->SizeDelta().x * index, kSeconds);
        decalSubView->Init(found->Decals, type);
    }
    categoryId = id;
}

void DecalCategorySubView::Close() {
    frameTween.Kill();
    panelTween.Kill();
    if (auto* group = selectRect->GetSceneObject()->Get<CanvasGroup>())
        frameTween = Tweens::Fade(group, 0, kSeconds).OnComplete([frame = selectRect] {
            if (frame) frame->GetSceneObject()->SetActive(false);
        });
    // Reset at once, not when the slide ends, so a tile tapped during the closing slide counts as
    // a fresh opening and not as a switch.
    categoryId = -1;
    RectTransform* panel = RectOf(decalSubView.Get());
    panelTween = Tweens::AnchorPos(panel, {panel->AnchoredPosition().x, kClosedY}, kSeconds)
                     .SetEase(Ease::InQuad)
                     .OnComplete([view = decalSubView] {
                         if (view) view->GetSceneObject()->SetActive(false);
                     });
    HostPanels(true);
}

// The test matters because Close would start its tweens and show the host's panels even with
// nothing open.
void DecalCategorySubView::TypeChanged() {
    if (categoryId != -1) Close();
}

// Both views are optional: without a host, or without either view on it, that step is skipped.
void DecalCategorySubView::HostPanels(bool show) {
    if (DecalView* host = parent ? parent->GetSceneObject()->Get<DecalView>() : nullptr) host->HideOrShow(show);
    if (TireWordSubView* lettering = parent ? parent->GetSceneObject()->GetInChildren<TireWordSubView>() : nullptr)
        lettering->HideOrShow(show);
}

void DecalCategorySubView::Update() {
    // While a category is open, a press closes it only if it hits neither the panel nor the host
    // view.
    if (categoryId == -1 || !InputHelper::MouseButtonDown() || !decalSubView) return;
    if (UIUtility::IsHit(decalSubView->GetSceneObject())) return;
    if (parent && UIUtility::IsHit(parent->GetSceneObject())) return;
    Close();
}
