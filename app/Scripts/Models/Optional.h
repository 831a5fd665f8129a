// An optional-part slot of a car profile, with the further slots each of its brands opens.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

struct Optional {
    // Part id of the slot.
    std::string Id;
    std::string Name;
    // Kit codes that can supply the slot, in menu order; "Original" is the factory part, "None" no part.
    std::vector<std::string> Brands;
    // Sub-list i holds the slots shown when brand i is chosen (0 when none is); none until ReadSubs
    // fills it from SubOptionals. Not part of the JSON form.
    std::optional<std::vector<std::vector<Optional>>> Subs;
    // JSON text of Subs: an array of arrays of slots; empty when the slot has none.
    std::string SubOptionals;

    // Subs = SubOptionals parsed, when that text is not empty; Subs is left as it was when the
    // text does not read.
    engine::Result<void> ReadSubs();
    // The code's position in Brands; -1 when it is none of them.
    int BrandPosition(std::string_view code) const;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Brands", Brands);
        m("SubOptionals", SubOptionals);
    }
};

// The slots of the list, each followed depth first by the sub-slots of its chosen brand: `brandOf`
// gives the brand's position in Brands, -1 for none, which takes the first sub-list. A slot already
// listed is not listed again.
std::vector<const Optional*> FlattenOptionals(std::span<const Optional> list,
                                              const std::function<int(const Optional&)>& brandOf);
