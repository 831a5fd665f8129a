// The tyre service: forwards to the wheel model of the loaded car.
#pragma once

#include "Configs/WheelConfig.h"
#include "engine/Math.h"

class TireHelper {
public:
    TireHelper() = delete;

    static void Prepare();
    // Front and rear width, front and rear aspect from the axle records, then both contact shadows.
    static void Init();
    // Nothing: the tyres are restored by the wheel part loading.
    static void Clear();

    static void GetTireObj(int startNum, int endNum);
    static void ChangeFrontTireKValue(float KValue);
    static void ChangeRearTireKValue(float KValue);
    static void ChangeFrontTireBValue(float BValue);
    static void ChangeRearTireBValue(float BValue);
    // Outer diameter in mm.
    static float GetTireDiameter(float KValue, float BValue, float RimSize);
    static float GetKValueForRange(float KValue, const Configs::WheelConfig& wheel);
    static float GetBValueForRange(float BValue, const Configs::WheelConfig& wheel);
    static engine::Vector3 GetWorldPosForTireWord(int WheelId, float angle);
};
