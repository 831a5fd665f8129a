// A resource filter rule.
#pragma once

#include <string>
#include <vector>

namespace Models {

struct ResourceFilter {
    std::string Type;        // "CarBrand", "CarType", "CarStyle", "CarPaintBrand", "ShockBrand" or a product-brand kind
    bool Available = false;  // true: keep only the listed ids; false: remove them
    std::vector<std::string> Items;  // decimal ids

    template <class M>
    void Map(M& m) {
        m("Type", Type);
        m("Available", Available);
        m("Items", Items);
    }
};

}  // namespace Models
