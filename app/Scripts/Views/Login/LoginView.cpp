#include "Views/Login/LoginView.h"

#include <string>

#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LoginView)

void LoginView::PassValue(const ViewModel& model) {
    if (const auto* text = std::any_cast<std::string>(&model)) transform()->Find("Tips")->Get<Text>()->text = *text;
}

void LoginView::Start() {
    transform()->Find("Return")->Get<Button>()->onClick.AddListener([this] { Return(); });
}

void LoginView::Return() {
    if (CloseManually) CloseManually();
    Close();
}
