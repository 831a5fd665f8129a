// A decal of the catalogue; plans refer to it by Id.
#pragma once

#include <string>

namespace Models {

struct CarDecal {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    std::string Texture;  // picture applied to the car

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Texture", Texture);
    }
};

}  // namespace Models
