// Decides the Canvas's scale factor: a constant one, or one that follows the screen's size
// relative to a reference resolution.
#pragma once

#include "engine/ComponentRegistry.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    ENGINE_COMPONENT(CanvasScaler)
    void SerializeFields(FieldVisitor& v) override;

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800, 600};
    // 0 follows the width, 1 the height, in between a blend on a logarithmic scale.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // Sets the reference and lays out the Canvas on this object at once.
    void SetReferenceResolution(Vector2 resolution);
};

}  // namespace engine
