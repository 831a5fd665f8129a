// A community post of the home page; the list is stored as "homepageposts".
#pragma once

#include <string>

namespace Models {

struct CommunityPostHomepage {
    std::string Title;
    bool IsPicked = false;  // featured
    std::string Thumb;
    std::string Link;  // the post's page
    std::string Type;  // the InAppLinkType name whose link settings apply to Link

    template <class M>
    void Map(M& m) {
        m("Title", Title);
        m("IsPicked", IsPicked);
        m("Thumb", Thumb);
        m("Link", Link);
        m("Type", Type);
    }
};

}  // namespace Models
