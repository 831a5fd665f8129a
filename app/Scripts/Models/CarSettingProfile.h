// The per-model setting asset of a car style: the first asset of its profile bundle, a JSON
// document whose keys are the member names below.
#pragma once

#include <string>
#include <vector>

#include "Models/LightSetting.h"
#include "Models/Optional.h"
#include "Models/Rgba8Json.h"
#include "Models/Wheel.h"
#include "engine/Math.h"

// Names of the car's templates in the car bundle.
struct CarAssets {
    std::string Body;
    // The template holding the four wheel points.
    std::string WheelPoint;
    // The collision shell.
    std::string Shell;
    // A format whose {0} is 1 to 4: the names of the four body shadow templates.
    std::string Shadows;

    template <class M>
    void Map(M& m) {
        m("Body", Body);
        m("WheelPoint", WheelPoint);
        m("Shell", Shell);
        m("Shadows", Shadows);
    }
};

// One paint group; a profile's first group is the car body.
struct PartGroupSetting {
    std::string Name;
    // The id the colour operations use.
    std::string Code;
    // Factory material code and colour.
    std::string MatCode;
    engine::Rgba8 Color{0, 0, 0, 0};
    // Part ids of the group.
    std::vector<std::string> Parts;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Code", Code);
        m("MatCode", MatCode);
        m("Color", Color);
        m("Parts", Parts);
    }
};

// A kit offered for the car, found in the catalogue by its code.
struct Kit {
    std::string Name;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
    }
};

// Suspension data. Heights in centimetres.
struct CarShock {
    // The ride-height range of the suspension controls.
    float MinHeight = 0;
    float MaxHeight = 0;
    // The factory ride height, in centimetres like the range, shown as "{0:F1}cm".
    float ChassisHeight = 0;

    // Equal bounds fix the ride height and hide its markers.
    bool FixedHeight() const { return MinHeight == MaxHeight; }

    template <class M>
    void Map(M& m) {
        m("MinHeight", MinHeight);
        m("MaxHeight", MaxHeight);
        m("ChassisHeight", ChassisHeight);
    }
};

// A decal preset; carried in the asset, read by nothing at run time.
struct DecalSetting {
    std::string Name;
    std::string PlanId;
    std::string Config;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("PlanId", PlanId);
        m("Config", Config);
    }
};

struct CarSettingProfile {
    CarAssets Assets;
    std::vector<PartGroupSetting> PartGroups;
    Wheel FrontWheel;
    Wheel RearWheel;
    std::vector<Kit> Kits;
    std::vector<Optional> Optionals;
    std::vector<Kit> InteriorKits;
    std::vector<Optional> InteriorOptionals;
    std::vector<LightSetting> Lights;
    // Light slots whose variants come from kits.
    std::vector<Optional> LightOptionals;
    CarShock Shock;
    std::vector<DecalSetting> Decals;

    // Fills the Subs of every slot from its SubOptionals: Optionals, then LightOptionals, then
    // InteriorOptionals. A text that does not read leaves that slot without Subs and is logged.
    void ReadSubOptionals();

    template <class M>
    void Map(M& m) {
        m("Assets", Assets);
        m("PartGroups", PartGroups);
        m("FrontWheel", FrontWheel);
        m("RearWheel", RearWheel);
        m("Kits", Kits);
        m("Optionals", Optionals);
        m("InteriorKits", InteriorKits);
        m("InteriorOptionals", InteriorOptionals);
        m("Lights", Lights);
        m("LightOptionals", LightOptionals);
        m("Shock", Shock);
        m("Decals", Decals);
    }
};
