#include "engine/Render/Light.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {
constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1};

std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}
[[maybe_unused]] const bool resetHook =
    (Engine::AddResetHook([] { SceneLighting::ambientLight = kDefaultAmbient; }), true);
}  // namespace

Color SceneLighting::ambientLight = kDefaultAmbient;

void Light::SerializeFields(FieldVisitor& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("range", range);
}

const std::vector<Light*>& Light::EnabledLights() { return Registry(); }
void Light::OnEnable() { Registry().push_back(this); }
void Light::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
