// A brand of a product catalogue with its products.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/ProductContent.h"

namespace Models {

struct ProductBrand {
    int Id = 0;
    std::string Name;
    std::string Thumb;  // brand logo
    std::vector<ProductContent> Products;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Products", Products);
    }
};

}  // namespace Models
