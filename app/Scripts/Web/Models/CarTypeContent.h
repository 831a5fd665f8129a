// The content of one car series: its bundle, per-model content and kits. Stored as "cartypecontentv3" + series
// id; also the record of the universal kits.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarKit.h"
#include "Web/Models/CarStyleContent.h"
#include "Web/Models/InteriorKit.h"

namespace Models {

struct CarTypeContent {
    std::string Bundle;         // empty: the series is not online
    std::string RimsTimestamp;  // version of the series' product content
    std::vector<CarStyleContent> CarStyles;
    std::vector<CarKit> CarKits;            // body kits, optional-part kits, light kits and exhausts
    std::vector<InteriorKit> InteriorKits;  // the model's interior has Code = CarStyle.Code

    template <class M>
    void Map(M& m) {
        m("Bundle", Bundle);
        m("RimsTimestamp", RimsTimestamp);
        m("CarStyles", CarStyles);
        m("CarKits", CarKits);
        m("InteriorKits", InteriorKits);
    }
};

}  // namespace Models
