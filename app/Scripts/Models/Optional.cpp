/*
 * Parses the sub-slots of a slot and flattens a slot tree into the list that the current brand
 * choices open. Walk does the recursion and shares one output list across all levels.
 */
#include "Models/Optional.h"

#include <algorithm>

engine::Result<void> Optional::ReadSubs() {
    if (SubOptionals.empty()) return {};
    // Reads one level only: the parsed slots hold their own SubOptionals as text, with Subs still
    // unset.
    auto read = engine::json::FromJson<std::vector<std::vector<Optional>>>(SubOptionals);
    if (!read) return read.Error();
    Subs = std::move(read).Value();
    return {};
}

int Optional::BrandPosition(std::string_view code) const {
    const auto at = std::find(Brands.begin(), Brands.end(), code);
    return at == Brands.end() ? -1 : static_cast<int>(at - Brands.begin());
}

namespace {

void Walk(std::span<const Optional> list, const std::function<int(const Optional&)>& brandOf,
          std::vector<const Optional*>& out) {
    const auto add = [&out](const Optional& option) {
        // Compared by address, so two slots with equal Ids both stay. The pointers refer into the
        // caller's slots, which must outlive the result.
        if (std::find(out.begin(), out.end(), &option) == out.end()) out.push_back(&option);
    };
    for (const Optional& option : list) {
        add(option);
        if (!option.Subs || option.Subs->empty()) continue;
        const int position = brandOf(option);
        const auto& subs =
            (*option.Subs)[position < 0 || position >= static_cast<int>(option.Subs->size()) ? 0 : position];
        for (const Optional& sub : subs) add(sub);
        // Visits the same subs again to open their own sub-slots; add drops the repeats.
        Walk(subs, brandOf, out);
    }
}

}  // namespace

std::vector<const Optional*> FlattenOptionals(std::span<const Optional> list,
                                              const std::function<int(const Optional&)>& brandOf) {
    std::vector<const Optional*> out;
    Walk(list, brandOf, out);
    return out;
}
