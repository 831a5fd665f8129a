/*
 * Builds the product row and the four wheel sliders, and passes each choice on to the car. The
 * vector of shocks is the common index: a tile carries its product's id as its name, OnSelectItem
 * turns that name back into an index, and SelectItem updates the marker, card, handles and plan
 * from it. Index -1 stands for the factory suspension. Slider callbacks change the wheels directly
 * and leave a step that also moves the slider when it is replayed. Steps hold a Ref to the view,
 * so they do nothing once it is gone.
 */
#include "Views/Wheel/ShockView.h"

#include <cmath>
#include <string>

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/WebTextureHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Product/ProductDetail.h"
#include "Views/Product/ProductDetailView.h"
#include "Views/Wheel/ShockSubView.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI/RawImage.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ShockView)

namespace {
constexpr float kMarkerSeconds = 0.25f;
constexpr int kMoreSize = 200;
constexpr float kMoreX = 150, kMoreTail = 300;
constexpr float kParameterResetX = 170;

// Dereferences the wheel model without a check, so callers have to make sure that WheelsBehaviour
// exists; Start leaves before building the sliders when it doesn't.
Configs::WheelConfig& Axle(bool front) {
    return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
}
const Wheel& Factory(bool front) { return front ? CarHelper::FrontWheel() : CarHelper::RearWheel(); }
}  // namespace

void ShockView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("template", template_);
    v("shockItems", shockItems);
    v("selectRect", selectRect);
    v("parameterReset", parameterReset);
}

TabControl* ShockView::Tabs() const { return GetInChildren<TabControl>(Inactive::Included); }

void ShockView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    shocks = ConfigHelper::GetFilterShocks();
    FillRow();
    if (shockItems) shockItems->OnSelectItem.Subscribe([this](SceneObject* tile) { OnSelectItem(tile); });
    // Must exist before SelectItem below, which hands it the record to map its handles to.
    shockSubView = GetSceneObject()->Add<ShockSubView>();
    if (!CarHelper::WheelsBehaviour || !CarHelper::Config()) return;
    // Stays -1 when the plan's ShockId matches no product, which selects the factory suspension.
    int chosen = -1;
    for (size_t i = 0; i < shocks.size(); ++i)
        if (shocks[i].Id == CarHelper::Config()->ShockId) chosen = static_cast<int>(i);
    // Without the height reset, opening the screen keeps the ride heights and the ShockId of the
    // plan.
    SelectItem(chosen, false);
    CreateSliders();
}

void ShockView::FillRow() {
    if (!template_) return;
    // The pictures are loaded under this object's name as their group, and OnDestroy releases them
    // by the same name, so it must not change in between.
    const std::string group = GetSceneObject()->Name();
    UIUtility::InstantiateListTemplate(shocks, template_.Get(), false, 0, true, [&](int i, SceneObject* cell) {
        const Models::Shock& shock = shocks[static_cast<size_t>(i)];
        // OnSelectItem finds the product by this name.
        cell->SetName(std::to_string(shock.Id));
        if (auto* picture = cell->GetTransform()->Find<RawImage>("Picture", Lookup::Optional))
            WebTextureHelper::Load(shock.Brand, group, picture, {}, {});
        if (auto* name = cell->GetTransform()->Find<Text>("Name", Lookup::Optional)) name->text = shock.Name;
    });
    auto* tile = dynamic_cast<RectTransform*>(template_->GetTransform());
    auto* row = dynamic_cast<RectTransform*>(template_->GetTransform()->Parent());
    if (!tile || !row) return;
    // Counts n + 1 tiles, since the factory tile stands before the products. With tiles 200 wide
    // and 5 products, the "More" item goes to 200 * 6 + 150 = 1350 and the row becomes 1500 wide.
    const float w = tile->SizeDelta().x, n = static_cast<float>(shocks.size());
    UIUtility::CreateMoreItem(row, {w * (n + 1) + kMoreX, 0}, kMoreSize);
    row->SetSizeDelta({w * (n + 1) + kMoreTail, row->SizeDelta().y});
}

void ShockView::CreateSliders() {
    Transform* root = GetTransform();
    const auto slider = [root](const char* path) {
        Transform* target = root->Find(std::string("Contents/Parameter/") + path);
        return target ? target->GetSceneObject() : nullptr;
    };
    const auto make = [&](bool front, bool spacer) -> std::unique_ptr<UCSlider> {
        SceneObject* target = slider(front ? (spacer ? "FrontWheel/Spacing" : "FrontWheel/DipAngle")
                                           : (spacer ? "RearWheel/Spacing" : "RearWheel/DipAngle"));
        // A slider missing from the layout stays null, and the steps test for that before they set
        // a value.
        if (!target) return nullptr;
        // The limits come from the car's wheel data, the starting value from the axle's current
        // settings.
        const Wheel& w = Factory(front);
        const Configs::WheelConfig& axle = Axle(front);
        if (spacer)
            return std::make_unique<UCSlider>(target, static_cast<float>(axle.Spacing),
                                              static_cast<float>(w.MinSpacer()), static_cast<float>(w.MaxSpacer()),
                                              "mm", [this, front](float v) { SpacerChanged(front, v); });
        return std::make_unique<UCSlider>(target, axle.DipAngle, static_cast<float>(w.MinDipAngle),
                                          static_cast<float>(w.MaxDipAngle), 1, "°",
                                          [this, front](float v) { CamberChanged(front, v); });
    };
    frontWheelSpacing = make(true, true);
    frontWheelDipAngle = make(true, false);
    rearWheelSpacing = make(false, true);
    rearWheelDipAngle = make(false, false);
}

// --- sliders

void ShockView::SpacerChanged(bool front, float value) {
    // The cast drops the fraction, so 12.9 becomes 12.
    const int spacing = static_cast<int>(value);
    Ref<ShockView> view(this);
    // Shared by the live change and the step. The bars are moved after the wheel change because
    // SetHuatiaoPos reads the axle's spacing.
    const auto apply = [view, front](int v) {
        if (!view || !CarHelper::WheelsBehaviour) return;
        front ? WheelHelper::ChangeFrontWheelSpacing(v) : WheelHelper::ChangeRearWheelSpacing(v);
        front ? ShadowHelper::ChangeFrontTireSurfaceShadow() : ShadowHelper::ChangeRearTireSurfaceShadow();
        if (view->shockSubView) view->shockSubView->SetHuatiaoPos();
    };
    // The step is made before the change is applied, as it takes the axle's present spacing as its
    // old value.
    if (ToolsView* tools = ToolsView::Instance())
        tools->AddStep(std::make_unique<Step<int>>(
            Axle(front).Spacing, spacing,
            [view, front, apply](const int& v) {
                if (!view) return;
                if (auto& s = front ? view->frontWheelSpacing : view->rearWheelSpacing) s->SetValue(static_cast<float>(v));
                apply(v);
            },
            true));
    apply(spacing);
}

// Works like SpacerChanged, but leaves the shadow and the bars alone: the bars' offset depends on
// spacing and ETValue, not on the camber. Here too the step has to read the old angle before the
// last line changes it.
void ShockView::CamberChanged(bool front, float value) {
    Ref<ShockView> view(this);
    if (ToolsView* tools = ToolsView::Instance())
        tools->AddStep(std::make_unique<Step<float>>(
            Axle(front).DipAngle, value,
            [view, front](const float& v) {
                if (!view || !CarHelper::WheelsBehaviour) return;
                if (auto& s = front ? view->frontWheelDipAngle : view->rearWheelDipAngle) s->SetValue(v);
                front ? WheelHelper::ChangeFrontWheelDipAngle(v) : WheelHelper::ChangeRearWheelDipAngle(v);
            },
            true));
    front ? WheelHelper::ChangeFrontWheelDipAngle(value) : WheelHelper::ChangeRearWheelDipAngle(value);
}

// --- products

CarShock ShockView::ShockOf(const Models::Shock& product) {
    CarShock r;
    r.MinHeight = product.MinHeight;
    r.MaxHeight = product.MaxHeight;
    r.ChassisHeight = product.Height;
    return r;
}

void ShockView::OnSelectItem(SceneObject* tile) {
    if (!tile) return;
    // The "More" tile is no product: it opens the contact view and leaves selection and steps
    // untouched.
    if (tile->Name() == "More") {
        UIManager::Show("ContactView");
        return;
    }
    // A tile whose name is no product's id, such as the factory tile, leaves -1.
    int chosen = -1;
    for (size_t i = 0; i < shocks.size(); ++i)
        if (std::to_string(shocks[i].Id) == tile->Name()) chosen = static_cast<int>(i);
    Ref<ShockView> view(this);
    // Recorded before SelectItem, which overwrites index, the step's old value.
    if (ToolsView* tools = ToolsView::Instance())
        tools->AddStep(std::make_unique<Step<int>>(
            index, chosen,
            [view](const int& v) {
                if (view) view->SelectItem(v, true);
            },
            true));
    SelectItem(chosen, true);
}

void ShockView::SelectItem(int i, bool resetHeight) {
    index = i;
    // The marker's place is one tile further than the index: with a width of 200, -1 goes to 0 and
    // product 2 to 600.
    if (selectRect)
        Tweens::AnchorPosX(selectRect.Get(), selectRect->SizeDelta().x * static_cast<float>(i + 1), kMarkerSeconds);
    CarShock r;
    int planShock = 0;
    // An index outside the list is treated as the factory suspension: the card is removed, the
    // range comes from the car, and the plan's ShockId becomes 0.
    if (i < 0 || i >= static_cast<int>(shocks.size())) {
        if (detailView) UIManager::Remove(detailView.Get());
        detailView = nullptr;
        r.MinHeight = CarHelper::Shock().MinHeight;
        r.MaxHeight = CarHelper::Shock().MaxHeight;
    } else {
        const Models::Shock& s = shocks[static_cast<size_t>(i)];
        const ProductDetail model(s);
        // An open card is refilled instead of being added a second time.
        if (detailView)
            detailView->PassValue(model);
        else
            detailView = UIManager::AddToCurrentView<ProductDetailView>(model);
        r = ShockOf(s);
        planShock = s.Id;
    }
    if (shockSubView) shockSubView->Refresh(r, resetHeight);
    // The plan is written only for a real choice; the call from Start merely shows what the plan
    // already names.
    if (resetHeight && CarHelper::Config()) CarHelper::Config()->ShockId = planShock;
}

// --- showing and leaving

void ShockView::Show() {
    ViewBehaviour::Show();
    if (TabControl* tabs = Tabs()) tabs->HideOrShow(true, {});
}

void ShockView::Hide() {
    TabControl* tabs = Tabs();
    if (!tabs) {
        ViewBehaviour::Hide();
        return;
    }
    // The base Hide waits until the tabs have slid out. It is named explicitly because a plain
    // Hide() would start the slide again.
    tabs->HideOrShow(false, [view = Ref(this)] {
        if (view) view->ViewBehaviour::Hide();
    });
}

void ShockView::Return() {
    // Destroying the component also removes its bars from the 3D scene, which would otherwise stay
    // there after the screen is left.
    if (shockSubView) Object::Destroy(shockSubView.Get());
    shockSubView = nullptr;
    ViewBehaviour::Return();
}

void ShockView::OnDestroy() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

void ShockView::Layout(bool) {
    // Moves the reset button clear of the left screen padding: a padding of 40 puts it at x = 210.
    // Its y is kept.
    if (parameterReset)
        parameterReset->SetAnchoredPosition(
            {static_cast<float>(UIManager::Padding().left) + kParameterResetX, parameterReset->AnchoredPosition().y});
}
