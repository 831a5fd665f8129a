// A scene environment (backdrop) of the car scene, photo mode and AR.
#pragma once

#include <string>

namespace Models {

struct Environment {
    int Id = 0;  // 2: the cover environment
    std::string Name;
    int Type = 0;  // 0 panoramic scene, 1 photographic backdrop, 2 AR environment
    std::string Thumb;
    std::string Bundle;  // path of the scene bundle

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Type", Type);
        m("Thumb", Thumb);
        m("Bundle", Bundle);
    }
};

}  // namespace Models
