// The root of a UI tree: lays its RectTransform over the screen so that the world coordinates of
// every element below it are screen pixels (origin bottom-left, y up). It belongs on a root object.
#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"

namespace engine {

class Canvas : public Behaviour {
public:
    ENGINE_COMPONENT(Canvas)
    void SerializeFields(FieldVisitor& v) override;

    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // the camera that draws a ScreenSpaceCamera canvas
    int sortingOrder = 0;     // higher draws on top

    // Screen pixels per canvas unit: the CanvasScaler's factor, or 1 without an enabled one.
    float ScaleFactor() const;
    // Lays the root over the screen now.
    void Refresh();

    // Active and enabled canvases in drawing order: by sortingOrder, then by when they were enabled.
    static std::vector<Canvas*> ActiveCanvases();

protected:
    void Awake() override { Refresh(); }
    void OnEnable() override;
    void Update() override { Refresh(); }
    void OnDisable() override;
};

}  // namespace engine
