// The nut product at one nut position of a wheel; positions without a record keep the factory nut.
#pragma once

#include <memory>

#include "engine/Template.h"

namespace Configs {

struct NutConfig {
    int Index = 0;  // nut point index
    int Id = 0;
    int ColorId = 0;  // 0: the product's own look

    // Run-time only: the object template of the nut product.
    std::shared_ptr<const engine::Template> NutPrefab;

    template <class M>
    void Map(M& m) {
        m("Index", Index);
        m("Id", Id);
        m("ColorId", ColorId);
    }
};

}  // namespace Configs
