// The choice for one light: an optional-part choice (PartialId is the light's id) with its colour.
#pragma once

#include "Configs/OptionalConfig.h"

namespace Configs {

struct LightConfig : OptionalConfig {
    int Color = 0;  // index in the light colour table

    // Own member first, then the inherited ones.
    template <class M>
    void Map(M& m) {
        m("Color", Color);
        OptionalConfig::Map(m);
    }
};

}  // namespace Configs
