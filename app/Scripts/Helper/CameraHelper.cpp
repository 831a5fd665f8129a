/*
 * Switches the main camera between two control rigs, an orbiting one and an eye-like one, and
 * shows or hides the camera's blur object. Both rigs are components on Main, and behaviour refers
 * to the one in control, which receives the calls to Angle and CenterPoint. SwitchBehaviourMode
 * picks the rig and records the mode; SetEnableBehaviour later turns the rig of that mode off or
 * on again. With no main camera or no matching component, these calls have no rig to act on and
 * pass over it.
 */
#include "Helper/CameraHelper.h"

#include "Common/FollowRotationBehaviour.h"
#include "Common/ImitatedHumanEyes.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

Ref<Camera> CameraHelper::Main;
Ref<Camera> CameraHelper::UICamera;
Ref<Camera> CameraHelper::Mirror;
CameraHelper::BehaviourMode CameraHelper::mode = CameraHelper::BehaviourMode::None;
Ref<CameraBehaviour> CameraHelper::behaviour;
Ref<SceneObject> CameraHelper::blurTarget;
bool CameraHelper::enableBehaviour = true;

// As the initialiser of a static member this lambda may use the class's own members unqualified,
// private ones included.
const bool CameraHelper::resetRegistered = (Engine::AddResetHook([] {
                                                Mirror = nullptr;
                                                mode = BehaviourMode::None;
                                                behaviour = nullptr;
                                                blurTarget = nullptr;
                                                enableBehaviour = true;
                                            }),
                                            true);

namespace {
constexpr float kEyeFieldOfView = 46;
constexpr float kOrbitFieldOfView = 30;
}  // namespace

// Looked up at every call, so a replaced Main or component is noticed at once; null when either is
// missing.
FollowRotationBehaviour* CameraHelper::Orbit() { return Main ? Main->Get<FollowRotationBehaviour>() : nullptr; }

ImitatedHumanEyes* CameraHelper::Eyes() { return Main ? Main->Get<ImitatedHumanEyes>() : nullptr; }

CameraBehaviour* CameraHelper::Behaviour() { return behaviour.Get(); }

namespace {
// Accepts null, which lets callers pass the result of Orbit or Eyes unchecked.
void Enable(CameraBehaviour* rig, bool enabled) {
    if (rig) rig->SetEnabled(enabled);
}
}  // namespace

// At most one rig is left enabled. The mode is recorded even when its rig is missing; behaviour is
// then null, and Angle and CenterPoint do nothing.
void CameraHelper::SwitchBehaviourMode(BehaviourMode behaviourMode) {
    mode = behaviourMode;
    FollowRotationBehaviour* orbit = Orbit();
    ImitatedHumanEyes* eyes = Eyes();
    switch (behaviourMode) {
        case BehaviourMode::None:
            Enable(orbit, false);
            Enable(eyes, false);
            if (Mirror) Mirror->fieldOfView = kOrbitFieldOfView;
            behaviour = nullptr;
            break;
        case BehaviourMode::HumanEyes:
            Enable(orbit, false);
            Enable(eyes, true);
            if (Mirror) {
                Camera* mirror = Mirror.Get();
                // Entering this mode moves the mirror's field of view to 46 through a tween, while
                // the other two modes assign 30 directly.
                Tweens::To(mirror->fieldOfView, kEyeFieldOfView, 1.0f, [mirror](float fov) {
                    mirror->fieldOfView = fov;
                }).SetTarget(mirror);
            }
            behaviour = eyes;
            break;
        case BehaviourMode::Normal:
            Enable(orbit, true);
            Enable(eyes, false);
            if (Mirror) Mirror->fieldOfView = kOrbitFieldOfView;
            behaviour = orbit;
            break;
    }
}

// The mode is left unchanged in both directions, so disabling and enabling again returns to the
// rig of the current mode.
void CameraHelper::SetEnableBehaviour(bool enable) {
    FollowRotationBehaviour* orbit = Orbit();
    if (enable) {
        Reset();
        // Any mode other than HumanEyes, None included, gets the orbit rig. The cast gives both
        // branches of the conditional the common base type.
        CameraBehaviour* rig = mode == BehaviourMode::HumanEyes ? static_cast<CameraBehaviour*>(Eyes()) : orbit;
        Enable(rig, true);
        behaviour = rig;
    } else {
        if (orbit) orbit->ResetCenterPoint();
        Enable(orbit, false);
        Enable(Eyes(), false);
        behaviour = nullptr;
    }
    enableBehaviour = enable;
}

// Puts both rigs back to their starting pose, whichever is in control. The orbit distance and its
// desired value are set to the same 6.5, which lies within the limits of 4 and 20.
void CameraHelper::Reset() {
    if (FollowRotationBehaviour* orbit = Orbit()) {
        orbit->desiredDistance = orbit->distance = 6.5f;
        orbit->minDistance = 4;
        orbit->maxDistance = 20;
        orbit->ResetCenterPoint();
        orbit->EulerAnglesNonDamping({205, 0});
    }
    if (ImitatedHumanEyes* eyes = Eyes()) eyes->EulerAnglesNonDamping({-150, 0});
}

void CameraHelper::Angle(Vector2 angle) {
    if (CameraBehaviour* rig = Behaviour()) rig->EulerAngles(angle);
}

void CameraHelper::CenterPoint(Vector3 point) {
    if (CameraBehaviour* rig = Behaviour()) rig->CenterPoint(point);
}

SceneObject* CameraHelper::BlurTarget() {
    // The search runs only while no live target is held; without a "BlurTarget" child the result
    // is null and the next call searches again.
    if (!blurTarget && Main)
        if (Transform* child = Main->GetTransform()->Find("BlurTarget")) blurTarget = child->GetSceneObject();
    return blurTarget.Get();
}

// True only when this call made the object visible. No camera, no target and a target already
// shown all give false, so a caller can tell whether it was the one to show the blur.
bool CameraHelper::ShowBlurEasing() {
    if (!Main) return false;
    SceneObject* target = BlurTarget();
    if (!target || target->ActiveSelf()) return false;
    target->SetActive(true);
    return true;
}

void CameraHelper::HideBlurEasing() {
    if (!Main) return;
    // Does nothing when the blur is already hidden, so it can be called without a preceding
    // ShowBlurEasing.
    if (SceneObject* target = BlurTarget(); target && target->ActiveSelf()) target->SetActive(false);
}
