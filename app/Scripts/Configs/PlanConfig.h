// A plan: one customisation of one car model, and the live state of the loaded car.
//
// In the plan records every record and list is held by shared_ptr and every text by optional, so
// that "none" is written as null and owners share records as the live plan does. Members outside
// Map are run-time only. A member that cannot be read is skipped, so that one bad value never
// costs the whole plan.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/ColorConfig.h"
#include "Configs/DecalConfig.h"
#include "Configs/ExhaustConfig.h"
#include "Configs/KitConfig.h"
#include "Configs/LightConfig.h"
#include "Configs/OptionalConfig.h"
#include "Configs/SprayPaintConfig.h"
#include "Configs/WheelConfig.h"

namespace Configs {

struct PlanConfig {
    static constexpr bool kSkipsUnreadableMembers = true;

    std::optional<std::string> Timestamp;  // "yyyyMMddHHmmss" of the last save; none until first saved
    std::optional<std::string> Version;    // app version the plan was created under
    std::shared_ptr<KitConfig> Kit;        // none: factory body
    std::shared_ptr<std::vector<std::shared_ptr<OptionalConfig>>> Optionals;
    std::shared_ptr<KitConfig> InteriorKit;  // none: factory interior
    std::shared_ptr<std::vector<std::shared_ptr<OptionalConfig>>> InteriorOptionals;
    std::shared_ptr<std::vector<std::shared_ptr<LightConfig>>> LightOptionals;
    std::shared_ptr<Configs::ExhaustConfig> ExhaustConfig;  // none: factory exhaust
    std::shared_ptr<ColorConfig> BodyColor;
    std::shared_ptr<std::vector<std::shared_ptr<ColorConfig>>> PartialsColor;  // one per part id
    std::shared_ptr<std::vector<std::shared_ptr<ColorConfig>>> GlassColor;
    std::shared_ptr<std::vector<std::shared_ptr<ColorConfig>>> InteriorColor;
    std::shared_ptr<std::vector<std::shared_ptr<DecalConfig>>> Decals;            // in layer order, lowest first
    std::shared_ptr<std::vector<std::shared_ptr<SprayPaintConfig>>> SprayPaints;  // one per painted part
    int ShockId = 0;                                                              // 0: factory suspension
    std::shared_ptr<WheelConfig> FrontWheel;
    std::shared_ptr<WheelConfig> RearWheel;

    template <class M>
    void Map(M& m) {
        m("Timestamp", Timestamp);
        m("Version", Version);
        m("Kit", Kit);
        m("Optionals", Optionals);
        m("InteriorKit", InteriorKit);
        m("InteriorOptionals", InteriorOptionals);
        m("LightOptionals", LightOptionals);
        m("ExhaustConfig", ExhaustConfig);
        m("BodyColor", BodyColor);
        m("PartialsColor", PartialsColor);
        m("GlassColor", GlassColor);
        m("InteriorColor", InteriorColor);
        m("Decals", Decals);
        m("SprayPaints", SprayPaints);
        m("ShockId", ShockId);
        m("FrontWheel", FrontWheel);
        m("RearWheel", RearWheel);
    }
};

}  // namespace Configs
