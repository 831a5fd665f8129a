// A paint or window-film material kind of the web configuration.
#pragma once

#include <string>

namespace Models {

struct MaterialSetting {
    int Id = 0;
    std::string Name;  // display name
    std::string Code;  // matched against the material groups of paint and film brands

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
    }
};

}  // namespace Models
