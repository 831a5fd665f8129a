// A body or interior kit with the material of each of its parts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/KitMaterialConfig.h"

namespace Configs {

struct KitConfig {
    int Id = 0;                       // catalogue id; 0 when the catalogue does not know Code
    std::optional<std::string> Code;  // the profile's kit name
    std::shared_ptr<std::vector<std::shared_ptr<KitMaterialConfig>>> Partials;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Code", Code);
        m("Partials", Partials);
    }
};

}  // namespace Configs
