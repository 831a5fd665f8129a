// The choice for one optional-part slot.
#pragma once

#include <optional>
#include <string>

namespace Configs {

struct OptionalConfig {
    int Id = 0;                            // not written by the app
    std::optional<std::string> PartialId;  // the slot's id
    std::optional<std::string> KitCode;    // the supplying kit; "Original": factory part, "None": no part
    std::optional<std::string> MatCode;    // empty when the kit has no material

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("PartialId", PartialId);
        m("KitCode", KitCode);
        m("MatCode", MatCode);
    }
};

}  // namespace Configs
