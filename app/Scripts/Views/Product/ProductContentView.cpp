/*
 * Takes a tap on a style tile to a filtered product row, and a tap on a product tile to a bundle
 * load, a call to ChangeProduct, a card and an undo step. InitProducts copies the matching entries
 * of contents into choiceProducts, and a tile is tied to its entry only by its name, the product
 * id as text. LoadProduct is a coroutine and compares bundleHelper with its own helper to learn
 * whether its choice still stands. Undo and redo take another path: they load without waiting and
 * rebuild the card with init true, so that the swatch handlers stay silent and record no further
 * step.
 */
#include "Views/Product/ProductContentView.h"

#include <algorithm>
#include <cmath>

#include "Helper/CacheHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/Input.h"
#include "engine/UI/Text.h"

using namespace engine;

namespace {
constexpr int kLoaded = 2, kFailed = 3;
// Added to the negated left padding: with a padding of 40 the return button slides out to x =
// -150.
constexpr float kHiddenReturnX = -110;
constexpr float kBrandShownY = 220, kBrandHiddenY = -1700, kBrandCloseSeconds = 0.5f;

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Adds the group on first use, so a list can be faded whether or not its object came with one.
CanvasGroup* GroupOf(SceneObject* object) {
    CanvasGroup* group = object->Get<CanvasGroup>();
    return group ? group : object->Add<CanvasGroup>();
}

// Visits all products with no early exit, so a caller that wants the first match has to keep its
// own test, as FindProduct does.
template <class Fn>
void ForEachProduct(const std::vector<Models::ProductBrand>& brands, Fn fn) {
    for (const auto& brand : brands)
        for (const auto& product : brand.Products) fn(brand, product);
}
}  // namespace

void ProductContentView::SerializeFields(FieldVisitor& v) {
    v("assetType", assetType);
    v("colorRect", colorRect);
    v("brandSubView", brandSubView);
}

// The children are looked up by name and used here and in Start without a null check, so the
// panel's hierarchy must contain Style, Items and Return.
void ProductContentView::Awake() {
    styles = GetTransform()->Find("Style")->GetSceneObject();
    products = GetTransform()->Find("Items")->GetSceneObject();
    stylesReturnBtn = GetTransform()->Find<Button>("Return");
}

void ProductContentView::Start() {
    stylesReturnBtn->onClick.Subscribe([this] { ReturnToStyles(); });
    choiceProducts.clear();
    if (auto* list = styles->Get<ListItems>())
        list->OnSelectItem.Subscribe([this](SceneObject* tile) { OnSelectStyle(tile); });
    // Switching tabs would otherwise leave the brand panel open over another tab, with the tool
    // bar still hidden.
    if (auto* tabs = GetInParent<TabControl>())
        tabs->OnValueChanged.Subscribe([this](Transform*, Transform*) {
            if (brandSubView && brandSubView->GetSceneObject()->ActiveSelf()) CloseBrandView();
        });
    if (brandSubView) brandSubView->OnSelected = [this](const std::string& name) { OnBrandSelected(name); };
}

void ProductContentView::Update() {
    // The panel stays active while it slides out, so brandHiding is tested too; without it a
    // second press would start the closing tween again.
    if (!Input::GetMouseButtonDown(0) || !brandSubView || !brandSubView->GetSceneObject()->ActiveSelf() || brandHiding)
        return;
    // A press on this panel is left to its tiles, because the Brand tile toggles the brand panel
    // itself.
    if (!UIUtility::IsHit(brandSubView->GetSceneObject()) && !UIUtility::IsHit(GetSceneObject())) CloseBrandView();
}

bool ProductContentView::TransitionsSettled() { return transitions_.Settled(); }

// Only tweens registered here count for TransitionsSettled. The closing slide of the brand panel
// and the marker's slide are started directly, so they do not make a tap be dropped. The returned
// reference lets the caller chain the easing and the completion handler.
Tween& ProductContentView::Transition(Tween tween) { return transitions_.Add(std::move(tween)); }

void ProductContentView::OnDestroy() {
    // A screen left with the brand panel open gives the tool bar back to the screen below.
    if (brandSubView && brandSubView->GetSceneObject()->ActiveSelf())
        if (ToolsView* tools = ToolsView::Instance()) tools->HideOrShow(true, true);
    ReleaseBundle();
    LoadAnimeHelper::Close();
    // The group is the object's name, the same one InitProducts loads the tile pictures under;
    // renaming the object in between would leave those textures behind.
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
}

// --- lists

void ProductContentView::OnSelectStyle(SceneObject* tile) {
    // A tap during a list transition ends here, so two rows are not built over one another.
    if (!tile || !TransitionsSettled()) return;
    const bool brandOpen = brandSubView && brandSubView->GetSceneObject()->ActiveSelf();
    if (tile->Name() == "Brand") {
        // While the panel slides out the Brand tile does nothing; at other times it opens or
        // closes the panel.
        if (brandHiding || !brandSubView) return;
        if (brandOpen)
            CloseBrandView();
        else
            OpenBrandView();
        return;
    }
    if (brandOpen && !brandHiding) CloseBrandView();
    // The brand id is read only for the type "Brand", so -1 is a mere filler for the other styles.
    InitProducts(tile->Name(), -1);
}

// --- the brand panel

void ProductContentView::OpenBrandView() {
    HideOrShowBrand(false);
    // Active from the start of the slide: this flag is what Update, OnSelectStyle and OnDestroy
    // read as "the brand panel is open".
    brandSubView->GetSceneObject()->SetActive(true);
    auto* rect = RectOf(brandSubView->GetTransform());
    Transition(Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, kBrandShownY}, kSlideSeconds))
        .SetEase(Ease::InOutQuad)
        .OnComplete([panel = Ref(this)] {
            // The panel gets its brands only once the slide has ended. The Ref covers this view
            // being destroyed during the tween.
            if (panel && panel->brandSubView) panel->brandSubView->Init(panel->contents);
        });
}

void ProductContentView::CloseBrandView() {
    if (!brandSubView) return;
    // Set until the tween completes, since the object is still active on its way out and
    // ActiveSelf alone cannot tell closing from open.
    brandHiding = true;
    HideOrShowBrand(true);
    auto* rect = RectOf(brandSubView->GetTransform());
    Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, kBrandHiddenY}, kBrandCloseSeconds)
        .SetEase(Ease::InOutQuad)
        .OnComplete([panel = Ref(this)] {
            if (!panel) return;
            if (panel->brandSubView) panel->brandSubView->GetSceneObject()->SetActive(false);
            panel->brandHiding = false;
        });
}

// Apart from "More", the name is a brand id as text. A name that is no number, or one too large
// for an int, is ignored and the panel stays open.
void ProductContentView::OnBrandSelected(const std::string& name) {
    if (name == "More") {
        UIManager::Show("ContactView");
        return;
    }
    int id = 0;
    try {
        id = std::stoi(name);
    } catch (const std::exception&) {
        return;
    }
    InitProducts("Brand", id);
    CloseBrandView();
}

void ProductContentView::HideOrShowBrand(bool show) {
    if (ToolsView* tools = ToolsView::Instance()) tools->HideOrShow(show, true);
    // With show false the card gets HideOrShow(false, true) and slides away without leaving its
    // show button; with show true it expands again and the guiding tips are left as they are.
    if (detailView) detailView->HideOrShow(show, !show);
}

void ProductContentView::InitProducts(const std::string& type, int brandId) {
    // The completion handler holds the list itself and not this view, so it needs no check that
    // the view is still alive.
    Ref<SceneObject> styleList = styles;
    Transition(Tweens::Fade(GroupOf(styles), 0, kFadeSeconds)).OnComplete([styleList] {
        if (styleList) styleList->SetActive(false);
    });
    stylesReturnBtn->GetSceneObject()->SetActive(true);
    Transition(Tweens::AnchorPosX(RectOf(stylesReturnBtn->GetTransform()), 0, kSlideSeconds));

    // The old row goes at once, without a fade, and every call clones a new one from the Items
    // template, which itself is never filled.
    if (productsInstance) Object::Destroy(productsInstance.Get());
    productsInstance = Instantiate(products.Get(), products->GetTransform()->Parent());
    productsInstance->SetActive(true);
    CanvasGroup* rowGroup = GroupOf(productsInstance);
    // The fade starts from the current alpha, so the row is made invisible first.
    rowGroup->alpha = 0;
    Transition(Tweens::Fade(rowGroup, 1, kFadeSeconds));
    if (auto* list = productsInstance->GetInChildren<ListItems>(Inactive::Included))
        list->OnSelectItem.Subscribe([this](SceneObject* tile) { OnProductSelected(tile); });

    choiceProducts.clear();
    for (auto& brand : contents) {
        // Finds the rim style whose code is the requested type. An unknown code gives null and
        // lists no product, which leaves the row with the template tile alone.
        const auto* style = [&]() -> const Models::RimStyle* {
            for (const auto& s : ConfigHelper::RimStyles())
                if (s.Code == type) return &s;
            return nullptr;
        }();
        for (auto& product : brand.Products) {
            // "Choice" takes featured products of all brands, "Brand" those of the one brand, and
            // a style code those whose Style is that style's id.
            const bool listed = type == "Choice"  ? product.Choice
                                : type == "Brand" ? brand.Id == brandId
                                                  : style && product.Style == style->Id;
            if (!listed) continue;
            // The product record is passed on without its brand, so the logo is stored in it
            // before the copy is made; the card reads it from there.
            product.BrandThumb = brand.Thumb;
            choiceProducts.push_back(product);
        }
    }

    Transform* content = productsInstance->GetTransform()->Find("Viewport/Content");
    SceneObject* cellTemplate = content->Find("Template")->GetSceneObject();
    selectRect = content->Find<RectTransform>("Select", Lookup::Optional);
    // The marker's resting x, over the template tile, is the origin from which MoveMarker counts.
    // It is read afresh for each row because the marker belongs to the clone.
    if (selectRect) selectRectOffset = selectRect->AnchoredPosition().x;
    const std::string group = GetSceneObject()->Name();
    UIUtility::InstantiateListTemplate(choiceProducts, cellTemplate, false, 0, true, [&](int i, SceneObject* cell) {
        const Models::ProductContent& product = choiceProducts[static_cast<size_t>(i)];
        // This name is the key by which OnProductSelected finds the product again.
        cell->SetName(std::to_string(product.Id));
        Transform* t = cell->GetTransform();
        if (auto* picture = t->Find<RawImage>("Picture", Lookup::Optional))
            WebTextureHelper::Load(product.Thumb, group, picture, {}, {});
        if (auto* name = t->Find<Text>("Name", Lookup::Optional)) name->text = product.Name;
    });
    // The new row was added under the same parent as the button, so the button is moved behind it
    // in the order to stay in front on screen.
    stylesReturnBtn->GetTransform()->SetAsLastSibling();
}

void ProductContentView::ReturnToStyles() {
    if (!TransitionsSettled()) return;
    styles->SetActive(true);
    Transition(Tweens::Fade(GroupOf(styles), 1, kFadeSeconds));
    Ref<SceneObject> button = stylesReturnBtn->GetSceneObject();
    // With a left padding of 40 this gives -40 - 110 = -150.
    const float hiddenX = -static_cast<float>(UIManager::Padding().left) + kHiddenReturnX;
    Transition(Tweens::AnchorPosX(RectOf(button->GetTransform()), hiddenX, kSlideSeconds)).OnComplete([button] {
        if (button) button->SetActive(false);
    });
    if (!productsInstance) return;
    // The row is held on its own because productsInstance may point to a newer row by the time the
    // fade ends.
    Ref<SceneObject> row = productsInstance;
    Transition(Tweens::Fade(GroupOf(row), 0, kFadeSeconds)).OnComplete([panel = Ref(this), row] {
        if (!row || !panel) return;
        // If another row has taken over, the bundle may belong to a choice made there, so only the
        // row that is still current releases it.
        if (row == panel->productsInstance) panel->ReleaseBundle();
        Object::Destroy(row.Get());
    });
}

// --- choosing

bool ProductContentView::IsAvailable(const Models::ProductContent&) { return true; }

void ProductContentView::OnProductSelected(SceneObject* tile) {
    if (!tile) return;
    int index = -1;
    // Matches on the id as text and runs to the end, so with a repeated id the last entry wins.
    // The template tile bears no product id and leaves index at -1, which stands for the car's own
    // part.
    for (size_t i = 0; i < choiceProducts.size(); ++i)
        if (std::to_string(choiceProducts[i].Id) == tile->Name()) index = static_cast<int>(i);
    if (index == -1) {
        // A bundle that is still loading, or has failed, is dropped so that it cannot be fitted
        // after the own part is back.
        if (bundleHelper && bundleHelper->Progress() != kLoaded) {
            bundleHelper->Destroy(true);
            LoadAnimeHelper::Hide();
        }
        ChangeProduct(nullptr, nullptr);
        RemoveCard();
        // Must come before the two ids are cleared: they are the state that undo returns to.
        PushStep(productId, colorId, 0, 0, false);
        productId = 0;
        colorId = 0;
        SetOtherTip(0);
        MoveMarker(index);
        return;
    }
    // A copy, because the list can be rebuilt by another style while the bundle is loading.
    const Models::ProductContent product = choiceProducts[static_cast<size_t>(index)];
    // A product without a bundle only reports an error; the marker and the current product stay as
    // they are.
    if (product.Bundle.empty()) {
        EventHelper::ErrorHandle(-1, "该产品尚未上线！");
        return;
    }
    if (!IsAvailable(product)) return;
    StartCoroutine(LoadProduct(product, Ref<SceneObject>(tile)));
    // The marker moves at the tap and does not wait for the download.
    MoveMarker(index);
}

// Both the awaited load and the undo load get their cache name here, so the same product gives the
// same name in both.
std::shared_ptr<BundleHelper> ProductContentView::NewBundle(const Models::ProductContent& product, bool async) const {
    return std::make_shared<BundleHelper>(product.Bundle, async,
                                          CacheHelper::GetCacheName(assetType, product.Id, product.Bundle, -1));
}

void ProductContentView::ReleaseBundle() {
    // The pointer is kept after the call, so the next choice finds the helper again and may
    // destroy it a second time.
    if (bundleHelper) bundleHelper->Destroy(false);
}

// The parameters are taken by value because the coroutine outlives the call that started it, and
// references would dangle at the first co_await.
Routine ProductContentView::LoadProduct(Models::ProductContent product, Ref<SceneObject> tile) {
    const std::shared_ptr<BundleHelper> previous = bundleHelper;
    if (previous) {
        previous->Destroy(false);
        LoadAnimeHelper::Hide();
    }
    const std::shared_ptr<BundleHelper> mine = NewBundle(product, true);
    // From here on bundleHelper marks the current choice; a later tap replaces it, and comparing
    // it with mine reveals that.
    bundleHelper = mine;
    Routine download = LoadAnimeHelper::ShowDownload(mine, tile, loadAnimeViewSize);
    co_await std::move(download);
    // The overlay is hidden only while this load is the current one, since otherwise it may
    // already be showing the progress of a newer choice.
    if (mine->Progress() != kLoaded && bundleHelper == mine) LoadAnimeHelper::Hide();
    while (mine->Progress() < kLoaded) co_await NextFrame{};
    if (mine->Progress() == kFailed) {
        EventHelper::ErrorHandle(-1, "获取资源失败！");
        mine->Destroy(true);
        co_return;
    }
    // Destroyed by a later choice, the template tile or the list going: that choice stands.
    if (mine->Progress() != kLoaded || bundleHelper != mine) co_return;
    LoadAnimeHelper::Hide();
    // The model is fitted first and the card follows a frame later, so ProductChosen works on a
    // car that already wears the product.
    ChangeProduct(mine->Load<Template>(), &product);
    co_await NextFrame{};
    ProductChosen(product);
}

// The product's first colour is taken, or 0 when it has none. Selecting with init false switches
// that swatch on through its handler, which is how the colour reaches ChangeColor. The previous
// ids are kept aside for the undo step before the new ones overwrite them.
void ProductContentView::ProductChosen(const Models::ProductContent& product) {
    const int color = product.Colors.empty() ? 0 : product.Colors.front().Id;
    const int fromProduct = productId, fromColor = colorId;
    SelectProduct(product, color, false);
    PushStep(fromProduct, fromColor, product.Id, color, false);
    productId = product.Id;
    colorId = color;
    SetOtherTip(color);
}

// Going from product 5 in colour 2 to product 9 in colour 31 stores both pairs, and the callback
// replays whichever pair it is handed. The step can outlive this panel, so it holds a Ref and does
// nothing once the panel is gone. Without a tool bar no step is recorded.
void ProductContentView::PushStep(int fromProduct, int fromColor, int toProduct, int toColor, bool colorStep) {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    Ref<ProductContentView> panel(this);
    tools->AddStep(std::make_unique<Step<int, int>>(
        fromProduct, fromColor, toProduct, toColor,
        [panel, colorStep](const int& p, const int& c) {
            if (!panel) return;
            if (colorStep)
                panel->ChangeColorStep(p, c);
            else
                panel->ChangeProductStep(p, c);
        },
        true));
}

// --- the card

void ProductContentView::SelectProduct(const Models::ProductContent& product, int color, bool init) {
    const ProductDetail model(product, assetType);
    // An existing card is refilled in place; a new one is made only when there is none.
    if (detailView)
        detailView->PassValue(model);
    else
        detailView = UIManager::AddToCurrentView<ProductDetailView>(model);
    if (!detailView) return;
    if (colorRect) {
        // The swatches live inside the card while it is shown, and as its "other" object they fade
        // in and out with it. RemoveCard has to take them out again.
        colorRect->SetParent(detailView->GetTransform(), KeepPose::Local);
        detailView->other = colorRect->GetSceneObject();
    }
    detailView->GetTransform()->SetAsFirstSibling();
    InitColors(product.Colors, color, init);
}

void ProductContentView::InitColors(const std::vector<Models::ProductColor>& colors, int color, bool init) {
    if (!colorRect || colorRect->ChildCount() == 0) return;
    // Child 0 is the template and survives. The old toggles leave their group first, so that
    // swatches being destroyed no longer affect which one is on.
    for (int i = colorRect->ChildCount() - 1; i >= 1; --i) {
        SceneObject* swatch = colorRect->GetChild(i)->GetSceneObject();
        if (auto* toggle = swatch->Get<Toggle>()) toggle->SetGroup(nullptr);
        Object::Destroy(swatch);
    }
    // Set before any swatch is switched on, because the handler uses it as the colour a step
    // starts from.
    lastSwatchColor_ = color;
    SceneObject* swatchTemplate = colorRect->GetChild(0)->GetSceneObject();
    constexpr float kSwatchSpacing = -12.5f;
    int on = -1;
    std::vector<Ref<Toggle>> toggles;
    UIUtility::InstantiateListTemplate(
        colors, swatchTemplate, true, kSwatchSpacing, false, [&](int i, SceneObject* cell) {
            const Models::ProductColor& c = colors[static_cast<size_t>(i)];
            cell->SetName(std::to_string(c.Id));
            if (auto* label = cell->GetInChildren<Text>(Inactive::Included)) label->text = c.Name;
            if (c.Id == color) on = i;
            auto* toggle = cell->Get<Toggle>();
            // Null toggles are stored as well, so that positions in this list stay equal to
            // positions in colors.
            toggles.emplace_back(toggle);
            if (!toggle) return;
            Ref<ProductContentView> panel(this);
            toggle->onValueChanged.Subscribe([panel, c](bool isOn) {
                // The swatch being switched off notifies too; acting on it would apply and record
                // the colour just left.
                if (!isOn || !panel) return;
                panel->ChangeColor(c);
                // The starting colour comes from lastSwatchColor_ because a swatch tap does not
                // update colorId.
                panel->PushStep(panel->productId, panel->lastSwatchColor_, panel->productId, c.Id, true);
                panel->lastSwatchColor_ = c.Id;
            });
        });
    // With colours 31 and 32 and color 32, on is 1. A colour of 0, or one not in the list, leaves
    // it at -1 and no swatch is switched on.
    if (on < 0 || !toggles[static_cast<size_t>(on)]) return;
    if (init)
        toggles[static_cast<size_t>(on)]->SetIsOnWithoutNotify(true);
    else
        toggles[static_cast<size_t>(on)]->SetIsOn(true);
}

void ProductContentView::MoveMarker(int index) {
    if (!selectRect) return;
    selectRect->GetSceneObject()->SetActive(true);
    // Slot 0 is the template tile, hence index + 1. With an offset of 10 and a marker 120 wide,
    // index 2 goes to 10 + 120 * 3 = 370 and index -1 to 10. This relies on the marker being as
    // wide as the step from tile to tile.
    Tweens::AnchorPosX(selectRect, selectRectOffset + selectRect->SizeDelta().x * static_cast<float>(index + 1),
                       kSlideSeconds);
}

void ProductContentView::RemoveCard() {
    if (!detailView) return;
    // The swatch panel is moved out to this view's grandparent first, or it would be removed along
    // with the card.
    if (colorRect && GetTransform()->Parent() && GetTransform()->Parent()->Parent())
        colorRect->SetParent(GetTransform()->Parent()->Parent(), KeepPose::Local);
    UIManager::Remove(detailView.Get());
    detailView = nullptr;
}

// Searches all brands and not just the current row. The result points into contents and is valid
// only until that list changes.
const Models::ProductContent* ProductContentView::FindProduct(int id) const {
    const Models::ProductContent* found = nullptr;
    ForEachProduct(contents, [&](const auto&, const Models::ProductContent& product) {
        if (!found && product.Id == id) found = &product;
    });
    return found;
}

void ProductContentView::InitProductDetailView(int id, int color) {
    productId = id;
    colorId = color;
    int index = -1;
    for (size_t i = 0; i < choiceProducts.size(); ++i)
        if (choiceProducts[i].Id == id) index = static_cast<int>(i);
    // A product in the current row gets the marker and the card; one found only in contents gets
    // the card with the marker hidden. Id 0 puts the marker on the template tile and removes the
    // card, and an unknown id removes the card with the marker hidden.
    if (id != 0 && index >= 0) {
        MoveMarker(index);
        SelectProduct(choiceProducts[static_cast<size_t>(index)], color, true);
        return;
    }
    if (id != 0) {
        if (selectRect) selectRect->GetSceneObject()->SetActive(false);
        if (const Models::ProductContent* product = FindProduct(id)) {
            SelectProduct(*product, color, true);
            return;
        }
    } else {
        MoveMarker(index);
    }
    RemoveCard();
}

void ProductContentView::SetOtherTip(int color) {
    // The tip belongs to the card, so ProductChosen calls this only after SelectProduct has made
    // one.
    if (!detailView) return;
    if (color == 0) {
        if (detailView->otherTip) detailView->otherTip->SetActive(false);
        return;
    }
    const char* kind = nullptr;
    switch (assetType) {
        case AssetType::Tire: kind = "Tire"; break;
        case AssetType::Caliper: kind = "Caliper"; break;
        case AssetType::BrakeDisc: kind = "BrakeDisc"; break;
        case AssetType::Rim: kind = "Rim"; break;
        case AssetType::CarPaint: kind = "CarPaint"; break;
        case AssetType::WindowGlass: kind = "WindowGlass"; break;
        case AssetType::LampShell: kind = "LampShell"; break;
        case AssetType::Nut: kind = "Nut"; break;
        default: break;
    }
    // For AssetType::Rim the path becomes "GuidingTips/ProductDetailView_Other_Rim"; a kind
    // outside the switch keeps the path it had.
    if (kind && detailView->m_otherTipView)
        detailView->m_otherTipView->localizePath = std::string("GuidingTips/ProductDetailView_Other_") + kind;
    if (detailView->otherTip) detailView->otherTip->SetActive(true);
}

// --- undo and redo

void ProductContentView::ChangeColorStep(int id, int color) {
    ForEachProduct(contents, [&](const auto&, const Models::ProductContent& product) {
        if (product.Id != id) return;
        for (const auto& c : product.Colors)
            if (c.Id == color) ChangeColor(c);
    });
    // Rebuilds the card after the colour is applied; init true marks the swatch without its
    // handler, so replaying does not add a step.
    InitProductDetailView(id, color);
}

void ProductContentView::ChangeProductStep(int id, int color) {
    SetOtherTip(color);
    const Models::ProductContent* product = FindProduct(id);
    const std::shared_ptr<BundleHelper> replaced = bundleHelper;
    if (replaced) {
        // The previous bundle is let go before the replacement is loaded, and a LoadProduct still
        // waiting on it finds another helper in bundleHelper and ends.
        replaced->Destroy(false);
        LoadAnimeHelper::Hide();
    }
    if (product) {
        // Created with async false, so the template can be loaded on the next line without waiting
        // for progress.
        bundleHelper = NewBundle(*product, false);
        ChangeProduct(bundleHelper->Load<Template>(), product);
        // The refitted product comes back with the colour it wore, so that the car is as it was.
        for (const auto& c : product->Colors)
            if (c.Id == color) ChangeColor(c);
        InitProductDetailView(id, color);
    } else {
        // Id 0, or a product no longer in contents, puts the car's own part back and removes the
        // card.
        ChangeProduct(nullptr, nullptr);
        InitProductDetailView(0, 0);
    }
}

void ProductContentView::ChangeColor(const Models::ProductColor&) {}

void ProductContentView::ChangeProduct(const std::shared_ptr<const Template>&, const Models::ProductContent*) {}
