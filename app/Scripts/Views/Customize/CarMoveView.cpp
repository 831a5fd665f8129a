/*
 * Runs the driving demo as a setup, a wait and a motion. StartUp swaps the tyre textures, hides
 * the tools and steers to 0, then waits for the road environment before StartMoving has
 * WheelHelper fill the tweens. From then on the speed slider rescales those tweens through
 * SetSpeed. Each setup step saves the state it changes; Return puts back the tyres, tools and
 * environment, and OnDestroy the steering.
 */
#include "Views/Customize/CarMoveView.h"

#include <cmath>
#include <string>

#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "Helper/CarHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CarMoveView)

namespace {
constexpr float kMenusDelay = 0.25f;
constexpr float kMenusSlide = 0.5f;
constexpr float kSteerSeconds = 0.2f;
constexpr const char* kKeptTopTool = "REC";

std::shared_ptr<Texture> White() {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, Color::White());
    return texture;
}

// Null for a missing object or one without a renderer, so the result of a failed search can be
// passed straight in.
std::shared_ptr<Material> MaterialOf(SceneObject* object) {
    auto* renderer = object ? object->Get<Renderer>() : nullptr;
    return renderer ? renderer->SharedMaterial() : nullptr;
}

std::string SpeedLabel(float value) { return std::to_string(std::lround(value)) + " km/h"; }

// Tweens the tool bar's steering slider, whose own handler turns the wheels.
Tween SteerTo(Slider* slider, float angle) {
    // The reference lets the tween outlive the slider: once the slider is gone, the remaining
    // steps do nothing.
    const Ref<Slider> steering(slider);
    return Tweens::To(slider->GetValue(), angle, kSteerSeconds,
                      [steering](float value) {
                          if (steering) steering->SetValue(value);
                      })
        .SetEase(Ease::InQuint)
        .SetTarget(slider);
}
}  // namespace

void CarMoveView::SerializeFields(FieldVisitor& v) {
    ViewBehaviour::SerializeFields(v);
    v("speed", speed);
}

void CarMoveView::Awake() {
    // These parts are optional, so each later use checks for null.
    menus = GetTransform()->Find<RectTransform>("Menus", Lookup::Optional);
    speedSlider = GetTransform()->Find<Slider>("SpeedSlider", Lookup::Optional);
    speedText = GetTransform()->Find<Text>("SpeedSlider/SpeedText", Lookup::Optional);
    taibiTexture = White();
    taimianTexture = White();
}

void CarMoveView::Start() { StartCoroutine(StartUp()); }

Routine CarMoveView::StartUp() {
    SwapTyreTextures();
    HideTopTools();
    if (menus) Tweens::AnchorPosX(menus, 0, kMenusSlide).SetDelay(kMenusDelay).SetTarget(this);
    const auto& config = CarHelper::Config();
    // Must be read before the steering tween starts, as this is the angle OnDestroy steers back
    // to. Without a front wheel in the config it is 0.
    lastTurnAngle = config && config->FrontWheel ? static_cast<float>(config->FrontWheel->TurnAngle) : 0;
    ToolsView* tools = ToolsView::Instance();
    // Without a slider there is nothing to turn, so the flag is set at once; otherwise the wait
    // below would never end.
    if (tools && tools->wheelSlider)
        SteerTo(tools->wheelSlider.Get(), 0).OnComplete([this] { straight = true; });
    else
        straight = true;
    if (auto* back = GetTransform()->Find<Button>("Return", Lookup::Optional))
        back->onClick.Subscribe([this] { Return(); });

    // The two conditions may come true in either order. Until both hold, moving stays false and
    // Return has no motion to stop.
    const WaitUntil ready{[this] { return EnvironmentHelper::EnvironmentId() == kRoadEnvironment && straight; }};
    co_await ready;
    StartMoving();
}

void CarMoveView::SwapTyreTextures() {
    const auto& model = CarHelper::WheelsBehaviour;
    if (!model) return;
    for (size_t i = 0; i < model->tireSidewallMats.size() && i < model->tireSurfaceMats.size(); ++i) {
        Material* sidewall = model->tireSidewallMats[i].get();
        Material* tread = model->tireSurfaceMats[i].get();
        if (!sidewall || !tread) continue;
        // The old values are read before the lines below overwrite them.
        originTyres.push_back({sidewall->GetTexture("_OcclusionMap"), tread->GetTexture("_OcclusionMap2"),
                               tread->GetFloat("_OcclusionStrength1"), tread->GetFloat("_OcclusionStrength2")});
        sidewall->SetTexture("_OcclusionMap", taibiTexture);
        tread->SetTexture("_OcclusionMap2", taimianTexture);
        tread->SetFloat("_OcclusionStrength1", 0.01f);
        tread->SetFloat("_OcclusionStrength2", 1);
    }
}

// Each tyre gets back the values it had, whatever the others had.
void CarMoveView::RestoreTyreTextures() {
    const auto& model = CarHelper::WheelsBehaviour;
    for (size_t i = 0; model && i < originTyres.size(); ++i) {
        Material* sidewall = i < model->tireSidewallMats.size() ? model->tireSidewallMats[i].get() : nullptr;
        Material* tread = i < model->tireSurfaceMats.size() ? model->tireSurfaceMats[i].get() : nullptr;
        if (!sidewall || !tread) continue;
        const TyreLook& look = originTyres[i];
        sidewall->SetTexture("_OcclusionMap", look.sidewallOcclusion);
        tread->SetTexture("_OcclusionMap2", look.treadOcclusion);
        tread->SetFloat("_OcclusionStrength1", look.treadStrength1);
        tread->SetFloat("_OcclusionStrength2", look.treadStrength2);
    }
    // With the list empty, another call changes nothing.
    originTyres.clear();
}

// The side column slides out and the top tools hide, all but the recording tool.
void CarMoveView::HideTopTools() {
    ToolsView* tools = ToolsView::Instance();
    if (!tools) return;
    toolsViewTopTools = tools->topTools;
    tools->HideOrShow(false, false);
    if (!toolsViewTopTools) return;
    Transform* top = toolsViewTopTools->GetTransform();
    for (int i = 0; i < top->ChildCount(); ++i) {
        SceneObject* tool = top->GetChild(i)->GetSceneObject();
        // Tools that were already hidden are not recorded, so Return does not switch on a tool the
        // user could not see before.
        if (!tool->ActiveSelf() || tool->Name() == kKeptTopTool) continue;
        tool->SetActive(false);
        activeSelfObjs.emplace_back(tool);
    }
}

void CarMoveView::StartMoving() {
    SceneObject* model = SceneObject::Find("/Model");
    if (Transform* strip = model ? model->GetTransform()->Find<Transform>("baitiao", Lookup::Optional) : nullptr) {
        baitiao = strip;
        strip->GetSceneObject()->SetActive(true);
        baitiaoMat = MaterialOf(strip->GetSceneObject());
    }
    planeMat = MaterialOf(SceneObject::Find("/Model/One_Light"));
    if (speedText) speedText->text = SpeedLabel(speed);
    // Set without notifying, and the handler is subscribed last, so SetSpeed does not run before
    // the tweens exist.
    if (speedSlider) speedSlider->SetValueWithoutNotify(speed);
    // WheelHelper gets raw material pointers; planeMat and baitiaoMat keep the materials alive
    // during the motion.
    WheelHelper::WheelMoveStart(wheelTweens, planTweens, baitiaoTween, originRotats, planeMat.get(), baitiaoMat.get(),
                                speed, originTimeScale);
    moving = true;
    if (speedSlider) speedSlider->onValueChanged.Subscribe([this](float value) { SetSpeed(value); });
}

void CarMoveView::SetSpeed(float value) {
    // One scale for all tweens keeps the wheels and the ground in step. With originTimeScale at
    // 0.001, a speed of 60 gives 0.06 and 30 gives 0.03.
    const float scale = originTimeScale * value;
    for (Tween& tween : planTweens) tween.SetTimeScale(scale);
    baitiaoTween.SetTimeScale(scale);
    for (Tween& tween : wheelTweens) tween.SetTimeScale(scale);
    if (speedText) speedText->text = SpeedLabel(value);
}

void CarMoveView::Return() {
    // A second tap on the button must not restore and leave twice.
    if (returned) return;
    returned = true;
    EnvironmentHelper::CollectMaterialsWithHDR();
    // The callback captures nothing from this view, so it may run after the view is gone.
    EnvironmentHelper::ChangeEnvironment(EnvironmentHelper::LastEnvironmentId(), nullptr,
                                         [](const Models::Environment&, const std::string&) {
                                             EnvironmentHelper::ChangeHDR();
                                         });
    RestoreTyreTextures();
    if (ToolsView* tools = ToolsView::Instance()) tools->HideOrShow(true, true);
    // A tool may have been destroyed in the meantime, hence the check.
    for (auto& tool : activeSelfObjs)
        if (tool) tool->SetActive(true);
    activeSelfObjs.clear();
    // If the user leaves before StartMoving has run, there are no tweens to stop and no strip to
    // hide.
    if (moving) {
        if (baitiao) baitiao->GetSceneObject()->SetActive(false);
        WheelHelper::WheelMoveStop(wheelTweens, planTweens, baitiaoTween, originRotats, planeMat.get(),
                                   baitiaoMat.get(), originTimeScale);
        moving = false;
    }
    // Comes last because the steps above still work on this view's members.
    UIManager::Return();
}

void CarMoveView::OnDestroy() {
    ToolsView* tools = ToolsView::Instance();
    // The steering is put back here, so it also happens when the view goes away without Return.
    // The tween refers to the slider and not to this view, so it can finish after the view is
    // destroyed.
    if (tools && tools->wheelSlider) SteerTo(tools->wheelSlider.Get(), lastTurnAngle);
}
