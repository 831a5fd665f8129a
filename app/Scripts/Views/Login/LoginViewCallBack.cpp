#include "Views/Login/LoginViewCallBack.h"

#include "engine/Localization.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "Views/Login/LoginView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LoginViewCallBack)

void LoginViewCallBack::Awake() {
    leftText = GetTransform()->Find<Text>("LeftText");
    rightText = GetTransform()->Find<Text>("RightText");
    currentLanguage = Localization::CurrentLanguage();
    GetSceneObject()->Get<Button>()->onClick.Subscribe([this] {
        if (loginView) loginView->ZoneCallBack(index);
    });
}

void LoginViewCallBack::ScrollCellIndex(int cellIndex) {
    index = cellIndex;
    FillData();
}

void LoginViewCallBack::FillData() {
    if (!loginView) loginView = FindLoginView(GetSceneObject());
    if (!loginView || index < 0 || static_cast<size_t>(index) >= loginView->ZonesData().size()) return;
    const Country& country = loginView->ZonesData()[static_cast<size_t>(index)];
    // The language is kept by code: the simplified and traditional Chinese ones start with "zh".
    leftText->text = currentLanguage.starts_with("zh") ? country.name : country.id;
    rightText->text = "+" + country.zone;
}

LoginView* LoginViewCallBack::FindLoginView(SceneObject* start) {
    for (Transform* at = start ? start->GetTransform() : nullptr; at; at = at->Parent())
        if (LoginView* view = at->GetSceneObject()->Get<LoginView>()) return view;
    return nullptr;
}
