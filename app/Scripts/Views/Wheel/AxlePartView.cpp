#include "Views/Wheel/AxlePartView.h"

#include "Views/Customize/TabControl.h"
#include "engine/SceneObject.h"

using namespace engine;

void AxlePartView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
}

void AxlePartView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    axles_.Wire(frontWheelToggle, rearWheelToggle);
}

TabControl* AxlePartView::Tabs() const { return GetInChildren<TabControl>(Inactive::Included); }

void AxlePartView::Show() { TabControl::ShowView(*this, Tabs()); }

void AxlePartView::Hide() { TabControl::HideView(*this, Tabs()); }
