// A full-screen fade over what a camera draws: after the camera has drawn, one screen-filling quad in
// `color` (transparent black at first). Removing the component takes the quad away.
#pragma once

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"

class CameraFade : public engine::Behaviour {
public:
    ENGINE_COMPONENT(CameraFade)

    engine::Color color = engine::Color::Clear();

    // The fade of the camera, added when it has none.
    static CameraFade* Of(engine::Camera* camera);

protected:
    void LateUpdate() override;
    void OnDisable() override;
};
