#include "Common/CameraFade.h"

#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CameraFade)

CameraFade* CameraFade::Of(Camera* camera) {
    if (!camera) return nullptr;
    if (auto* fade = camera->Get<CameraFade>()) return fade;
    return camera->GetSceneObject()->Add<CameraFade>();
}

// The camera draws its fade colour over its viewport once it has drawn.
void CameraFade::LateUpdate() {
    if (auto* camera = Get<Camera>()) camera->fadeColor = color;
}

void CameraFade::OnDisable() {
    if (auto* camera = Get<Camera>()) camera->fadeColor = Color::Clear();
}
