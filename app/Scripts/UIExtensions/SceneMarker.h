// A mark drawn over the 3D scene where its object is: a round handle (no text) or a label. It lives
// on a scene object and keeps a UI element under the "Views" layer, behind every screen's widgets,
// at its object's screen position and scale, shown while it is enabled.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/UI/Text.h"

class SceneMarker : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SceneMarker)
    void SerializeFields(engine::FieldVisitor& v) override;

    // A label's text; a handle has none.
    void SetText(const std::string& value);
    const std::string& GetText() const { return text; }

    std::string text;
    float size = 72;  // canvas units at scale 1
    engine::Color color = engine::Color::White();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();

    engine::Ref<engine::RectTransform> mark_;
    engine::Ref<engine::Text> label_;
};
