// The address of a temporarily uploaded file.
#pragma once

#include <string>

namespace Models {

struct WebFile {
    std::string Link;

    template <class M>
    void Map(M& m) {
        m("Link", Link);
    }
};

}  // namespace Models
