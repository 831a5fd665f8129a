// The wheel fitment model of one assembled car: finds the wheel, rim, tyre, nut, brake and shadow nodes
// and turns the two axle records into scales, positions and rotations of them. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Configs/WheelConfig.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

class WheelsBehaviour {
public:
    int wheelsCount = 0;
    engine::Ref<engine::SceneObject> car;
    engine::Ref<engine::SceneObject> carbody;
    engine::Ref<engine::SceneObject> wheel;
    std::vector<engine::Ref<engine::SceneObject>> wheels;
    std::shared_ptr<Configs::WheelConfig> frontWheel;
    std::shared_ptr<Configs::WheelConfig> rearWheel;
    // The reference wheel at which rim and tyre models are authored.
    std::shared_ptr<Configs::WheelConfig> StandardWheel;

    float bValueMin = 25, bValueMax = 90;
    float k_ValueMin = 135, k_ValueMax = 375;
    float sizeMax = 35, sizeMin = 12;
    float jValueMin = 4, jValueMax = 13.5f;
    float initDiscDiameter = 300;
    float horizontalCorrectionValue = 0.025f;

    // Binds the model to a car root: its "body", its "wheels" and their number.
    void Prepare(engine::SceneObject* carRoot);
    void PrepareForWheel();
    void PrepareForTire();
    void PrepareForBrake();
    void PrepareForShadows();
    // Binds the axle records being edited; CarHelper::Init calls it each time a plan is applied.
    void Init(std::shared_ptr<Configs::WheelConfig> front, std::shared_ptr<Configs::WheelConfig> rear);
};
