// The kit material chosen for one part of a kit.
#pragma once

#include <optional>
#include <string>

namespace Configs {

struct KitMaterialConfig {
    int Id = 0;                            // not written by the app
    std::optional<std::string> PartialId;  // part id of the kit part
    std::optional<std::string> MatCode;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("PartialId", PartialId);
        m("MatCode", MatCode);
    }
};

}  // namespace Configs
