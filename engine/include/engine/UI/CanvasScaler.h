// Decides the Canvas's scale factor: a constant one, or one that follows the screen's size
// relative to a reference resolution.
#pragma once

#include "engine/ComponentRegistry.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    ENGINE_COMPONENT(CanvasScaler)
    void SerializeFields(FieldVisitor& v) override;

    // WholeReference: the canvas holds the whole reference rectangle on any screen shape, widened
    // or heightened to the screen's aspect (the smaller of the width and height ratios).
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, WholeReference };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution{800, 600};
    // For ScaleWithScreenSize: 0 follows the width, 1 the height, in between a blend on a
    // logarithmic scale.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // Sets the reference and lays out the Canvas on this object at once.
    void SetReferenceResolution(Vector2 resolution);
};

}  // namespace engine
