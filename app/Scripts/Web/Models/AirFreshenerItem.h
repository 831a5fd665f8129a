// One product of the air-freshener photo card offer.
#pragma once

#include <string>

struct AirFreshenerItem {
    std::string Name;
    std::string Thumb;    // list picture
    std::string Picture;  // product picture placed on the card
    std::string Mask;     // laid over the photo
    int ProductId = 0;    // shop product id for the purchase link

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Thumb", Thumb);
        m("Picture", Picture);
        m("Mask", Mask);
        m("ProductId", ProductId);
    }
};
