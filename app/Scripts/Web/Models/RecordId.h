// The id of a newly added plan.
#pragma once

namespace Models {

struct RecordId {
    int Id = 0;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
    }
};

}  // namespace Models
