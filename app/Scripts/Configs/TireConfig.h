// The tyre of one axle; lengths in millimetres.
#pragma once

#include <memory>
#include <vector>

#include "Configs/TireWordConfig.h"
#include "engine/Template.h"

namespace Configs {

struct TireConfig {
    int Id = 0;        // 0: the factory tyre
    float KValue = 0;  // section width
    float BValue = 0;  // aspect ratio in percent
    float TreadThickness = 0;
    std::shared_ptr<std::vector<std::shared_ptr<TireWordConfig>>> TireWords;  // in drawing order

    // Run-time only: the object template of the mounted tyre; Diameter on the reference wheel only.
    std::shared_ptr<const engine::Template> TirePrefab;
    float Diameter = 0;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("KValue", KValue);
        m("BValue", BValue);
        m("TreadThickness", TreadThickness);
        m("TireWords", TireWords);
    }
};

}  // namespace Configs
