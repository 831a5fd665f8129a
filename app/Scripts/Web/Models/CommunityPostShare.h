// A created community post, shared as a mini program card.
#pragma once

#include <string>

namespace Models {

struct CommunityPostShare {
    std::string Name;    // card title
    std::string Text;    // card description
    std::string Scheme;  // link prefix of the mini program page
    std::string Page;    // mini program page path
    std::string Query;
    std::string Image;  // card picture

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Text", Text);
        m("Scheme", Scheme);
        m("Page", Page);
        m("Query", Query);
        m("Image", Image);
    }

    // The shared link.
    std::string Link() const { return Scheme + Page + "?" + Query; }
};

}  // namespace Models
