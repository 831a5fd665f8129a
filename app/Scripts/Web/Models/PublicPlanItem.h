// One public plan or plan case of a page.
#pragma once

#include <string>

namespace Models {

struct PublicPlanItem {
    int Id = 0;
    std::string Guid;
    std::string Name;
    std::string Thumb;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Guid", Guid);
        m("Name", Name);
        m("Thumb", Thumb);
    }
};

}  // namespace Models
