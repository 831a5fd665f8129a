// The scene tools of the tool bar, its visibility table and its layout.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UI/RawImage.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/TipsHelper.h"
#include "Helper/WebTextureHelper.h"
#include "Helper/WheelHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/CommonUtility.h"
#include "Utility/InputHelper.h"
#include "Utility/UIUtility.h"
#include "UIExtensions/ListItems.h"
#include "Views/Customize/CarMoveView.h"
#include "Views/Customize/OperationPromptView.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

namespace {
// The column is centred through its anchored y, (height - kCanvasHeight) / 2. Eight tools make 8 *
// 168 = 1344 high, so y = (1344 - 2048) / 2 = -352.
constexpr float kCanvasHeight = 2048;
constexpr float kSlide = 0.5f;
constexpr float kResize = 0.25f;
constexpr float kTopShownY = -30;
constexpr float kHiddenOffset = 670;  // x of the hidden column, y of the hidden top row
constexpr float kFoldedY = -300;
constexpr int kFoldedRows = 3;
constexpr float kPanelShownX = -500;
constexpr float kPanelParkedX = -360;
constexpr float kPanelMove = 0.25f;
constexpr float kHandHintSeconds = 0.3f;
constexpr float kWheelResetSeconds = 0.2f;
constexpr const char* kRoofPart = "6_4";
constexpr const char* kInteriorLoadingView = "InteriorLoadingView(Clone)";
constexpr const char* kFenwaldo = "fenwaldo";
constexpr const char* kContrastLayer = "Contrast";
constexpr Rect kFullView{0, 0, 1, 1};
constexpr Rect kLeftHalf{0, 0, 0.5f, 1};
constexpr Rect kRightHalf{0.5f, 0, 0.5f, 1};
constexpr ToolVisibility kEverywhere{.hub = true, .hubWithAR = true, .partScreen = true, .partScreenWithAR = true};
// Fields left out of the initialiser keep their default of false, so both AR cases are off here.
constexpr ToolVisibility kWithoutAR{.hub = true, .partScreen = true};

// Rounding can carry t a little past 1, and max then keeps the square root from a negative
// argument. Halfway, InCirc(0.5) = 1 - sqrt(0.75), about 0.13, so the movement starts slowly and
// hurries at the end.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
}  // namespace

// OnDestroy kills tweens by this target. The setters and completion callbacks here capture the
// bare this pointer, so a tween started without Own could still call into the bar after it is
// gone.
Tween ToolsView::Own(Tween tween) {
    tween.SetTarget(this);
    return tween;
}

// --- binding, in the order the start-up routine binds them

void ToolsView::BindTopTools() {
    carMove = GetTransform()->Find<Button>("Top/CarMove");
    if (auto* light = GetTransform()->Find<Toggle>("Top/Light")) {
        light->onValueChanged.Subscribe([this](bool on) { ShowLights(on); });
        if (auto* all = GetTransform()->Find<Toggle>("Top/Light/Lights/All"))
            all->onValueChanged.Subscribe([this](bool on) {
                // allLights holds the rows of the open list and is empty while the list is closed.
                // Switching goes through SetIsOn, so that the rows' own handlers open or close the
                // lights.
                for (auto& entry : allLights)
                    if (entry) entry->SetIsOn(on);
            });
        if (auto* lights = GetTransform()->Find<SceneObject>("Top/Light/Lights")) lights->SetActive(false);
    }
    wheelSlider = GetTransform()->Find<Slider>("Top/Wheel/WheelSlider");
    if (auto* wheel = GetTransform()->Find<Toggle>("Top/Wheel"); wheel && wheelSlider) {
        wheelSlider->GetSceneObject()->SetActive(false);
        wheel->onValueChanged.Subscribe([this](bool on) { wheelSlider->GetSceneObject()->SetActive(on); });
        const auto& config = CarHelper::Config();
        // The slider takes the configured angle silently and before its handler is subscribed, so
        // binding the tool does not turn the wheels.
        if (config && config->FrontWheel)
            wheelSlider->SetValueWithoutNotify(static_cast<float>(config->FrontWheel->TurnAngle));
        // The cast drops the fraction: a slider value of 12.9 turns the wheels to 12.
        wheelSlider->onValueChanged.Subscribe(
            [](float value) { WheelHelper::ChangeFrontWheelTurnAngle(static_cast<int>(value)); });
        if (auto* reset = GetTransform()->Find<Button>("Top/Wheel/WheelSlider/Reset"))
            reset->onClick.Subscribe([this] {
                // The reset runs the slider itself down to 0 instead of setting the wheel angle.
                // Each step goes through SetValue, so the handler above turns the wheels along
                // with the knob.
                Own(Tweens::To(wheelSlider->GetValue(), 0.0f, kWheelResetSeconds, [this](float v) {
                    wheelSlider->SetValue(v);
                })).SetEase(Ease::InQuint);
            });
    }
    BindCabriolet();
    toggleAR = GetTransform()->Find<Toggle>("Top/AR");
    ARSetting = GetTransform()->Find<SceneObject>("Top/ARSetting");
    if (ARSetting) ARSetting->SetActive(false);
    REC = GetTransform()->Find<Toggle>("Top/REC");
    if (REC) REC->SetIsOnWithoutNotify(false);
    // AR and screen recording have no sessions yet: their toggles would switch nothing on.
    for (const char* unavailable : {"Top/AR", "Top/ARSetting", "Top/REC"})
        if (auto* tool = GetTransform()->Find<SceneObject>(unavailable)) tool->SetActive(false);
    BindCarMove();
}

// The driving demo asks for the road environment first, once no other switch runs.
void ToolsView::BindCarMove() {
    if (!carMove) return;
    // Without the demo's view the button is hidden and gets no handler.
    if (!UIManager::HasView("CarMoveView")) {
        carMove->GetSceneObject()->SetActive(false);
        return;
    }
    carMove->onClick.Subscribe([] {
        EnvironmentHelper::AbortDownload([] {
            EnvironmentHelper::CollectMaterialsWithHDR();
            EnvironmentHelper::ChangeEnvironment(
                CarMoveView::kRoadEnvironment, nullptr,
                [](const Models::Environment&, const std::string&) { EnvironmentHelper::ChangeHDR(); });
            // The view is shown once ChangeEnvironment has returned, not from its callback; the
            // HDR change is what waits for that callback.
            UIManager::Show("CarMoveView");
        });
    });
}

// The button stays hidden unless the car has the roof part. The pieces switched are the roof and
// those of its siblings whose names start with "x6_4_"; they are gathered once, at start-up, and
// checked before use because a part may have been destroyed since.
void ToolsView::BindCabriolet() {
    SceneObject* cabriolet = GetTransform()->Find<SceneObject>("Top/Cabriolet");
    if (!cabriolet) return;
    cabriolet->SetActive(false);
    SceneObject* roof = CarHelper::GetPartialById(kRoofPart);
    if (!roof) return;
    cabrioletParts.emplace_back(roof);
    if (Transform* parent = roof->GetTransform()->Parent())
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (Transform* sibling = parent->GetChild(i); sibling->GetSceneObject()->Name().starts_with("x6_4_"))
                cabrioletParts.emplace_back(sibling->GetSceneObject());
    cabriolet->SetActive(true);
    auto* toggle = cabriolet->Get<Toggle>();
    const auto showRoof = [this](bool on) {
        for (auto& part : cabrioletParts)
            if (part) part->SetActive(on);
    };
    // The handler is attached first, the toggle is then set silently, and showRoof(false) is
    // called by hand. The pieces are therefore hidden even if the toggle was already off and would
    // have reported no change.
    toggle->onValueChanged.Subscribe(showRoof);
    // Off, and the pieces with it, whatever state the template gave the toggle.
    toggle->SetIsOnWithoutNotify(false);
    showRoof(false);
}

// Each tool is entered in the visibility table even when it should show nowhere: an all-false
// ToolVisibility makes UpdateTools switch it off, while a tool left out of the table would keep
// the state its template gave it. StartUp calls UpdateTools after this, once the table is
// complete.
void ToolsView::BindSideTools() {
    const bool help = ConfigHelper::AppSetting().EntAlias != kFenwaldo;
    // Full screen and photo mode are screens of their own, opened by name.
    // A tool whose screen the build lacks is hidden rather than shown dead.
    const auto ifScreen = [](std::string_view view, ToolVisibility visibility) {
        return UIManager::HasView(view) ? visibility : ToolVisibility{};
    };
    if (SceneObject* fullScreen = BindTool("FullScreen", ifScreen("FullScreenView", kEverywhere)))
        fullScreen->Get<Button>()->onClick.Subscribe([] { UIManager::Show("FullScreenView"); });
    if (SceneObject* photograph = BindTool("Photograph", kWithoutAR))
        photograph->Get<Button>()->onClick.Subscribe([this] { SwitchPhotograph(); });
    photographPanel = GetTransform()->Find<RectTransform>("Tools/Photograph");
    if (photographPanel) {
        photographGroup = photographPanel->GetSceneObject()->Get<CanvasGroup>();
        photographPanel->GetSceneObject()->SetActive(false);
    }
    if (SceneObject* takePictures =
            BindTool("TakePictures", ifScreen("TakePicturesView", {.hub = true, .hubWithAR = true})))
        takePictures->Get<Button>()->onClick.Subscribe([] { UIManager::Show("TakePicturesView"); });
    if (SceneObject* contrast = BindTool("Contrast", kWithoutAR))
        contrast->Get<Button>()->onClick.Subscribe([this] { SwitchContrast(); });
    if (SceneObject* tool = BindTool("CameraMode", {.hub = true})) {
        cameraMode = tool->Get<Toggle>();
        cameraMode->SetIsOnWithoutNotify(false);
        cameraMode->onValueChanged.Subscribe([this](bool on) { SwitchCameraMode(on); });
    }
    if (SceneObject* tool = BindTool("Help", help ? kEverywhere : ToolVisibility{})) {
        tool->Get<Button>()->onClick.Subscribe([this] { SwitchHelp(); });
        hand_help = GetTransform()->Find<Image>("Tools/Mask/Menus/Help/HandTip");
        if (hand_help) {
            // The setting is "0" until the first press of Help, when SwitchHelp writes "1" and
            // ends the hint. The tween is kept in tween_help because it loops without end and has
            // to be killed by hand.
            const bool hint = ConfigHelper::ShowHandTip_Help() == "0";
            hand_help->GetSceneObject()->SetActive(hint);
            if (hint) tween_help = HandHint(hand_help, -60);
        }
    }
    if (tutorialSwich && !UIManager::HasView("TutorialDetailView")) tutorialSwich->GetSceneObject()->SetActive(false);
    if (tutorialSwich)
        tutorialSwich->onClick.Subscribe([this] {
            UIManager::AddToUIRoot("TutorialDetailView");
            tutorialSwich->GetSceneObject()->SetActive(false);
        });
    if (fold) {
        hand_fold = GetTransform()->Find<Image>(std::string(fold->Name()) + "/HandTip");
        // The fold hint stays hidden here; Fold brings it up once the column has folded and the
        // button has turned.
        if (hand_fold) hand_fold->GetSceneObject()->SetActive(false);
        fold->onClick.Subscribe([this] { PressFold(); });
    }
}

// --- lights, camera mode, help

void ToolsView::ShowLights(bool on) {
    SceneObject* lights = GetTransform()->Find<SceneObject>("Top/Light/Lights");
    auto* all = GetTransform()->Find<SceneObject>("Top/Light/Lights/All");
    if (!lights || !all) return;
    for (auto& entry : allLights)
        if (entry) Object::Destroy(entry->GetSceneObject());
    allLights.clear();
    lights->SetActive(on);
    if (!on) return;
    // This is a reference to the shared list, so the sort below reorders LightingHelper::Lights
    // itself and not a copy.
    auto& list = LightingHelper::Lights;
    std::sort(list.begin(), list.end(),
              [](const LightSetting& a, const LightSetting& b) { return CarHelper::PartialIdSort(a.Id, b.Id) < 0; });
    UIUtility::InstantiateListTemplate(list, all, true, 10, false, [this, &list](int index, SceneObject* cell) {
        const LightSetting& light = list[static_cast<size_t>(index)];
        auto* toggle = cell->Get<Toggle>();
        // The handlers are cleared before the state is written, and the state is written silently,
        // so filling a row switches no light. The new handler keeps its own copy of the id and so
        // does not depend on the list's later order.
        toggle->onValueChanged.Clear();
        toggle->SetIsOnWithoutNotify(light.Open);
        toggle->onValueChanged.Subscribe(
            [id = light.Id](bool on) { on ? LightingHelper::OpenLight(id) : LightingHelper::CloseLight(id); });
        allLights.emplace_back(toggle);
        cell->SetName(light.Id);
        if (auto* label = cell->GetInChildren<Text>()) label->text = Localization::Get("Lights/" + light.Id);
    });
}

void ToolsView::SwitchCameraMode(bool humanEyes) {
    CameraHelper::SwitchBehaviourMode(humanEyes ? CameraHelper::BehaviourMode::HumanEyes
                                                : CameraHelper::BehaviourMode::Normal);
    OperationPromptView* bubble = OperationPromptView::Instance();
    // The prompt is created only while its setting is "0". Otherwise the mode still changes, and a
    // prompt that is already open is still updated.
    if (!bubble && ConfigHelper::ShowOperationPromptView() == "0")
        bubble = UIManager::AddToUIRoot<OperationPromptView>();
    if (bubble) bubble->AutoChangeView();
}

void ToolsView::SwitchHelp() {
    // The state changes only when somebody listens to the matching event. If the tips count as
    // shown but nothing listens for hiding, the press goes on to the show branch.
    if (TipsHelper::currentState && TipsHelper::OnHideTips.HasSubscribers()) {
        TipsHelper::OnHideTips.Invoke();
        TipsHelper::currentState = false;
    } else if (TipsHelper::OnShowTips.HasSubscribers()) {
        TipsHelper::OnShowTips.Invoke();
        TipsHelper::currentState = true;
    }
    // The first press on Help retires the hint for good: the setting becomes "1", so later starts
    // leave the hand hidden.
    if (ConfigHelper::ShowHandTip_Help() != "0") return;
    ConfigHelper::SetShowHandTip_Help("1");
    tween_help.Kill();
    if (hand_help) hand_help->GetSceneObject()->SetActive(false);
}

// A press that begins outside a panel closes it: the environments panel, the guiding tips, the
// tutorial button.
void ToolsView::ClosePopupsOnPressElsewhere() {
    if (!InputHelper::MouseButtonDown()) return;
    // The Photograph button counts as part of the panel. Without that exception, a press on it
    // would start closing the panel here, and a click released after the slide would find it
    // inactive and open it again. A panel already moving is left to finish.
    if (photographPanel && photographPanel->GetSceneObject()->ActiveSelf() && !photographMoving &&
        !UIUtility::IsHit(photographPanel->GetSceneObject()) &&
        !UIUtility::IsHit(GetTransform()->Find<SceneObject>("Tools/Mask/Menus/Photograph")))
        ClosePhotograph();
    // The Help button is excepted for the same reason: hiding the tips on the press would make the
    // click that follows show them again.
    if (TipsHelper::currentState && !UIUtility::IsHit(GetTransform()->Find<SceneObject>("Tools/Mask/Menus/Help")) &&
        TipsHelper::OnHideTips.HasSubscribers()) {
        TipsHelper::OnHideTips.Invoke();
        TipsHelper::currentState = false;
    }
    if (tutorialSwich && tutorialSwich->GetSceneObject()->ActiveSelf() &&
        !UIUtility::IsHit(tutorialSwich->GetSceneObject()))
        tutorialSwich->GetSceneObject()->SetActive(false);
}

// --- the environments panel

void ToolsView::SwitchPhotograph() {
    // Presses during a slide are dropped, so an opening and a closing tween never pull the panel
    // at the same time.
    if (!photographPanel || photographMoving) return;
    // The entries are built on the first press rather than at start-up. A found template marks the
    // list as built; while none is found, the next press looks again.
    if (!photographTemplate) {
        photographTemplate = GetTransform()->Find<SceneObject>("Tools/Photograph/Bottom/Items/Template");
        if (photographTemplate) {
            const auto& environments = ConfigHelper::PanoEnvironments();
            UIUtility::InstantiateListTemplate(environments, photographTemplate.Get(), true, 22, true,
                                               [this, &environments](int index, SceneObject* cell) {
                                                   const auto& environment = environments[static_cast<size_t>(index)];
                                                   // The entry's name carries the environment id as
                                                   // text; ChooseEnvironment reads it back from there.
                                                   cell->SetName(std::to_string(environment.Id));
                                                   if (auto* thumb = cell->GetInChildren<RawImage>())
                                                       WebTextureHelper::Load(environment.Thumb, Name(), thumb, nullptr,
                                                                              nullptr);
                                               });
            if (auto* items = photographTemplate->GetTransform()->Parent()->GetSceneObject()->Get<ListItems>())
                items->OnSelectItem.Subscribe([this](SceneObject* entry) { ChooseEnvironment(entry); });
        }
    }
    if (photographPanel->GetSceneObject()->ActiveSelf()) {
        ClosePhotograph();
        return;
    }
    // The panel is activated before the tween so that the slide can be seen, and photographMoving
    // stays set until the slide ends. Turning the top row's toggle group off closes what those
    // toggles had open.
    photographPanel->GetSceneObject()->SetActive(true);
    photographMoving = true;
    Own(Tweens::AnchorPosX(photographPanel, kPanelShownX, kPanelMove)).OnComplete([this] { photographMoving = false; });
    if (photographGroup) Own(Tweens::Fade(photographGroup, 1, kPanelMove));
    if (auto* group = topTools ? topTools->Get<ToggleGroup>() : nullptr) group->SetAllTogglesOff();
}

void ToolsView::ChooseEnvironment(SceneObject* entry) {
    if (!entry) return;
    const std::string& name = entry->Name();
    int id = 0;
    // The whole name has to be a number. "12" is accepted, "12a" stops before its end and is
    // refused, and a name without leading digits gives an error.
    if (const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
        error != std::errc() || end != name.data() + name.size())
        return;
    // A tap is ignored while a loading overlay runs or when the environment is already the current
    // one.
    if (LoadAnimeHelper::IsRunning() || id == EnvironmentHelper::EnvironmentId()) return;
    LoadAnimeHelper::Show(entry->GetTransform(), loadAnimeViewSize);
    EnvironmentHelper::CollectMaterialsWithHDR();
    // Progress may arrive after the bar is destroyed. The reference then tests false and the
    // callback does nothing; OnDestroy has already closed the overlay.
    const Ref<ToolsView> bar(this);
    EnvironmentHelper::ChangeEnvironment(
        id,
        [bar](float progress) {
            if (!bar) return;
            // Progress up to 1 is shown as a whole percentage: 0.374 becomes 37, and a negative
            // value becomes 0. A value above 1 is the signal to take the overlay down.
            if (progress <= 1)
                LoadAnimeHelper::SetProgressContent(std::to_string(std::lround(std::max(0.0f, progress) * 100)));
            else
                LoadAnimeHelper::Close();
        },
        [](const Models::Environment&, const std::string&) { EnvironmentHelper::ChangeHDR(); });
    // One without a bundle is refused with its toast and reports no progress.
    if (!EnvironmentHelper::IsLoading()) LoadAnimeHelper::Close();
}

// Callers must have checked photographPanel. The object is deactivated only after the slide, so
// that the panel is seen leaving; until then ActiveSelf is still true and photographMoving tells
// that it is closing.
void ToolsView::ClosePhotograph() {
    photographMoving = true;
    Own(Tweens::AnchorPosX(photographPanel, kPanelParkedX, kPanelMove)).OnComplete([this] {
        photographMoving = false;
        photographPanel->GetSceneObject()->SetActive(false);
    });
    if (photographGroup) Own(Tweens::Fade(photographGroup, 0, kPanelMove));
}

void ToolsView::PlacePhotograph() {
    if (!photographPanel || !tools) return;
    const float height = tools->SizeDelta().y;
    const float y = tools->AnchoredPosition().y;
    // Keeps the panel level with the column's top edge. A centred column has y = -(kCanvasHeight -
    // height) / 2, the terms cancel and the panel sits at -60. Folded, the height is 504 and y is
    // -300, so the panel sits at -60 - (772 - 300) = -532. Call it only when the column's height
    // and y have settled.
    photographPanel->SetAnchoredPosition({kPanelParkedX, -60 - ((kCanvasHeight - height) / 2 + y)});
}

// --- the visibility table and the column

void ToolsView::UpdateTools(bool homeView) {
    toolCount = 0;
    // The AR columns apply while an AR root exists; this build has no AR session.
    for (auto& [tool, visibility] : viewTools) {
        if (!tool) continue;
        const bool shown = homeView ? visibility.hub : visibility.partScreen;
        tool->SetActive(shown);
        if (shown) ++toolCount;
    }
    SceneObject* contrast = GetTransform()->Find<SceneObject>("Tools/Mask/Menus/Contrast");
    // Over the interior loading view the compare tool is hidden as well. The count drops only if
    // the table has just shown the tool, so toolCount stays equal to the rows on display.
    if (UIManager::CurrentView && UIManager::CurrentView->Name() == kInteriorLoadingView && contrast &&
        contrast->ActiveSelf()) {
        contrast->SetActive(false);
        --toolCount;
    }
    // Stacking has to follow the visibility changes, because it gives rows to the children active
    // at that moment.
    StackTools();
    if (!tools) return;
    // A folded column keeps its three rows, 3 * 168 = 504, on part screens, whereas a hub always
    // gets the full height. Only the hub recentres the column; a part screen leaves y to Fold and
    // UnFold.
    const float height = toolSize * static_cast<float>(homeView || !isFold ? toolCount : kFoldedRows);
    tools->SetSizeDelta({columnWidth, height});
    if (homeView) tools->SetAnchoredPosition({tools->AnchoredPosition().x, (height - kCanvasHeight) / 2});
}

void ToolsView::StackTools() {
    Transform* menus = GetTransform()->Find("Tools/Mask/Menus");
    if (!menus) return;
    float y = 0;
    // Rows follow the order of the children in the template, not the order of viewTools. The
    // active ones get y = 0, -168, -336 and so on; inactive ones are skipped and leave no gap.
    for (int i = 0; i < menus->ChildCount(); ++i) {
        Transform* child = menus->GetChild(i);
        if (!child->GetSceneObject()->ActiveSelf()) continue;
        if (auto* rect = dynamic_cast<RectTransform*>(child))
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        y -= toolSize;
    }
}

// Needs tools, which its callers check. The width is written again on every step, so only the
// height is animated.
Tween ToolsView::ResizeColumn(float height, float duration) {
    return Own(Tweens::To(tools->SizeDelta().y, height, duration, [this](float h) {
        tools->SetSizeDelta({columnWidth, h});
    }));
}

Tween ToolsView::RotateFold(float z, float duration) {
    Transform* button = fold->GetTransform();
    return Own(Tweens::To(button->LocalEulerAngles().z, z, duration, [button](float angle) {
        button->SetLocalEulerAngles({0, 0, angle});
    }));
}

// Out and back (yoyo) on an in-circ ease, endless, on real time.
Tween ToolsView::HandHint(Image* hand, float dx) {
    RectTransform* rect = hand->GetRectTransform();
    const Vector2 from = rect->AnchoredPosition();
    // One cycle runs t from 0 to 2 in 0.6 seconds. The way rises to 1 at t = 1 and falls back to 0
    // at t = 2, so the endless loop restarts without a jump. The tween itself is linear because
    // InCirc already eases both halves. With dx = -60 and t = 0.5 the hand is about 8 units to the
    // left.
    return Own(Tweens::To(0.0f, 2.0f, 2 * kHandHintSeconds,
                          [rect, from, dx](float t) {
                              const float way = t <= 1 ? t : 2 - t;
                              rect->SetAnchoredPosition({from.x + dx * InCirc(way), from.y});
                          }))
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(TweenTime::Real);
}

// Does nothing while the column slides in or out. An inactive fold button means the column still
// stands as the hub left it, so it is first moved to the folded position and the button faded in;
// otherwise only the height changes.
void ToolsView::Fold() {
    if (fullScreenAnimting || !tools) return;
    if (fold && !fold->GetSceneObject()->ActiveSelf()) {
        if (OperationPromptView* bubble = OperationPromptView::Instance()) bubble->Close(0);
        fold->GetSceneObject()->SetActive(true);
        if (auto* image = fold->GetSceneObject()->Get<Image>()) {
            image->color.a = 0;
            Own(Tweens::Fade(image, 1, kResize));
        }
        Own(Tweens::AnchorPos(tools, {tools->AnchoredPosition().x, kFoldedY}, kSlide)).OnComplete([this] {
            PlacePhotograph();
            if (auto* triangle = GetTransform()->Find<RectTransform>("Tools/Photograph/Triangle"))
                triangle->SetAnchoredPosition({335.5f, 445});
        });
    }
    ResizeColumn(toolSize * kFoldedRows, kResize).OnComplete([this] {
        // isFold changes when the resize ends, not when it starts, so until then PressFold and
        // UpdateTools still see the old state.
        isFold = true;
        if (!fold) return;
        // The panel is placed after the turn, 0.25 + 0.5 seconds from the start. By then the 0.5
        // second slide to kFoldedY is over as well, and PlacePhotograph reads the final height and
        // y.
        RotateFold(180, kSlide).OnComplete([this] {
            PlacePhotograph();
            if (hand_fold && ConfigHelper::ShowHandTip_Fold() == "0") {
                hand_fold->GetSceneObject()->SetActive(true);
                // The previous hint is killed first; otherwise two endless tweens would move the
                // same hand.
                tween_fold.Kill();
                tween_fold = HandHint(hand_fold, 60);
            }
        });
    });
}

// With hideIcon the column returns to the centre, the button goes and isFold is cleared at once.
// Without it the column grows where it stands, and the panel's place, the button's turn and isFold
// follow when the resize ends.
void ToolsView::UnFold(bool hideIcon) {
    if (fullScreenAnimting || !tools) return;
    const float height = toolSize * static_cast<float>(toolCount);
    if (hideIcon) {
        if (fold) fold->GetTransform()->SetLocalEulerAngles({0, 0, 0});
        ResizeColumn(height, kResize);
        Own(Tweens::AnchorPos(tools, {tools->AnchoredPosition().x, (height - kCanvasHeight) / 2}, kSlide))
            .OnComplete([this] {
                // Here -60 is the height PlacePhotograph would work out for a centred column.
                if (photographPanel) photographPanel->SetAnchoredPosition({kPanelShownX, -60});
                if (auto* triangle = GetTransform()->Find<RectTransform>("Tools/Photograph/Triangle"))
                    triangle->SetAnchoredPosition({335.5f, 335});
            });
        if (fold) fold->GetSceneObject()->SetActive(false);
        isFold = false;
    } else {
        ResizeColumn(height, kResize).OnComplete([this] {
            PlacePhotograph();
            if (fold) RotateFold(0, kSlide);
            isFold = false;
        });
    }
    if (hand_fold && hand_fold->GetSceneObject()->ActiveSelf()) {
        tween_fold.Kill();
        hand_fold->GetSceneObject()->SetActive(false);
    }
}

void ToolsView::PressFold() {
    if (isFold)
        UnFold(false);
    else
        Fold();
    // The first press retires the hint. Fold looks at the setting only after its animation, so a
    // fold started by this press finds "1" and shows no hand.
    if (ConfigHelper::ShowHandTip_Fold() != "0") return;
    ConfigHelper::SetShowHandTip_Fold("1");
    tween_fold.Kill();
    if (hand_fold) hand_fold->GetSceneObject()->SetActive(false);
}

// --- sliding in and out

void ToolsView::HideOrShow(bool show, bool includeTopTools) {
    toolsShow = show;
    if (tools) {
        // Fold and UnFold refuse to run while this flag is set. Their position tweens also carry
        // an x, taken when they start, and would fight this slide over it.
        fullScreenAnimting = true;
        // The shown column keeps clear of the screen's right padding: a padding of 90 puts it at x
        // = -90. The hidden x of 670 equals the column's width.
        Own(Tweens::AnchorPosX(tools, show ? -static_cast<float>(UIManager::Padding().right) : kHiddenOffset, kSlide))
            .OnComplete([this] { fullScreenAnimting = false; });
    }
    if (!includeTopTools || !topTools) return;
    if (auto* top = dynamic_cast<RectTransform*>(topTools->GetTransform()))
        Own(Tweens::AnchorPos(top, {top->AnchoredPosition().x, show ? kTopShownY : kHiddenOffset}, kSlide));
    // The toggles go off on showing as well as on hiding, so the top row comes back with nothing
    // open.
    if (auto* group = topTools->Get<ToggleGroup>()) group->SetAllTogglesOff();
}

void ToolsView::ShowTopView() {
    if (auto* top = topTools ? dynamic_cast<RectTransform*>(topTools->GetTransform()) : nullptr)
        Own(Tweens::AnchorPos(top, {top->AnchoredPosition().x, kTopShownY}, kSlide));
}

void ToolsView::EnterExhaustView(bool show) {
    if (auto* light = GetTransform()->Find<SceneObject>("Top/Light")) light->SetActive(!show);
    if (carMove) carMove->GetSceneObject()->SetActive(!show);
}

void ToolsView::Layout(bool) {
    // Only the x depends on the padding, so y stays as folding left it. A hidden column is not
    // touched, since that would bring it back on screen; HideOrShow reads the padding afresh when
    // it shows it.
    if (toolsShow && tools)
        tools->SetAnchoredPosition({-static_cast<float>(UIManager::Padding().right), tools->AnchoredPosition().y});
}

// --- the side-by-side compare: the factory car on the left half, the customised one on the right

void ToolsView::SwitchContrast() {
    // A press during any animation only brings every animation to its end.
    if (Tweens::AnyRunning()) {
        Tweens::CompleteAllSilently();
        return;
    }
    // contrastObj doubles as the on/off state of the compare.
    if (contrastObj)
        CloseContrast();
    else
        OpenContrast();
}

void ToolsView::OpenContrast() {
    Camera* main = CameraHelper::Main.Get();
    if (!CarHelper::Car || !main) return;
    contrastObj = SceneObject::Create("ContrastVantor");
    SceneObject* copy = CarHelper::Assembly();
    copy->GetTransform()->SetParent(contrastObj->GetTransform(), KeepPose::Local);
    ColorHelper::ContrastInit(copy);
    contrastWheels = std::make_shared<WheelsBehaviour>();
    contrastWheels->ContrastInit(copy, CarHelper::FrontWheel(), CarHelper::RearWheel());
    const int layer = Layers::ByName(kContrastLayer);
    // The layer is set after the painting and the wheels, so that whatever those steps add under
    // the root gets it too. An object left on another layer would appear in the main camera's
    // half.
    CommonUtility::SetLayerTagRecursively(contrastObj.Get(), "Untagged", layer);

    // CloseContrast only deactivates the mirror's object, so a later compare looks for it before
    // creating one. As a child of the main camera it follows that camera's movement.
    Transform* child = main->GetTransform()->Find("ContrastCamera");
    if (!child) child = SceneObject::Create("ContrastCamera", main->GetTransform())->GetTransform();
    child->GetSceneObject()->SetActive(true);
    Camera* mirror = child->GetSceneObject()->Get<Camera>();
    if (!mirror) {
        mirror = child->GetSceneObject()->Add<Camera>();
        mirror->fieldOfView = main->fieldOfView;
        mirror->depth = main->depth;
    }
    // Each camera sees its own car: the main camera everything but the copy, the mirror only the copy.
    mainCullingMask = main->cullingMask;
    // The masks hold one bit per layer. For layer 8 the bit is 256: the main camera loses it and
    // the mirror gets nothing else. The old mask is saved first, because CloseContrast puts that
    // value back.
    main->cullingMask &= ~(1 << layer);
    mirror->cullingMask = 1 << layer;
    mirror->rect = kLeftHalf;
    main->rect = kRightHalf;
    CameraHelper::Mirror = mirror;
    if (Transform* part = copy->GetTransform()->Find("body/52")) part->GetSceneObject()->SetActive(false);

    // The divider is optional: without its template the compare still runs, and CloseContrast
    // checks dividerRect before destroying it.
    if (const auto divider = Resources::LoadTemplate("UI/Divider"))
        if (SceneObject* object = Instantiate(*divider, UIManager::Root())) {
            object->GetTransform()->SetAsFirstSibling();
            dividerRect = dynamic_cast<RectTransform*>(object->GetTransform());
        }
}

void ToolsView::CloseContrast() {
    // OnDestroy calls this whether or not the compare is on, so being off has to be harmless. The
    // cameras are checked too, since either may already be gone by then.
    if (!contrastObj) return;
    if (Camera* mirror = CameraHelper::Mirror.Get()) {
        mirror->rect = kFullView;
        mirror->GetSceneObject()->SetActive(false);
    }
    CameraHelper::Mirror = nullptr;
    // Destroying the root takes the car copy below it along. Clearing the reference marks the
    // compare as off, so the next press opens a new one.
    Object::Destroy(contrastObj.Get());
    contrastObj = nullptr;
    contrastWheels.reset();
    if (Camera* main = CameraHelper::Main.Get()) {
        main->rect = kFullView;
        // The whole saved mask is written back, so a change made to the main camera's layers
        // during the compare is lost.
        main->cullingMask = mainCullingMask;
    }
    if (dividerRect) Object::Destroy(dividerRect->GetSceneObject());
    dividerRect = nullptr;
}
