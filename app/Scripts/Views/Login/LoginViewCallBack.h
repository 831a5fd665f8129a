// A cell of the login screen's calling-code list: a country's name (its id outside the Chinese
// languages) and "+" with its calling code; a press chooses it on the screen's page.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/UI/Text.h"

class LoginView;

class LoginViewCallBack : public engine::Behaviour {
public:
    ENGINE_COMPONENT(LoginViewCallBack)

    engine::Ref<LoginView> loginView;
    int index = -1;
    engine::Ref<engine::Text> leftText;
    engine::Ref<engine::Text> rightText;
    std::string currentLanguage;  // the interface language when the cell was made

    // The list asks the cell to show entry index of the screen's calling codes.
    void ScrollCellIndex(int cellIndex);
    void FillData();
    // The nearest login screen among the object and its ancestors.
    static LoginView* FindLoginView(engine::SceneObject* start);

protected:
    void Awake() override;
};
