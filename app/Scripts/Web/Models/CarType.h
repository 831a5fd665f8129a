// A car series of the catalogue; inside the brand "Other", a product catalogue named by Code.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarStyle.h"

namespace Models {

struct CarType {
    int Id = 0;
    std::string Timestamp;  // version of the series content
    std::string Name;
    std::string Code;
    int ForumId = 0;  // carried, not read
    std::string Thumb;
    std::vector<CarStyle> Styles;
    std::string MergeCode;  // set by the vehicles screens on series merged into one menu entry

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Timestamp", Timestamp);
        m("Name", Name);
        m("Code", Code);
        m("ForumId", ForumId);
        m("Thumb", Thumb);
        m("Styles", Styles);
        m("MergeCode", MergeCode);
    }
};

}  // namespace Models
