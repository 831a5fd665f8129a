// A car brand of the catalogue with its series. The brand coded "Other" holds the product catalogues.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarType.h"

namespace Models {

struct CarBrand {
    int Id = 0;
    std::string Name;
    std::string Code;
    std::string Thumb;  // logo picture
    std::vector<CarType> Types;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
        m("Thumb", Thumb);
        m("Types", Types);
    }
};

}  // namespace Models
