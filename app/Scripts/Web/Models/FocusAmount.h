// How many users follow a model.
#pragma once

namespace Models {

struct FocusAmount {
    int Amount = 0;
    bool HasAttention = false;  // carried, not read

    template <class M>
    void Map(M& m) {
        m("Amount", Amount);
        m("HasAttention", HasAttention);
    }
};

}  // namespace Models
