// A shared asset bundle; Code "BaseAssets" marks the base-assets bundle.
#pragma once

#include <string>

namespace Models {

struct BasicBundle {
    int Id = 0;
    std::string Code;
    std::string Bundle;  // bundle path

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Code", Code);
        m("Bundle", Bundle);
    }
};

}  // namespace Models
