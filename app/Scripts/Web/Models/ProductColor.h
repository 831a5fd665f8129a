// A colour variant of a product.
#pragma once

#include <string>

namespace Models {

struct ProductColor {
    int Id = 0;
    std::string Code;
    std::string Name;
    std::string ColorValue;  // html colour without "#"
    float Price = 0;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Code", Code);
        m("Name", Name);
        m("ColorValue", ColorValue);
        m("Price", Price);
    }
};

}  // namespace Models
