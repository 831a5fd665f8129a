// The bottom panel of the customisation screens: a row of menu toggles ("Menus") over a stack of
// pages ("Contents"), one page per toggle. Choosing a toggle fades the old page out and slides the
// new one up; the whole panel slides in from the bottom edge and out again.
//
// Screens call HideOrShow(true, {}) from their Show and HideOrShow(false, base Hide) from their Hide,
// so that they go inactive only after the slide-out. Panels on the pages find the panel among their
// parents and subscribe to OnValueChanged. The template "UI/Common/TabControl" is the panel's frame.
#pragma once

#include <functional>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Image.h"
#include "engine/UI/Toggle.h"

class TabControl : public engine::Behaviour {
public:
    ENGINE_COMPONENT(TabControl)

    // Page positions inside "Contents": shown, and parked below the screen.
    static constexpr float kShownPageY = -165;
    static constexpr float kParkedPageY = -715;

    // Slides the panel in (true) or out (false), then calls complete (when given).
    void HideOrShow(bool show, std::function<void()> complete);

    // A screen's Show and Hide with the tab panel among its children: the panel slides in after the
    // screen is shown; the screen hides once the panel has slid out (at once without a panel).
    static void SlideIn(engine::Component& screen);
    static void SlideOutThen(engine::Component& screen, std::function<void()> hide);

    // (previous page, selected page) after every page switch; never for the first page.
    engine::Event<engine::Transform*, engine::Transform*> OnValueChanged;

    engine::Ref<engine::RectTransform> menus;         // "Menus"
    engine::Ref<engine::RectTransform> menusBG;       // "Menus/BG"
    engine::Ref<engine::RectTransform> contentsRoot;  // "Contents"
    engine::Ref<engine::Image> contentsImage;         // the panel's background on "Contents"
    engine::Ref<engine::Transform> selectView;        // the page shown now
    engine::Tween tweener;                            // the fade-out of the page left last

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartRoutine();
    void SwitchMenu(engine::Toggle* menu, engine::Transform* view);
    void Select(engine::Transform* view);
};
