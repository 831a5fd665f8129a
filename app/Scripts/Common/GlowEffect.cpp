/*
 * Switches the glow flag of the camera on the same object on and off with the component.
 */
#include "Common/GlowEffect.h"

#include "engine/Camera.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GlowEffect)

void GlowEffect::OnEnable() {
    if (auto* camera = Get<Camera>()) camera->effects.glow = true;
}

void GlowEffect::OnDisable() {
    if (auto* camera = Get<Camera>()) camera->effects.glow = false;
}
