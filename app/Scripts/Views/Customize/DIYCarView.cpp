/*
 * Runs the menu column of the customisation hub: it hides entries the loaded car or the build
 * cannot serve, wires the rest to the screens they open, and animates the column. StartRoutine
 * applies the gating, adds the tool bar and then wires the buttons, in that order, because the
 * wiring hides groups according to which entries are still active. A tap on a group goes through
 * Unfold and Fold, which tween numbers kept in that list's ListState; LayoutMenus reads the
 * numbers in LateUpdate and places the items. Show and Hide slide the column through the shared
 * menusTween, and CloseView removes the tool bar and leaves.
 */
#include "Views/Customize/DIYCarView.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Common/SoundPlayer.h"
#include "engine/SceneObject.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Models/SettingTables.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/OperationPromptView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(DIYCarView)

namespace {
constexpr float kMenusMargin = 25;  // left of the column, inside the safe area
constexpr float kMenusHiddenX = -360;
constexpr float kReturnShownY = -95;
constexpr float kSlideSeconds = 0.5f;
constexpr float kEntryRow = 100;  // height a visible entry adds to its open list
constexpr float kOpenSpacing = 40;
constexpr float kFoldSeconds = 0.25f;
constexpr float kColumnSpacing = 12;  // between the column's groups

bool IsActive(const SceneObject* object) { return object && object->ActiveSelf(); }

// Looks only at direct children and at their own active flag, so the answer is right even while
// the list itself is folded and inactive.
bool AnyActiveChild(const SceneObject& list) {
    for (int i = 0; i < list.GetTransform()->ChildCount(); ++i)
        if (IsActive(list.GetTransform()->GetChild(i)->GetSceneObject())) return true;
    return false;
}
}  // namespace

// Only the template references are visited. The open list, the tool bar, the column and the tweens
// are run-time state and stay out.
void DIYCarView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("Recommend", Recommend);
    v("Color", Color);
    v("ColorSub", ColorSub);
    v("CarBody", CarBody);
    v("CarWindow", CarWindow);
    v("LampShell", LampShell);
    v("Decal", Decal);
    v("Graffiti", Graffiti);
    v("Light", Light);
    v("Wheel", Wheel);
    v("WheelSub", WheelSub);
    v("Rim", Rim);
    v("Tire", Tire);
    v("AddOns", AddOns);
    v("Exterior", Exterior);
    v("ExteriorSub", ExteriorSub);
    v("Kit", Kit);
    v("Optional", Optional);
    v("Interior", Interior);
    v("InteriorSub", InteriorSub);
    v("InteriorColor", InteriorColor);
    v("InteriorKit", InteriorKit);
    v("InteriorOptional", InteriorOptional);
    v("Performance", Performance);
    v("PerformanceSub", PerformanceSub);
    v("Suspension", Suspension);
    v("Exhaust", Exhaust);
    v("Brake", Brake);
    v("DrivingForce", DrivingForce);
    v("XiangPian", XiangPian);
}

// --- lifecycle

void DIYCarView::Awake() {
    // A template without "Menus" leaves this null; sliding and layout then do nothing, and Hide
    // finishes at once.
    menus = GetTransform()->Find<RectTransform>("Menus", Lookup::Optional);
    // Only these four lists get a ListState, so Unfold and Fold ignore any other object. The
    // vector is filled here and not resized afterwards, which keeps the pointers StateOf hands out
    // valid.
    for (SceneObject* list : {ColorSub.Get(), WheelSub.Get(), ExteriorSub.Get(), PerformanceSub.Get()})
        if (list) lists.push_back({list, {}, {}, {}});
}

void DIYCarView::Start() { StartCoroutine(StartRoutine()); }

// An enable before StartRoutine has added the tool bar finds tools empty, so BecomeActive then
// only hides XiangPian.
void DIYCarView::OnEnable() { BecomeActive(); }

void DIYCarView::LateUpdate() { LayoutMenus(); }

Routine DIYCarView::StartRoutine() {
    const ::AppSetting& setting = ConfigHelper::AppSetting();
    // A local list: GateMenus clears Enable flags in it and ApplyGating then hides the matching
    // nodes. GateMenus is virtual, so a derived hub can gate by other rules.
    std::vector<FuncAuthority> records = SettingTables::MenuAuthorities(setting.MenusConfig);
    GateMenus(records);
    ApplyGating(records);

    tools = UIManager::AddToUIRoot<ToolsView>();
    WireButtons();

    // The slides start after this wait and take as long again, so the column is in place about one
    // second after the start.
    co_await WaitSeconds(kSlideSeconds);

    if (auto* back = returnBtn ? dynamic_cast<RectTransform*>(returnBtn->GetTransform()) : nullptr)
        Tweens::AnchorPos(back, {back->AnchoredPosition().x, kReturnShownY}, kSlideSeconds);
    if (menus) menusTween = Tweens::AnchorPosX(menus, MenusX(), kSlideSeconds);
    SoundPlayer::PlayOneShot("SFX_15");

    // The flag is set to "1" whether or not the prompt is shown, so this branch is not taken again
    // until something resets it. The prompt also needs its own setting to be "0".
    if (ConfigHelper::RecordFirstCarData() == "0") {
        ConfigHelper::SetRecordFirstCarData("1");
        if (ConfigHelper::ShowOperationPromptView() == "0") UIManager::AddToUIRoot<OperationPromptView>();
    }
    if (!setting.DisableAD) ADSchemeMergerAndDisplay();
}

void DIYCarView::BecomeActive() {
    if (tools) {
        tools->Show();
        tools->UpdateTools(true);
        tools->UnFold(true);
        tools->SwitchUndoRedoSystem(true);
        tools->AutoSavePlan();
    }
    // The air-freshener setting of the web configuration is not part of this build, so the entry
    // that needs it stays hidden.
    if (XiangPian) XiangPian->GetSceneObject()->SetActive(false);
}

void DIYCarView::BecomeInactive() {
    // Nothing to switch before the tool bar exists or after CloseView has cleared it.
    if (!tools) return;
    tools->UpdateTools(false);
    tools->Fold();
    tools->SwitchUndoRedoSystem(false);
}

// --- showing and hiding

float DIYCarView::MenusX() const { return static_cast<float>(UIManager::Padding().left) + kMenusMargin; }

void DIYCarView::Show() {
    ViewBehaviour::Show();
    // A Hide whose slide was cut short leaves its input block behind.
    if (hideGroup) Object::DestroyNow(hideGroup.Get());
    // Stops a Hide that is still sliding, along with its completion, which would otherwise
    // deactivate the hub that was just shown.
    menusTween.Kill();
    if (menus) menusTween = Tweens::AnchorPosX(menus, MenusX(), kSlideSeconds);
    menusHide = false;
}

// Input is blocked at once, but the hub goes inactive only when the slide completes. A Hide
// repeated during the slide reuses the same CanvasGroup and restarts the tween.
void DIYCarView::Hide() {
    if (!hideGroup) hideGroup = GetSceneObject()->Add<CanvasGroup>();
    hideGroup->interactable = false;
    menusTween.Kill();
    // The input block is taken off before the hub goes inactive, so the next Show starts with a
    // responsive column.
    auto hidden = [this] {
        if (hideGroup) {
            hideGroup->interactable = true;
            Object::DestroyNow(hideGroup.Get());
        }
        BecomeInactive();
        ViewBehaviour::Hide();
        menusHide = true;
    };
    // With no column there is no tween to wait for, so the closing steps run directly.
    if (!menus) {
        hidden();
        return;
    }
    menusTween = Tweens::AnchorPosX(menus, kMenusHiddenX, kSlideSeconds).SetTarget(this).OnComplete(hidden);
}

void DIYCarView::Return() { CloseView(); }

void DIYCarView::Layout(bool) {
    // Once Hide has slid the column away, a layout pass must not pull it back on screen; Show
    // clears the flag.
    if (!menusHide && menus) menus->SetAnchoredPosition({MenusX(), 0});
}

// --- menu gating

DIYCarView::MenuContent DIYCarView::MenuContent::OfLoadedCar() {
    // Each flag starts false, so without a loaded car or series content the matching entries count
    // as missing and get switched off.
    MenuContent content;
    if (CarHelper::Setting()) {
        content.kits = !CarHelper::Kits().empty();
        content.optionals = !CarHelper::Optionals().empty();
        content.interiorKits = !CarHelper::InteriorKits().empty();
        content.interiorOptionals = !CarHelper::InteriorOptionals().empty();
    }
    // The exhaust list is consulted only when series content exists; otherwise exhausts stays
    // false.
    if (ConfigHelper::CarTypeContent()) {
        content.seriesInteriorKits = !ConfigHelper::CarTypeContent()->InteriorKits.empty();
        content.exhausts = !CarHelper::ExhaustPipes().empty();
    }
    return content;
}

void DIYCarView::SwitchOffGating(std::vector<FuncAuthority>& records, const MenuContent& content) {
    auto switchOff = [&records](const char* name) {
        // A name with no record is passed over, so a configuration may leave out any of these
        // names.
        auto found =
            std::find_if(records.begin(), records.end(), [name](const FuncAuthority& r) { return r.Name == name; });
        if (found != records.end()) found->Enable = false;
    };
    // The parent name is switched off only when both halves are missing. With optional parts but
    // no kits, just "外观-套件" goes and the exterior group stays.
    if (!content.kits && !content.optionals) {
        switchOff("外观");
    } else {
        if (!content.kits) switchOff("外观-套件");
        if (!content.optionals) switchOff("外观-选装");
    }
    // The interior entry depends on the kits of the series, not on those of the loaded car. With
    // series kits present, the two sub-names are then judged separately by the car's profile.
    if (!content.seriesInteriorKits) {
        switchOff("内饰");
    } else {
        if (!content.interiorKits) switchOff("内饰-套件");
        if (!content.interiorOptionals) switchOff("内饰-选装");
    }
    if (!content.exhausts) switchOff("性能-排气");
}

void DIYCarView::GateMenus(std::vector<FuncAuthority>& records) const {
    SwitchOffGating(records, MenuContent::OfLoadedCar());
}

void DIYCarView::ApplyGating(const std::vector<FuncAuthority>& records) {
    // Gating only hides. A record with Enable true leaves its node as the template has it, and one
    // with an empty or unknown Node has no effect.
    for (const FuncAuthority& record : records) {
        Transform* node = record.Node.empty() ? nullptr : GetTransform()->Find(record.Node);
        if (node && !record.Enable) node->GetSceneObject()->SetActive(false);
    }
}

// --- entries

// An entry whose screen the build lacks is hidden rather than shown dead.
void DIYCarView::OpenOnClick(Button* button, std::string screen) {
    if (!button) return;
    // Hiding the button here also affects its group: WireButtons later checks which entries are
    // still active.
    if (!UIManager::HasView(screen)) {
        button->GetSceneObject()->SetActive(false);
        return;
    }
    // The name is moved into the handler, which keeps its own string for later taps.
    button->onClick.Subscribe([screen = std::move(screen)] { UIManager::Show(screen); });
}

void DIYCarView::WireButtons() {
    // NoLogin is read at the tap, not when wiring. Without login the hub closes directly;
    // otherwise EditPlanView opens over it and the hub stays for now.
    if (returnBtn)
        returnBtn->onClick.Subscribe([this] {
            if (ConfigHelper::AppSetting().NoLogin)
                Return();
            else
                UIManager::AddToUIRoot("EditPlanView");
        });
    OpenOnClick(Recommend, "RecommendView");
    OpenOnClick(CarBody, "DIYColorView");
    OpenOnClick(CarWindow, "WindowGlassView");
    OpenOnClick(LampShell, "LampShellView");
    OpenOnClick(Decal, "DecalView");
    OpenOnClick(Graffiti, "P3dDiyColorView");
    OpenOnClick(Light, "LightingView");
    OpenOnClick(Rim, "RimView");
    OpenOnClick(Tire, "TireView");
    OpenOnClick(AddOns, "WheelAddOnsView");
    OpenOnClick(Kit, "CarKitsView");
    OpenOnClick(Optional, "OptionalView");
    // InteriorLoadingView is chosen when one of the series' interior kits carries the same Code as
    // the car's style. The choice is made once, while wiring; missing content, car or style leads
    // to InteriorView.
    const auto& content = ConfigHelper::CarTypeContent();
    const bool ownInterior =
        content && CarHelper::CarItem && CarHelper::CarItem->Style &&
        std::any_of(content->InteriorKits.begin(), content->InteriorKits.end(),
                    [](const Models::InteriorKit& kit) { return kit.Code == CarHelper::CarItem->Style->Code; });
    OpenOnClick(Interior, ownInterior ? "InteriorLoadingView" : "InteriorView");
    OpenOnClick(Suspension, "ShockView");
    OpenOnClick(Exhaust, "ExhaustPipeView");
    OpenOnClick(Brake, "BrakeView");
    OpenOnClick(XiangPian, "XiangPianView");  // DrivingForce does nothing when tapped

    // This has to follow the OpenOnClick calls above, since they may hide the last visible entry
    // of a list.
    const std::pair<Button*, SceneObject*> groups[] = {
        {Color, ColorSub}, {Wheel, WheelSub}, {Exterior, ExteriorSub}, {Performance, PerformanceSub}};
    for (auto [button, list] : groups) {
        // A group left with no entry goes as well.
        if (button && list && !AnyActiveChild(*list)) button->GetSceneObject()->SetActive(false);
        WireGroup(button, list);
    }
}

void DIYCarView::WireGroup(Button* button, SceneObject* list) {
    if (!button || !list) return;
    // The handler holds Refs rather than raw pointers, so a tap after either object is destroyed
    // is caught by the check inside.
    Ref<Button> group(button);
    Ref<SceneObject> entries(list);
    button->onClick.Subscribe([this, group, entries] {
        if (!group || !entries) return;
        // The width is measured at the tap, so the list matches the button's size at that moment
        // rather than at wiring time.
        const auto* rect = dynamic_cast<RectTransform*>(group->GetTransform());
        Unfold(entries, rect ? rect->GetRect().width : 0);
    });
}

// --- groups

const DIYCarView::ListState* DIYCarView::StateOf(const SceneObject* entryList) const {
    auto found =
        std::find_if(lists.begin(), lists.end(), [entryList](const ListState& s) { return s.list.Get() == entryList; });
    return found == lists.end() ? nullptr : &*found;
}

DIYCarView::ListState* DIYCarView::StateOf(const SceneObject* entryList) {
    // The const overload does the search. Casting the result back is valid because this overload
    // runs on a non-const hub.
    return const_cast<ListState*>(std::as_const(*this).StateOf(entryList));
}

const DIYCarView::EntryListLayout* DIYCarView::ListLayout(const SceneObject* entryList) const {
    const ListState* state = StateOf(entryList);
    return state ? &state->layout : nullptr;
}

void DIYCarView::PlayClickSound() { SoundPlayer::PlayOneShot("SFX_12"); }

void DIYCarView::Unfold(SceneObject* entryList, float width) {
    ListState* state = StateOf(entryList);
    if (!state) return;
    // Entries are counted at every tap, so ones hidden by gating or wiring take no room: three
    // visible entries open the list to 300, and none gives 0.
    int shown = 0;
    for (int i = 0; i < entryList->GetTransform()->ChildCount(); ++i)
        shown += IsActive(entryList->GetTransform()->GetChild(i)->GetSceneObject());
    const float height = kEntryRow * static_cast<float>(shown);
    PlayClickSound();
    // Must be read before Fold. Fold leaves unfoldObject set until its tween completes, so a list
    // that is still folding counts as open, and a tap on its group then only restarts the fold.
    const bool wasOpen = unfoldObject && unfoldObject.Get() == entryList;
    if (unfoldObject) Fold(unfoldObject);
    if (wasOpen) return;

    unfoldObject = entryList;
    entryList->SetActive(true);
    state->layout.preferredWidth = width;
    // The list may still be folding from an earlier tap on another group. Killing its tweens also
    // drops the completion that would deactivate the list while it opens.
    state->height.Kill();
    state->spacing.Kill();
    Ref<SceneObject> list(entryList);
    // The tween starts from the current height, so a half-folded list reopens without a jump. The
    // setter looks the state up through the Ref on each step and does nothing once the list is
    // gone.
    state->height = Tweens::To(state->layout.preferredHeight, height, kFoldSeconds, [this, list](float h) {
                        if (ListState* s = StateOf(list)) s->layout.preferredHeight = h;
                    }).SetTarget(entryList);
    state->spacing = Tweens::To(state->layout.spacing, kOpenSpacing, kFoldSeconds, [this, list](float g) {
                         if (ListState* s = StateOf(list)) s->layout.spacing = g;
                     }).SetTarget(entryList);
}

void DIYCarView::Fold(SceneObject* entryList) {
    ListState* state = StateOf(entryList);
    if (!state) return;
    // Ends an unfolding still under way, so two tweens don't write the same height and spacing.
    state->height.Kill();
    state->spacing.Kill();
    Ref<SceneObject> list(entryList);
    state->height = Tweens::To(state->layout.preferredHeight, 0.0f, kFoldSeconds, [this, list](float h) {
                        if (ListState* s = StateOf(list)) s->layout.preferredHeight = h;
                    }).SetTarget(entryList);
    // The list stays active while it shrinks, so the groups below move up smoothly; only the end
    // of this tween deactivates it.
    state->spacing = Tweens::To(state->layout.spacing, 0.0f, kFoldSeconds,
                                [this, list](float g) {
                                    if (ListState* s = StateOf(list)) s->layout.spacing = g;
                                })
                         .SetTarget(entryList)
                         .OnComplete([this, list] {
                             if (!list) return;
                             list->SetActive(false);
                             // When Unfold closes this list to open another, unfoldObject already
                             // names the new one, and clearing it here would lose track of that.
                             if (unfoldObject.Get() == list.Get()) unfoldObject = nullptr;
                         });
}

void DIYCarView::LayoutMenus() {
    if (!menus) return;
    // Offsets grow downwards from the column's top. Shown items 100, 300 and 100 high land at y 0,
    // -112 and -424, with the 12 gap between them. Inactive items take neither height nor gap.
    float top = 0;
    bool first = true;
    for (int i = 0; i < menus->ChildCount(); ++i) {
        auto* item = dynamic_cast<RectTransform*>(menus->GetChild(i));
        if (!item || !IsActive(item->GetSceneObject())) continue;
        if (!first) top += kColumnSpacing;
        first = false;
        float height = item->SizeDelta().y;
        // Entry lists take their size from the tweened layout instead of their own SizeDelta,
        // which is what makes the items below follow a list as it opens or folds.
        if (const ListState* state = StateOf(item->GetSceneObject())) {
            height = state->layout.preferredHeight;
            item->SetSizeDelta({state->layout.preferredWidth, height});
            // Entries 60 high at the full spacing of 40 sit at 0, -100 and -200 inside the list.
            // The list's height comes from preferredHeight, not from this sum.
            float entryTop = 0;
            for (int j = 0; j < item->ChildCount(); ++j) {
                auto* entry = dynamic_cast<RectTransform*>(item->GetChild(j));
                if (!entry || !IsActive(entry->GetSceneObject())) continue;
                entry->SetAnchoredPosition({0, -entryTop});
                entryTop += entry->SizeDelta().y + state->layout.spacing;
            }
        }
        item->SetAnchoredPosition({0, -top});
        top += height;
    }
}

// --- adverts

void DIYCarView::ADSchemeMergerAndDisplay() {
    const auto& item = CarHelper::CarItem;
    // A scheme counts only if it exists, has pages and passes the timestamp check for its display
    // mode; anything else becomes nullopt, so the code below needs no further checks on it.
    auto usable = [](ADType type, int relatedId) -> std::optional<Models::ADScheme> {
        auto scheme = ConfigHelper::GetADContent(type, false, relatedId);
        if (!scheme || scheme->Details.empty() || !ConfigHelper::CompareADTimestamp(scheme->Id, scheme->DisplayMode))
            return std::nullopt;
        return scheme;
    };
    // With no car, type or style the lookup is made with id 0.
    const auto series = usable(ADType::CarSeriesAD, item && item->Type ? item->Type->Id : 0);
    const auto model = usable(ADType::CarTypeAD, item && item->Style ? item->Style->Id : 0);
    std::optional<Models::ADScheme> shown;
    // The model's advert leads and the series advert is passed as null when unusable. Without a
    // model advert the series one is used as it is, and with neither nothing is shown.
    if (model)
        shown = Models::ADScheme::Merge(*model, series ? &*series : nullptr);
    else
        shown = series;
    if (shown && !shown->Details.empty()) UIManager::AddToUIRoot("ADView", *shown);
}

// --- leaving

void DIYCarView::CloseView() {
    // Screen recording and AR are not part of this build, so neither can be running here.
    if (tools) Object::Destroy(tools->GetSceneObject());
    // Cleared at once, so that if the hub is hidden while leaving, BecomeInactive returns early
    // instead of folding a bar that is being destroyed.
    tools = nullptr;
    if (!CarHelper::FactoryMode) CarHelper::UnLoad();
    // The base Return is called by its qualified name, because the hub's own Return calls
    // CloseView and would recurse. With no view below, the hub removes itself and opens the home
    // view.
    if (UIManager::PreviousView()) {
        ViewBehaviour::Return();
    } else {
        UIManager::Remove(this);
        UIManager::ShowHomeView();
    }
    PlanHelper::DeleteSnapshot();
}
