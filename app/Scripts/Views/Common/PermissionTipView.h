// The prompt shown after the system refused a permission, with a button that opens the app's
// system settings. Added over the current view with the explanation text as its model.
#pragma once

#include <string>

#include "engine/Localization.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"

class PermissionTipView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(PermissionTipView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // The model is the explanation text (a string).
    void PassValue(const ViewModel& model) override;

    engine::LocalizedString m_CancelText{"CS/PermissionTipView/CancelText"};
    engine::LocalizedString m_PermissionText{"CS/PermissionTipView/PermissionText"};
    engine::LocalizedString m_TipsText{"CS/PermissionTipView/TipsText"};
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::Text> cancelText;
    engine::Ref<engine::Button> permissionBtn;
    engine::Ref<engine::Text> permissionText;
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> tipsText;
    std::string mainStr;

protected:
    void Start() override;
};
