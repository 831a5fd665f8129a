// The blurred backdrop behind menu screens: on the main camera's child "BlurTarget", shown and hidden
// by CameraHelper. While active it blurs the picture of the camera it hangs under by `blurRadius`
// and drifts slowly and endlessly to random places that keep it filling the view at distance 1.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class BlurEasing : public engine::Behaviour {
public:
    ENGINE_COMPONENT(BlurEasing)
    void SerializeFields(engine::FieldVisitor& v) override;

    float blurRadius = 5;
    engine::Tween tweener;  // the running movement

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Drift();
    void SetBlur(float radius);
    engine::RoutineHandle drift_;
};
