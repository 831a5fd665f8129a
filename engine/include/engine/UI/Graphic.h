// Base of the drawable UI elements: a colour, and whether the element catches pointer raycasts.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"

namespace engine {

class Graphic : public Behaviour {
public:
    ~Graphic() override = 0;
    void SerializeFields(FieldVisitor& v) override;

    Color color = Color::White();
    bool raycastTarget = true;

    // Null when the object has a plain Transform.
    RectTransform* GetRectTransform() const;
    // Whether a pointer at the screen point hits this element: it is active and enabled, a raycast
    // target inside whose rectangle and enclosing RectMasks the point lies, and no enclosing
    // CanvasGroup lets raycasts through.
    bool Raycast(Vector2 screenPoint) const;
};

}  // namespace engine
