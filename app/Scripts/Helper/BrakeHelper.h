// The brake service: loads the plan's discs and calipers and forwards to the wheel model.
#pragma once

#include <memory>

#include "Configs/ColorConfig.h"
#include "engine/Routine.h"
#include "engine/Template.h"

class BrakeHelper {
public:
    BrakeHelper() = delete;
    using Prefab = std::shared_ptr<const engine::Template>;
    using ColorRecord = std::shared_ptr<Configs::ColorConfig>;

    static void Prepare();
    // Loads and fits the plan's disc and caliper products, then applies the stored disc sizes and the
    // stored caliper and closure colours.
    static engine::Routine Init();
    // Puts the factory discs, closures and calipers back in use.
    static void Clear();

    static void ResetCaliperConfig(bool front);
    static void ResetBrakeDiscConfig(bool front);
    static void ChangeBrakeCaliper(const Prefab& caliper, bool frontWheel, bool rearWheel, bool initAction);
    static void ChangeBrakeDisc(const Prefab& disc, bool frontWheel, bool rearWheel, bool initAction);
    static void ChangeFrontBrake(float value);
    static void ChangeRearBrake(float value);
    static void ChangeFrontCaliperColor(const ColorRecord& record);
    static void ChangeRearCaliperColor(const ColorRecord& record);
    static void ChangeFrontCaliperMaterial(const ColorRecord& record);
    static void ChangeRearCaliperMaterial(const ColorRecord& record);
    static void ChangeFrontClosureColor(const ColorRecord& record);
    static void ChangeRearClosureColor(const ColorRecord& record);
    static void ChangeFrontClosureMaterial(const ColorRecord& record);
    static void ChangeRearClosureMaterial(const ColorRecord& record);
    // The stored caliper record itself; a copy of the closure record.
    static ColorRecord GetCaliperColor(bool front);
    static ColorRecord GetClosureColor(bool front);
    static void BindCaliperColor(bool front, const ColorRecord& record);
    static void BindClosureColor(bool front, const ColorRecord& record);
};
