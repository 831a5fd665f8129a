// The customisation hub of ordinary plans: a column of menu groups at the left edge over the car,
// whose entries open the part screens. It owns the tool bar, switches it between its hub and
// part-screen forms as part screens cover and uncover the hub, offers the car's adverts, and leaves
// the customisation through the plan dialog.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "Models/FuncAuthority.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Customize/ToolsView.h"

class DIYCarView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(DIYCarView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    // Slides the menu column away; the hub goes inactive when the slide ends.
    void Hide() override;
    void Return() override;
    void Layout(bool init) override;

    // Leaves the customisation: the tool bar goes, the car is unloaded (outside factory mode), the
    // screen below (or the home screen) comes back and the recovery snapshot is deleted.
    void CloseView();
    // Opens a group's entry list to 100 per visible entry, closing the open one; a second tap on the
    // open group only closes it.
    void Unfold(engine::SceneObject* entryList, float width);
    void Fold(engine::SceneObject* entryList);
    static void PlayClickSound();
    // Shows the model's advert with the series advert's pages merged in, else the series advert.
    void ADSchemeMergerAndDisplay();

    // What the loaded car offers that the menu gating depends on.
    struct MenuContent {
        bool kits = false;                // exterior kits of the profile
        bool optionals = false;           // exterior optional parts of the profile
        bool seriesInteriorKits = false;  // interior kits of the series content
        bool interiorKits = false;        // interior kits of the profile
        bool interiorOptionals = false;   // interior optional parts of the profile
        bool exhausts = false;            // selectable exhausts of the series
        static MenuContent OfLoadedCar();
    };
    // Sets Enable false on the first record of each gating name the content switches off.
    static void SwitchOffGating(std::vector<FuncAuthority>& records, const MenuContent& content);

    // An entry list's layout: the width and height it asks of the column, and the gap between its
    // entries.
    struct EntryListLayout {
        float preferredWidth = 0;
        float preferredHeight = 0;
        float spacing = 0;
    };
    // The layout of one of the four entry lists; none for any other object.
    const EntryListLayout* ListLayout(const engine::SceneObject* entryList) const;

    // --- template references
    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::Button> Recommend;
    engine::Ref<engine::Button> Color;
    engine::Ref<engine::SceneObject> ColorSub;
    engine::Ref<engine::Button> CarBody, CarWindow, LampShell, Decal, Graffiti, Light;
    engine::Ref<engine::Button> Wheel;
    engine::Ref<engine::SceneObject> WheelSub;
    engine::Ref<engine::Button> Rim, Tire, AddOns;
    engine::Ref<engine::Button> Exterior;
    engine::Ref<engine::SceneObject> ExteriorSub;
    engine::Ref<engine::Button> Kit, Optional;
    engine::Ref<engine::Button> Interior;
    // Present in the template; the hub does not wire them.
    engine::Ref<engine::SceneObject> InteriorSub;
    engine::Ref<engine::Button> InteriorColor, InteriorKit, InteriorOptional;
    engine::Ref<engine::Button> Performance;
    engine::Ref<engine::SceneObject> PerformanceSub;
    engine::Ref<engine::Button> Suspension, Exhaust, Brake, DrivingForce;
    engine::Ref<engine::Button> XiangPian;

    engine::Ref<engine::SceneObject> unfoldObject;  // the entry list open now
    engine::Ref<ToolsView> tools;                   // none until the start routine has added it
    engine::Ref<engine::RectTransform> menus;       // "Menus"
    bool menusHide = false;                         // the column was slid away by Hide

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    // The gating names the loaded car switches off (SwitchOffGating).
    virtual void GateMenus(std::vector<FuncAuthority>& records) const;
    // The return button and the entries; runs once the tool bar exists.
    virtual void WireButtons();
    void OpenOnClick(engine::Button* button, std::string screen);
    // A group button unfolds its entry list.
    void WireGroup(engine::Button* button, engine::SceneObject* list);

private:
    engine::Routine StartRoutine();
    // Hides the nodes of the records whose Enable is false.
    void ApplyGating(const std::vector<FuncAuthority>& records);
    void BecomeActive();
    void BecomeInactive();
    // Stacks the column's shown items from the top and each open list's entries by its spacing.
    void LayoutMenus();
    float MenusX() const;

    struct ListState {
        engine::Ref<engine::SceneObject> list;
        EntryListLayout layout;
        engine::Tween height, spacing;
    };
    const ListState* StateOf(const engine::SceneObject* entryList) const;
    ListState* StateOf(const engine::SceneObject* entryList);
    std::vector<ListState> lists;
    engine::Tween menusTween;
    engine::Ref<engine::CanvasGroup> hideGroup;  // blocks input while the column slides away
};
