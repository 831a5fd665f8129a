// A factory colour of a car model.
#pragma once

#include <string>

namespace Models {

struct OriginalColor {
    int Id = 0;
    std::string Thumb;
    std::string Code;  // paint code
    std::string Name;
    std::string Color;  // one or two "#"-prefixed RGB texts: main and second colour

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Thumb", Thumb);
        m("Code", Code);
        m("Name", Name);
        m("Color", Color);
    }
};

}  // namespace Models
