// One advert: where it shows, how often and how long, and its pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Web/Models/Detail.h"

// The advert's place; only the names travel, in ADScheme::Type.
enum class ADType {
    None = 0,
    StartUpAD = 1,
    StartUpBrands = 2,
    HomeAD = 3,
    CarBrandAD = 4,   // RelatedId: brand id
    CarTypeAD = 5,    // RelatedId: model id
    CarSeriesAD = 6,  // RelatedId: series id
};

// The name carried in ADScheme::Type.
std::string_view ADTypeName(ADType type);

namespace Models {

struct ADScheme {
    std::string Id;    // decimal number as text
    std::string Type;  // an ADType name
    std::string Title;
    int RelatedId = 0;
    int DisplayMode = 0;   // minutes between showings; negative: shown once
    int Duration = 0;      // > 0: seconds of automatic display; otherwise paged by hand
    bool Enforce = false;  // no close button
    std::string TimeStamp;
    std::vector<Detail> Details;         // none: never shown
    std::vector<std::string> AttachIDs;  // adverts merged into this one, recorded as shown with it

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Type", Type);
        m("Title", Title);
        m("RelatedId", RelatedId);
        m("DisplayMode", DisplayMode);
        m("Duration", Duration);
        m("Enforce", Enforce);
        m("TimeStamp", TimeStamp);
        m("Details", Details);
        m("AttachIDs", AttachIDs);
    }

    // The model advert as shown in a customisation hub: its own fields, the series advert's pages
    // (when given) before its own, and the series advert's id as the only attached id.
    static ADScheme Merge(const ADScheme& model, const ADScheme* series);
};

}  // namespace Models
