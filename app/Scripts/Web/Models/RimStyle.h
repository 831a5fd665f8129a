// A rim style category of the web configuration.
#pragma once

#include <string>

namespace Models {

struct RimStyle {
    int Id = 0;  // matched with a rim product's Style
    std::string Name;
    std::string Code;  // the product-screen type that lists the style

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
    }
};

}  // namespace Models
