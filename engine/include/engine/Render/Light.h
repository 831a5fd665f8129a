// Lights for the lit shaders, and the scene's ambient light.
#pragma once

#include <vector>

#include "engine/ComponentRegistry.h"

namespace engine {

enum class LightType { Directional, Point };

class Light final : public Behaviour {
public:
    ENGINE_COMPONENT(Light)
    void SerializeFields(FieldVisitor& v) override;

    // A directional light shines along its transform's forward axis; a point light from its
    // position, fading out at range.
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;

    // Lights that are enabled on active objects, in the order they were enabled. The lit shaders
    // use the first four.
    static const std::vector<Light*>& EnabledLights();
    static constexpr int kMaxLights = 4;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Lighting that belongs to the whole scene; Engine::Reset restores the defaults.
struct SceneLighting {
    // Light from every direction, on diffuse surfaces.
    static Color ambientLight;
};

}  // namespace engine
