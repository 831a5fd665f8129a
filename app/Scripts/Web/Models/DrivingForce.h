// A drive-train product of a car model's content.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

// Describes one product as plain values with its detail entries, and Map passes every field by
// reference to a visitor under its key; numbers start at 0.
struct DrivingForce {
    int Id = 0;
    int CategoryId = 0;
    std::string Brand;
    std::string Name;
    std::string Thumb;
    float Price = 0;
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("CategoryId", CategoryId);
        m("Brand", Brand);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Price", Price);
        m("Details", Details);
    }
};

}  // namespace Models
