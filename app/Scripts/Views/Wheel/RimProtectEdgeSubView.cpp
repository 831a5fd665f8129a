/*
 * Turns taps on tiles, swatches and undo steps into a protect edge on one axle, with that axle's
 * wheel record as the single source for what the page shows. A tile tap starts a coroutine that
 * loads the bundle, fits the model, opens the card, applies the first colour and then records one
 * undo step. Changes go through Fit and Paint, which take the axles as flags, so a replayed step
 * can reach an axle other than the one being edited. The current bundle handle doubles as the mark
 * of the latest choice: a load that finds another handle there gives up. The product list has to
 * be built before the marker or card is drawn, since both look the recorded id up in it.
 */
#include "Views/Wheel/RimProtectEdgeSubView.h"


#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/WebTextureHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/HSBColor.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Product/ProductDetail.h"
#include "Web/Helper/EventHelper.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RimProtectEdgeSubView)

namespace {
constexpr float kSlideSeconds = 0.25f;
constexpr float kSwatchSpacing = -12.5f;
// Values of BundleHelper::Progress(). Loading tests compare by order, so anything below kLoaded
// counts as still running.
constexpr int kLoaded = 2, kFailed = 3;
constexpr const char* kPage = "ProtectEdge";

// Dereferences WheelsBehaviour without a test, so callers check it first.
Configs::WheelConfig& Axle(bool front) {
    return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
}

// The swatch colour from the catalogue's html text; text that is not html gives transparent black.
Color SwatchColor(const Models::ProductColor& color) {
    return static_cast<Color>(HSBColor(color.ColorValue));
}
}  // namespace

void RimProtectEdgeSubView::SerializeFields(FieldVisitor& v) {
    v("template", template_);
    v("protectEdgeItems", protectEdgeItems);
    v("selectRect", selectRect);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
    v("colorRect", colorRect);
}

void RimProtectEdgeSubView::Start() {
    if (auto* tabs = GetInParent<TabControl>())
        tabs->OnValueChanged.Subscribe([this](Transform* previous, Transform* selected) { TabChanged(previous, selected); });
    // Remembered so that TabChanged can tell whether the axle was switched while another page was
    // open.
    frontWheelSelected = Front();
    contents = WheelHelper::OrEmpty(ConfigHelper::ProtectEdges());
    InitTiles();
    // The marker's resting place is slot 0 and has to be read before the first MoveMarker, which
    // slides the marker away from it.
    if (selectRect) selectRectOffset = selectRect->AnchoredPosition().x;
    if (protectEdgeItems) protectEdgeItems->OnSelectItem.Subscribe([this](SceneObject* tile) { OnProductSelected(tile); });
    InitProductDetailView();
    // Switching axles changes both toggles; the handler acts on the one turned on, so a switch
    // redraws once. While the page is inactive nothing is redrawn here, and TabChanged catches up
    // later.
    for (Toggle* toggle : {frontWheelToggle.Get(), rearWheelToggle.Get()})
        if (toggle)
            toggle->onValueChanged.Subscribe([this](bool on) {
                if (on && IsActiveAndEnabled() && CarHelper::WheelsBehaviour) InitProductDetailView();
            });
}

void RimProtectEdgeSubView::InitTiles() {
    choiceProducts.clear();
    for (const auto& brand : contents)
        for (auto product : brand.Products) {
            // The flat list drops the brand level, so each product takes its brand's picture
            // along. A product's position in this list also fixes its marker slot, index + 1.
            product.BrandThumb = brand.Thumb;
            choiceProducts.push_back(std::move(product));
        }
    if (!template_) return;
    Transform* row = template_->GetTransform()->Parent();
    // Keeps the template tile, which stands for "none", and the marker if it lives in the same
    // row. Walking backwards keeps the remaining indexes valid whenever a child leaves the row.
    for (int i = row->ChildCount() - 1; i >= 0; --i)
        if (SceneObject* tile = row->GetChild(i)->GetSceneObject(); tile != template_.Get() && (!selectRect || tile != selectRect->GetSceneObject()))
            Object::Destroy(tile);
    const std::string group = GetSceneObject()->Name();
    UIUtility::InstantiateListTemplate(choiceProducts, template_.Get(), false, 0, true, [&](int i, SceneObject* cell) {
        const Models::ProductContent& product = choiceProducts[static_cast<size_t>(i)];
        // The tile's name is the key OnProductSelected uses to find the product again, so it must
        // stay the plain id.
        cell->SetName(std::to_string(product.Id));
        if (auto* picture = cell->GetTransform()->Find<RawImage>("Picture", Lookup::Optional))
            WebTextureHelper::Load(product.Thumb, group, picture, {}, {});
        if (auto* name = cell->GetTransform()->Find<Text>("Name", Lookup::Optional)) name->text = product.Name;
    });
    auto* tile = dynamic_cast<RectTransform*>(template_->GetTransform());
    const float width = tile ? tile->SizeDelta().x : 0;
    const float count = static_cast<float>(choiceProducts.size());
    // The extra 1 is the template tile. With tiles 200 wide and 4 products, the x passed is 200 *
    // 5 + 150 = 1150, and the row then grows by 200 + 300 = 500.
    UIUtility::CreateMoreItem(row, {width * (count + 1) + 150, 0}, 200);
    if (auto* rowRect = dynamic_cast<RectTransform*>(row))
        rowRect->SetSizeDelta({rowRect->SizeDelta().x + width + 300, rowRect->SizeDelta().y});
}

void RimProtectEdgeSubView::OnDestroy() {
    if (bundleHelper) bundleHelper->Destroy(false);
    LoadAnimeHelper::Close();
    // The group is the object's name, as in InitTiles; a rename in between would leave the
    // pictures' group unmatched.
    WebTextureHelper::DestroyByGroup(GetSceneObject()->Name());
}

// --- choosing

RimProtectEdgeSubView::Choice RimProtectEdgeSubView::Current() const {
    // Without a car the result is {0, 0}, the same as an axle with no edge.
    if (!CarHelper::WheelsBehaviour) return {};
    const Configs::WheelConfig& axle = Axle(Front());
    return {axle.ProtectEdgeId, axle.ProtectEdgeColorId};
}

void RimProtectEdgeSubView::OnProductSelected(SceneObject* tile) {
    if (!tile || !CarHelper::WheelsBehaviour) return;
    if (tile->Name() == "More") {
        UIManager::Show("ContactView");
        return;
    }
    int index = -1;
    for (size_t i = 0; i < choiceProducts.size(); ++i)
        if (std::to_string(choiceProducts[i].Id) == tile->Name()) index = static_cast<int>(i);
    // No product id equals the tile's name, which is the case for the template tile: the edge is
    // taken off.
    if (index == -1) {
        if (bundleHelper && bundleHelper->Progress() != kLoaded) {
            bundleHelper->Destroy(true);
            LoadAnimeHelper::Hide();
        }
        // Has to be read before ChangeProduct overwrites the record, or the step would see no
        // difference and be dropped.
        const Choice before = Current();
        ChangeProduct(nullptr, nullptr);
        PushStep(before);
        CloseCard();
        MoveMarker(0);
        return;
    }
    const Models::ProductContent product = choiceProducts[static_cast<size_t>(index)];
    // Returns before the marker moves, so it stays on the earlier choice.
    if (product.Bundle.empty()) {
        EventHelper::ErrorHandle(-1, "该产品尚未上线！");
        return;
    }
    StartCoroutine(LoadProduct(product, Ref(tile)));
    MoveMarker(index + 1);
}

// The product is taken by value because the coroutine outlives the caller's local copy.
Routine RimProtectEdgeSubView::LoadProduct(Models::ProductContent product, Ref<SceneObject> tile) {
    const std::shared_ptr<BundleHelper> last = bundleHelper;
    if (last) {
        // An unfinished download still has its progress display up; it is hidden and given a frame
        // before the next one is shown.
        const bool unfinished = last->Progress() != kLoaded;
        last->Destroy(false);
        if (unfinished) {
            LoadAnimeHelper::Hide();
            co_await NextFrame{};
        }
    }
    // This run's own handle. Comparing it with bundleHelper after a wait shows whether a later tap
    // or a replay has taken over.
    const auto mine = std::make_shared<BundleHelper>(
        product.Bundle, true, CacheHelper::GetCacheName(AssetType::ProtectEdge, product.Id, product.Bundle, -1));
    bundleHelper = mine;
    Routine download = LoadAnimeHelper::ShowDownload(mine, tile, loadAnimeViewSize);
    co_await std::move(download);
    // After a takeover the display may belong to the newer download, so it is left alone.
    if (bundleHelper == mine) LoadAnimeHelper::Hide();
    // A bundle downloaded but failing to open ends with the same message as a failed download.
    while (mine->Progress() < kLoaded) co_await NextFrame{};
    if (mine->Progress() == kFailed) {
        EventHelper::ErrorHandle(-1, "获取资源失败！");
        mine->Destroy(true);
        co_return;
    }
    // Replaced by a later choice: that choice stands.
    if (mine->Progress() != kLoaded || bundleHelper != mine) co_return;
    // Read after the waits, so undo returns to what the axle held just before fitting, not to what
    // it held at the tap.
    const Choice before = Current();
    ChangeProduct(mine->Load<Template>(), &product);
    co_await NextFrame{};
    SelectProduct(product, nullptr);
    // The card marks the first swatch without notifying, so its colour has to be applied here.
    // Product and colour then make one step, for example {0, 0} to {12, 31}.
    if (!product.Colors.empty()) ChangeColor(product.Colors.front());
    PushStep(before);
}

void RimProtectEdgeSubView::ChangeProduct(const Model& model, const Models::ProductContent* product) {
    // Exactly one of the two flags is true, so a choice on the page touches a single axle.
    Fit(model, product, Front(), !Front());
}

void RimProtectEdgeSubView::Fit(const Model& model, const Models::ProductContent* product, bool front, bool rear) {
    if (!CarHelper::WheelsBehaviour) return;
    for (const bool axle : {true, false}) {
        if (axle ? !front : !rear) continue;
        // Colour ids belong to a product, so the old one is cleared with every fit; whoever wants
        // a colour calls Paint afterwards.
        Axle(axle).ProtectEdgeColorId = 0;
        Axle(axle).ProtectEdgeId = product ? product->Id : 0;
    }
    // A null product takes the edge off even if a model was passed.
    WheelHelper::ChangeProtectEdge(product ? model : nullptr, front, rear);
}

void RimProtectEdgeSubView::ChangeColor(const Models::ProductColor& color) { Paint(color, Front(), !Front()); }

void RimProtectEdgeSubView::Paint(const Models::ProductColor& color, bool front, bool rear) {
    if (!CarHelper::WheelsBehaviour) return;
    WheelHelper::ChangeProtectEdgeColor(front, rear, color.Code, SwatchColor(color));
    if (front) Axle(true).ProtectEdgeColorId = color.Id;
    if (rear) Axle(false).ProtectEdgeColorId = color.Id;
}

// --- undo and redo

void RimProtectEdgeSubView::PushStep(const Choice& before) const {
    ToolsView* tools = ToolsView::Instance();
    const Choice after = Current();
    // Choosing what is already fitted gives equal choices and adds no step, which keeps undo free
    // of steps that do nothing.
    if (!tools || before == after) return;
    // Captured by value, so the step returns to its own axle whichever toggle is on at undo time.
    const bool front = Front();
    tools->AddStep(std::make_unique<Step<Choice>>(
        before, after,
        [panel = Ref(const_cast<RimProtectEdgeSubView*>(this)), front](const Choice& choice) {
            if (panel) panel->Replay(front, choice);
        },
        true));
}

// Rebuilds a choice from its ids alone: open the bundle, fit, then paint. It adds no step of its
// own, so undoing does not grow the history.
void RimProtectEdgeSubView::Replay(bool front, const Choice& choice) {
    if (!CarHelper::WheelsBehaviour) return;
    const Models::ProductContent* product = FindProduct(choice.productId);
    if (bundleHelper) bundleHelper->Destroy(false);
    bundleHelper = nullptr;
    Model model;
    if (product && !product->Bundle.empty()) {
        bundleHelper = std::make_shared<BundleHelper>(
            product->Bundle, false,
            CacheHelper::GetCacheName(AssetType::ProtectEdge, product->Id, product->Bundle, -1));
        // Asks for the template at once, without the waiting loop of LoadProduct.
        model = bundleHelper->Load<Template>();
    }
    // If the template cannot be had, the product is dropped too: the edge comes off and the record
    // says 0 instead of naming an edge that is not on the car.
    Fit(model, model ? product : nullptr, front, !front);
    // Must follow Fit, which has just reset the colour id. A colour id not found in the product
    // leaves it at 0.
    if (product && model)
        for (const auto& color : product->Colors)
            if (color.Id == choice.colorId) Paint(color, front, !front);
    // The card shows one axle at a time, so a replay on the other axle leaves it as it is.
    if (IsActiveAndEnabled() && Front() == front) InitProductDetailView();
}

// --- the card

const Models::ProductContent* RimProtectEdgeSubView::FindProduct(int id) const {
    if (id == 0) return nullptr;
    for (const auto& product : choiceProducts)
        if (product.Id == id) return &product;
    return nullptr;
}

void RimProtectEdgeSubView::SelectProduct(const Models::ProductContent& product, const Models::ProductColor* color) {
    const ProductDetail model(product, AssetType::ProtectEdge);
    if (detailView)
        detailView->PassValue(model);
    else
        detailView = UIManager::AddToCurrentView<ProductDetailView>(model);
    if (!detailView) return;
    if (colorRect) {
        colorRect->GetSceneObject()->SetActive(true);
        // There is one colour strip, lent to the card while it is open; CloseCard takes it back.
        colorRect->SetParent(detailView->GetTransform(), KeepPose::Local);
        detailView->other = colorRect->GetSceneObject();
    }
    InitColors(product.Colors, color);
    SetOtherTip(static_cast<int>(product.Colors.size()));
}

void RimProtectEdgeSubView::SetOtherTip(int count) {
    if (!detailView) return;
    if (count > 0 && detailView->m_otherTipView)
        detailView->m_otherTipView->localizePath = "GuidingTips/ProductDetailView_Other_ProtectEdge";
    if (detailView->otherTip) detailView->otherTip->SetActive(count > 0);
}

void RimProtectEdgeSubView::InitColors(const std::vector<Models::ProductColor>& colors,
                                       const Models::ProductColor* color) {
    if (!colorRect || colorRect->ChildCount() == 0) return;
    // Child 0 is the template for the new swatches, so the loop stops at 1. Old toggles leave
    // their group first, so the group no longer counts swatches about to go.
    for (int i = colorRect->ChildCount() - 1; i >= 1; --i) {
        SceneObject* swatch = colorRect->GetChild(i)->GetSceneObject();
        if (auto* toggle = swatch->Get<Toggle>()) toggle->SetGroup(nullptr);
        Object::Destroy(swatch);
    }
    // With ids 31, 32, 33 and colour 32 the index is 1; no colour, or one not in the list, falls
    // back to 0.
    int index = 0;
    for (size_t i = 0; color && i < colors.size(); ++i)
        if (colors[i].Id == color->Id) index = static_cast<int>(i);
    Toggle* marked = nullptr;
    UIUtility::InstantiateListTemplate(colors, colorRect->GetChild(0)->GetSceneObject(), true, kSwatchSpacing, false,
                                       [&](int i, SceneObject* cell) {
                                           const Models::ProductColor& c = colors[static_cast<size_t>(i)];
                                           cell->SetName(std::to_string(c.Id));
                                           if (auto* label = cell->GetInChildren<Text>(Inactive::Included))
                                               label->text = c.Name;
                                           auto* toggle = cell->Get<Toggle>();
                                           if (!toggle) return;
                                           if (i == index) marked = toggle;
                                           // The colour is copied into the handler, which may run
                                           // long after the vector passed in is gone. The swatch
                                           // being switched off also fires, with false, and is
                                           // ignored.
                                           toggle->onValueChanged.Subscribe([panel = Ref(this), c](bool on) {
                                               if (!on || !panel) return;
                                               const Choice before = panel->Current();
                                               panel->ChangeColor(c);
                                               panel->PushStep(before);
                                           });
                                       });
    // A notifying call would run the handler above, so merely opening a card would repaint the
    // edge and could add an undo step.
    if (marked) marked->SetIsOnWithoutNotify(true);
}

void RimProtectEdgeSubView::InitProductDetailView() {
    if (!CarHelper::WheelsBehaviour) return;
    const Choice choice = Current();
    if (choice.productId == 0) {
        MoveMarker(0);
        CloseCard();
        return;
    }
    for (size_t i = 0; i < choiceProducts.size(); ++i) {
        const Models::ProductContent& product = choiceProducts[i];
        if (product.Id != choice.productId) continue;
        MoveMarker(static_cast<int>(i) + 1);
        const Models::ProductColor* color = nullptr;
        for (const auto& c : product.Colors)
            if (c.Id == choice.colorId) color = &c;
        SelectProduct(product, color);
        return;
    }
    // The recorded id has no tile in this row, so there is no slot to mark. The next MoveMarker
    // shows the marker again.
    if (selectRect) selectRect->GetSceneObject()->SetActive(false);
    CloseCard();
}

void RimProtectEdgeSubView::MoveMarker(int slot) {
    if (!selectRect) return;
    selectRect->GetSceneObject()->SetActive(true);
    // One slot is one marker width, so the marker has to be as wide as the tile spacing. From
    // offset 20 and width 200, slot 3 lies at 20 + 600 = 620.
    Tweens::AnchorPosX(selectRect, selectRectOffset + selectRect->SizeDelta().x * static_cast<float>(slot), kSlideSeconds);
}

void RimProtectEdgeSubView::CloseCard() {
    if (!detailView) return;
    // The strip has to leave the card before the card is removed, or it would go with it and the
    // next card would have no swatches.
    if (colorRect && GetTransform()->Parent() && GetTransform()->Parent()->Parent()) {
        colorRect->SetParent(GetTransform()->Parent()->Parent(), KeepPose::Local);
        colorRect->GetSceneObject()->SetActive(false);
    }
    UIManager::Remove(detailView.Get());
    detailView = nullptr;
}

void RimProtectEdgeSubView::TabChanged(Transform* previous, Transform* selected) {
    if (selected && selected->GetSceneObject()->Name() == kPage) {
        // The axle toggles may have changed while this page was hidden, when their handler does
        // nothing, so marker and card are brought up to date before the card is shown.
        if (Front() != frontWheelSelected) InitProductDetailView();
        if (detailView) detailView->GetSceneObject()->SetActive(true);
    }
    if (previous && previous->GetSceneObject()->Name() == kPage) {
        frontWheelSelected = Front();
        if (detailView) detailView->GetSceneObject()->SetActive(false);
    }
}
