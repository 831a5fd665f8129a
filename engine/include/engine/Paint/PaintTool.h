// The brushes: while enabled, a press of the pointer on a paintable part (not on the interface)
// starts a stroke, which paints along the pointer's path until it is let go. Each part a stroke
// reaches keeps its state in the history once, before the stroke's first paint on it.
#pragma once

#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Paint/Paintable.h"
#include "engine/Physics/Physics.h"

namespace engine {

class Camera;

class PaintTool : public Behaviour {
public:
    void SerializeFields(FieldVisitor& v) override;

    Ref<Camera> camera;  // the rays start from it; no camera paints nothing
    Color color = Color::Black();
    float maxDistance = Physics::kNoLimit;
    int layerMask = Physics::DefaultLayers();
    float stepPixels = 4;  // along a drag, a ray every that many pixels of the pointer's path

    // After every stroke that painted, with any tool.
    static Event<>& StrokeEnded();

    bool Stroking() const { return stroking_; }

protected:
    void Update() override;
    void OnDisable() override;
    // One touch of the brush where the ray met the part.
    virtual void Touch(Paintable& target, const RaycastHit& hit) = 0;
    // Whether a touch repeats along the drag (brushes) or comes once per part and stroke (fill).
    virtual bool PaintsAlongTheDrag() const { return true; }

private:
    void TouchAt(Vector3 pointer);
    void EndStroke();

    bool stroking_ = false;
    bool pressedOnInterface_ = false;
    Vector3 lastPointer_;
    std::vector<Ref<Paintable>> touched_;  // the parts this stroke has stored a state for
};

// Paints (or erases) a ball around the touched point or, given a shape, stamps the shape laid on
// the surface along its normal, side 2 × radius.
class PaintBrush final : public PaintTool {
public:
    ENGINE_COMPONENT(PaintBrush)
    void SerializeFields(FieldVisitor& v) override;

    float radius = 0.1f;
    float hardness = 0.8f;
    PaintBlend blend = PaintBlend::Over;
    std::shared_ptr<Texture2D> shape;  // its alpha scales the coverage; none paints a ball

protected:
    void Touch(Paintable& target, const RaycastHit& hit) override;
};

// Fills the touched part's whole texture with the colour at an opacity.
class PaintFill final : public PaintTool {
public:
    ENGINE_COMPONENT(PaintFill)
    void SerializeFields(FieldVisitor& v) override;

    float opacity = 1;

protected:
    void Touch(Paintable& target, const RaycastHit& hit) override;
    bool PaintsAlongTheDrag() const override { return false; }
};

}  // namespace engine
