// A language choice of the web configuration.
#pragma once

#include <string>

namespace Models {

struct Language {
    int Id = 0;
    std::string Name;
    std::string Font;
    std::string Lang;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Font", Font);
        m("Lang", Lang);
    }
};

}  // namespace Models
