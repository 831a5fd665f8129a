// The detail of a public plan or plan case.
#pragma once

#include <string>

namespace Models {

struct PublicPlanDetail {
    int Id = 0;
    std::string Guid;
    int CarId = 0;
    std::string Name;
    std::string Thumb;
    std::string Author;
    std::string Avatar;     // the author's
    std::string UsedTimes;  // copies, as text
    std::string Likes;      // as text
    bool Liked = false;     // by the current user

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Guid", Guid);
        m("CarId", CarId);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Author", Author);
        m("Avatar", Avatar);
        m("UsedTimes", UsedTimes);
        m("Likes", Likes);
        m("Liked", Liked);
    }
};

}  // namespace Models
