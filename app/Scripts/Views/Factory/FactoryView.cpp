#include "Views/Factory/FactoryView.h"

#include "Helper/CarHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FactoryView)

void FactoryView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("diyBtn", diyBtn);
}

// While factory mode is on the hub keeps the car when it is left, so it comes back here.
void FactoryView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    CarHelper::FactoryMode = true;
    if (diyBtn) diyBtn->onClick.Subscribe([] { UIManager::Show("DIYCarView"); });
}

void FactoryView::Return() {
    CarHelper::UnLoad();
    if (UIManager::PreviousView()) {
        ViewBehaviour::Return();
        return;
    }
    UIManager::Remove(this);
    UIManager::ShowHomeView();
}
