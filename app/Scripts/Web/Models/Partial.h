// One part of a kit variant.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct Partial {
    int Id = 0;
    std::string Name;
    std::string Code;  // code of the part within the kit
    std::string Thumb;
    float Price = 0;
    std::string PartialId;  // car part id
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
        m("Thumb", Thumb);
        m("Price", Price);
        m("PartialId", PartialId);
        m("Details", Details);
    }
};

}  // namespace Models
