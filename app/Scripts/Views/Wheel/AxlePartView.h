// A running-gear screen that edits one axle at a time: a return button, the front and rear axle
// toggles and a tab panel of part pages that slides in when the screen shows and out before it hides.
#pragma once

#include "UIExtensions/ViewBehaviour.h"
#include "Views/Wheel/AxleChoice.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"

class TabControl;

class AxlePartView : public ViewBehaviour {
public:
    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::Toggle> frontWheelToggle;
    engine::Ref<engine::Toggle> rearWheelToggle;

protected:
    void Start() override;

private:
    TabControl* Tabs() const;
    AxleChoice axles_;
};
