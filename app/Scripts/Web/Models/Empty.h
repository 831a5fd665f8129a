// The data of replies that carry none.
#pragma once

namespace Models {

struct Empty {
    template <class M>
    void Map(M&) {}
};

}  // namespace Models
