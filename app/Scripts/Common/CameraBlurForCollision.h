// The blur of a camera that moves into the car: while the camera's small sphere touches a collider
// tagged `targetTag`, its picture blurs to `blurRadius_Max` over 2 s; leaving it clears over 4 s.
// The engine raises no trigger events, so the sphere is tested against the tagged colliders once a frame.
#pragma once

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Physics/Collider.h"

class CameraBlurForCollision : public engine::Behaviour {
public:
    ENGINE_COMPONENT(CameraBlurForCollision)
    void SerializeFields(engine::FieldVisitor& v) override;

    float blurRadius_Max = 10;
    float colliderRadius = 0.014f;
    std::string targetTag = "blurbody";

    // Whether a sphere at `centre` of `radius` is inside the collider or within radius of its surface.
    static bool Touches(engine::Collider& collider, engine::Vector3 centre, float radius);

protected:
    void Start() override;
    void Update() override;

private:
    void OnTriggerEnter();
    void OnTriggerExit();
    // From the current radius to `to`; a tween still running goes on beside it.
    void TweenBlur(float to, float seconds);

    engine::Ref<engine::Camera> m_BlurBehind;
    std::vector<engine::Ref<engine::Collider>> touching_;
};
