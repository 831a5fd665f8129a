// The shadow service: body and tyre contact shadows through the wheel model.
#pragma once

class ShadowHelper {
public:
    ShadowHelper() = delete;

    static void Prepare();
    // Front then rear tyre contact shadow.
    static void Init();
    // Every shadow mesh gets its authored vertex positions back.
    static void Clear();

    static void ChangeFrontTireSurfaceShadow();
    static void ChangeRearTireSurfaceShadow();
    // Re-finds the tyre shadow reference parts, then both contact shadows.
    static void ReTireSurfaceShadow();
    // Nothing while no wheel model is registered.
    static void ChangeBodyShadowAlpha();
    static void ChangeWheelShadow(bool isFrontWheel, bool isRearWheel);
    static void ChangBodyLRSideShadow();
    static void ChangBodyFRSideShadow(bool isFrontSide, bool isRearSide);
};
