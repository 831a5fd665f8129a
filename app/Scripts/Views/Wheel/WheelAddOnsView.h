// The wheel add-ons screen: a return button, the front and rear axle toggles and a tab panel whose
// pages are the screen's add-on editors. The tyre lettering editor's node is active only while its
// page is selected; every page switch empties the undo history, so that undo never crosses pages.
#pragma once

#include "UIExtensions/ViewBehaviour.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"

class TabControl;

class WheelAddOnsView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(WheelAddOnsView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr const char* TireWordPage = "TireWord";

    void Show() override;
    void Hide() override;
    void Layout(bool init) override;

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::Toggle> frontWheelToggle, rearWheelToggle;
    engine::Ref<engine::SceneObject> tireWordNode;
    engine::Ref<engine::RectTransform> nutsALL, nutsReset, nutsSync, nutsFrontParts, nutsRearParts;
    engine::Ref<engine::RectTransform> tireWordDecals, tireWordSync, tirewordColorPanel;

protected:
    void Awake() override;
    void Start() override;

private:
    TabControl* Tabs() const;
    void PageChanged(const engine::Transform* previous, const engine::Transform* selected);
};
