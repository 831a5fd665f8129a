// The reply of a picture upload (avatar, plan picture, plan cover).
#pragma once

#include <string>

namespace Models {

struct PictureItem {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    std::string Picture;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Picture", Picture);
    }
};

}  // namespace Models
