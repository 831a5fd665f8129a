// One car model of the catalogue.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct CarStyle {
    int Id = 0;
    std::string Name;
    std::string Code;  // root object name of the assembled car; empty: no content yet
    int Year = 0;
    std::string Thumb;
    std::string Picture;  // large picture for detail pages and backgrounds
    bool Publish = false;
    std::string CatalogId;  // the model's id in the forum pages
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
        m("Year", Year);
        m("Thumb", Thumb);
        m("Picture", Picture);
        m("Publish", Publish);
        m("CatalogId", CatalogId);
        m("Details", Details);
    }

    // Released and with content.
    bool Published() const { return Publish && !Code.empty(); }
};

}  // namespace Models
