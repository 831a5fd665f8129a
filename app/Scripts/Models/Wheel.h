// The factory wheel of one axle as a car profile describes it. Rim sizes in inches, every other
// length in millimetres (the spacer range in centimetres), angles in degrees.
#pragma once

#include <memory>

#include "engine/Template.h"

struct Wheel {
    int RimId = 0;
    int NutId = 0;
    int TireId = 0;
    int CaliperId = 0;
    int BrakeDiscId = 0;
    // The factory parts' templates: not in the profile, filled from the product bundles of the ids
    // before the car is assembled.
    std::shared_ptr<const engine::Template> RimObj;
    std::shared_ptr<const engine::Template> NutObj;
    std::shared_ptr<const engine::Template> TireObj;
    std::shared_ptr<const engine::Template> CaliperObj;
    std::shared_ptr<const engine::Template> BrakeDiscObj;
    // Rim diameter and width in inches, offset in millimetres.
    int Size = 0;
    float JValue = 0;
    float ETValue = 0;
    // Camber range of the camber control.
    int MinDipAngle = 0;
    int MaxDipAngle = 0;
    // Wheel-spacer range in centimetres; see MinSpacer and MaxSpacer.
    int MinOffset = 0;
    int MaxOffset = 0;
    // Tyre section width (mm) and aspect ratio (percent).
    float KValue = 0;
    float BValue = 0;
    // Caliper rotation about the axle, negated on the wheels of one side.
    float CaliperAngle = 0;
    // How far inside the disc's outer radius the caliper sits; 0 stands for 15 in a caliper record.
    float CaliperD_Value = 0;
    float CaliperAdaptedMinRimSize = 0;
    float CaliperAdaptedMinBrakeDiscSize = 0;
    float CaliperAdaptedMaxBrakeDiscSize = 0;
    float BrakeDiscSize = 0;
    float BrakeDiscThickness = 0;

    // The spacer control's range in millimetres.
    int MinSpacer() const { return MinOffset * 10; }
    int MaxSpacer() const { return MaxOffset * 10; }

    template <class M>
    void Map(M& m) {
        m("RimId", RimId);
        m("NutId", NutId);
        m("TireId", TireId);
        m("CaliperId", CaliperId);
        m("BrakeDiscId", BrakeDiscId);
        m("Size", Size);
        m("JValue", JValue);
        m("ETValue", ETValue);
        m("MinDipAngle", MinDipAngle);
        m("MaxDipAngle", MaxDipAngle);
        m("MinOffset", MinOffset);
        m("MaxOffset", MaxOffset);
        m("KValue", KValue);
        m("BValue", BValue);
        m("CaliperAngle", CaliperAngle);
        m("CaliperD_Value", CaliperD_Value);
        m("CaliperAdaptedMinRimSize", CaliperAdaptedMinRimSize);
        m("CaliperAdaptedMinBrakeDiscSize", CaliperAdaptedMinBrakeDiscSize);
        m("CaliperAdaptedMaxBrakeDiscSize", CaliperAdaptedMaxBrakeDiscSize);
        m("BrakeDiscSize", BrakeDiscSize);
        m("BrakeDiscThickness", BrakeDiscThickness);
    }
};
