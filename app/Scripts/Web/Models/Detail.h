// One entry of a detail page (adverts, products, car models): a picture or a video.
#pragma once

#include <string>

namespace Models {

struct Detail {
    std::string Title;
    int Type = 0;  // 2 picture at Content; 3 video file, cached before it plays; 6 video streamed from Content
    std::string Thumb;
    std::string Content;

    template <class M>
    void Map(M& m) {
        m("Title", Title);
        m("Type", Type);
        m("Thumb", Thumb);
        m("Content", Content);
    }
};

}  // namespace Models
