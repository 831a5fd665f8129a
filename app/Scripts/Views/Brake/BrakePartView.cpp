/*
 * Keeps a brake product panel's detail card in step with the visible tab page and the chosen axle.
 * Start subscribes to the tab panel, and TabChanged then shows, refreshes or hides the card.
 */
#include "Views/Brake/BrakePartView.h"

#include "Views/Customize/TabControl.h"
#include "engine/SceneObject.h"

using namespace engine;

void BrakePartView::Start() {
    if (auto* tabs = GetInParent<TabControl>())
        tabs->OnValueChanged.Subscribe([this](Transform* last, Transform* selected) { TabChanged(last, selected); });
    frontWheelSelected = Front();
    AxleProductView::Start();
}

void BrakePartView::ShowAxleChoice() { InitProductDetailView(ChosenId(), ChosenColor()); }

void BrakePartView::InitProducts(const std::string& type, int brandId) {
    ProductContentView::InitProducts(type, brandId);
    // The card reopens on the fitted product, but with colour 0 instead of ChosenColor().
    InitProductDetailView(ChosenId(), 0);
}

void BrakePartView::TabChanged(Transform* last, Transform* selected) {
    // Pages are matched by scene object name, so the object must carry the name given to the
    // constructor.
    if (selected && selected->GetSceneObject()->Name() == page_) {
        if (frontWheelSelected != Front()) ShowAxleChoice();
        if (detailView) detailView->GetSceneObject()->SetActive(true);
    }
    if (last && last->GetSceneObject()->Name() == page_) {
        frontWheelSelected = Front();
        if (detailView) detailView->GetSceneObject()->SetActive(false);
    }
}
