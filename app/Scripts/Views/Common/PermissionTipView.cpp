/*
 * Takes the explanation from the model in PassValue, which must come before Start for the text to
 * show; either button closes the prompt.
 */
#include "Views/Common/PermissionTipView.h"

#include "Helper/NativeHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PermissionTipView)

void PermissionTipView::SerializeFields(FieldVisitor& v) {
    v("cancelBtn", cancelBtn);
    v("cancelText", cancelText);
    v("permissionBtn", permissionBtn);
    v("permissionText", permissionText);
    v("mainText", mainText);
    v("tipsText", tipsText);
}

void PermissionTipView::PassValue(const ViewModel& model) {
    // any_cast matches exact types, so strings and literals are tried separately. Any other model
    // leaves mainStr as it was.
    if (const auto* text = std::any_cast<std::string>(&model))
        mainStr = *text;
    else if (const auto* literal = std::any_cast<const char*>(&model))
        mainStr = *literal;
}

void PermissionTipView::Start() {
    cancelText->text = m_CancelText.Text();
    permissionText->text = m_PermissionText.Text();
    tipsText->text = m_TipsText.Text();
    mainText->text = mainStr;
    cancelBtn->onClick.Subscribe([this] { Close(); });
    permissionBtn->onClick.Subscribe([this] {
        NativeHelper::OpenSettings();
        Close();
    });
}
