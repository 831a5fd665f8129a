// A kit of parts fitted as a whole: a body kit, an optional-part kit, a light kit or an exhaust.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"
#include "Web/Models/KitItem.h"

namespace Models {

struct CarKit {
    int Id = 0;
    std::string Name;
    std::string Code;  // plans store kits by it; "@…" universal, "Light_…" light, "Exhaust_…" exhaust kits
    std::string Thumb;
    std::vector<std::string> Pictures;
    std::string Brand;  // maker's logo picture
    std::string Bundle;
    std::vector<Detail> Details;
    std::vector<KitItem> KitItems;  // material variants

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
        m("Thumb", Thumb);
        m("Pictures", Pictures);
        m("Brand", Brand);
        m("Bundle", Bundle);
        m("Details", Details);
        m("KitItems", KitItems);
    }
};

}  // namespace Models
