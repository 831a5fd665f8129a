// Keeps its rectangle 2048 units high and as wide as the screen's aspect makes that.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"

class CanvasAutoLayout : public engine::Behaviour {
public:
    ENGINE_COMPONENT(CanvasAutoLayout)

protected:
    void Awake() override;
    void Update() override;

private:
    float width = 0;  // the screen size last applied
    float height = 0;
    engine::Ref<engine::RectTransform> canvas;
};
