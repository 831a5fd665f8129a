// One axle: rim, tyre, geometry, ride height, nuts, edge protector and brakes. Lengths in
// millimetres unless noted, angles in degrees.
#pragma once

#include <memory>
#include <vector>

#include "Configs/BrakeDiscConfig.h"
#include "Configs/CaliperConfig.h"
#include "Configs/ColorConfig.h"
#include "Configs/NutConfig.h"
#include "Configs/TireConfig.h"
#include "engine/Template.h"

namespace Configs {

struct WheelConfig {
    int RimId = 0;                                                         // 0: the car's factory rim
    int RimColorId = 0;                                                    // 0: the product's own look
    int RimSize = 0;                                                       // inches
    std::shared_ptr<std::vector<std::shared_ptr<ColorConfig>>> RimColors;  // one per rim part name
    float ETValue = 0;                                                     // rim offset
    float SpokeValue = 0;                                                  // spoke face depth of two-piece rims
    int Spacing = 0;                                                       // wheel spacer thickness
    float DipAngle = 0;                                                    // camber
    float DipAngleDValue = 0;  // camber change from steering: -8/35 of TurnAngle
    int TurnAngle = 0;         // steering angle
    float JValue = 0;          // rim width in inches
    std::shared_ptr<TireConfig> Tire;
    float ShockHeight = 0;                                          // ride height in centimetres
    std::shared_ptr<std::vector<std::shared_ptr<NutConfig>>> Nuts;  // one per changed nut position
    int ProtectEdgeId = 0;                                          // 0: none
    int ProtectEdgeColorId = 0;                                     // 0: the product's own look
    std::shared_ptr<CaliperConfig> Caliper;
    std::shared_ptr<BrakeDiscConfig> BrakeDisc;

    // Run-time only: the mounted rim's template and its own offset (its "ET" marker), the factory
    // offset minus that, and the mounted edge protector's template.
    std::shared_ptr<const engine::Template> RimPrefab;
    float DefaultETValue = 0;
    float ET_DValue = 0;
    std::shared_ptr<const engine::Template> ProtectEdgePrefab;

    template <class M>
    void Map(M& m) {
        m("RimId", RimId);
        m("RimColorId", RimColorId);
        m("RimSize", RimSize);
        m("RimColors", RimColors);
        m("ETValue", ETValue);
        m("SpokeValue", SpokeValue);
        m("Spacing", Spacing);
        m("DipAngle", DipAngle);
        m("DipAngleDValue", DipAngleDValue);
        m("TurnAngle", TurnAngle);
        m("JValue", JValue);
        m("Tire", Tire);
        m("ShockHeight", ShockHeight);
        m("Nuts", Nuts);
        m("ProtectEdgeId", ProtectEdgeId);
        m("ProtectEdgeColorId", ProtectEdgeColorId);
        m("Caliper", Caliper);
        m("BrakeDisc", BrakeDisc);
    }
};

}  // namespace Configs
