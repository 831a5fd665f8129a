// ConfigHelper: catalogue look-ups and resource filters.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <memory>

#include "Helper/ConfigHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {

constexpr const char* kResourceFilterName = "resourcefilter";

// The item owns copies of the brand, series and model, so it outlives a replacement of state.cars,
// and changing it leaves the catalogue as it was. All three pointers are set, which lets callers
// dereference them without a check.
Models::CarItem Item(const Models::CarBrand& brand, const Models::CarType& carType, const Models::CarStyle& carStyle) {
    Models::CarItem item;
    item.Brand = std::make_shared<Models::CarBrand>(brand);
    item.Type = std::make_shared<Models::CarType>(carType);
    item.Style = std::make_shared<Models::CarStyle>(carStyle);
    return item;
}

// Calls visit(brand, series, model) for every model in catalogue order until it returns true.
template <class Visit>
void Walk(const std::optional<std::vector<Models::CarBrand>>& cars, Visit visit) {
    // A missing catalogue means no visits. The references handed to visit are the catalogue's own
    // elements, not copies; GetCarById relies on this when it keeps their addresses.
    if (!cars) return;
    for (const auto& brand : *cars)
        for (const auto& carType : brand.Types)
            for (const auto& carStyle : carType.Styles)
                if (visit(brand, carType, carStyle)) return;
}

template <class Matches>
std::optional<Models::CarItem> FirstItem(const std::optional<std::vector<Models::CarBrand>>& cars, Matches matches) {
    std::optional<Models::CarItem> found;
    Walk(cars, [&](const auto& brand, const auto& carType, const auto& carStyle) {
        if (matches(carStyle)) found = Item(brand, carType, carStyle);
        // The found item doubles as the stop signal, so among models with the same id or code the
        // first in catalogue order wins.
        return found.has_value();
    });
    return found;
}

// For each key in input order, one item per model matching it, in catalogue order.
template <class Key, class Matches>
std::vector<Models::CarItem> ItemsOf(const std::optional<std::vector<Models::CarBrand>>& cars,
                                     const std::vector<Key>& keys, Matches matches) {
    std::vector<Models::CarItem> items;
    // Walks the whole catalogue once per key; the visitor returns false so that later matches are
    // found too. A repeated key repeats its items and an unknown key adds none, so results do not
    // line up with keys by index: keys {7, 9, 7}, with one model 7 and no model 9, give two items.
    for (const auto& key : keys)
        Walk(cars, [&](const auto& brand, const auto& carType, const auto& carStyle) {
            if (matches(carStyle, key)) items.push_back(Item(brand, carType, carStyle));
            return false;
        });
    return items;
}

}  // namespace

bool ConfigHelper::GetCarById(int id, const Models::CarBrand*& brand, const Models::CarType*& carType,
                              const Models::CarStyle*& carStyle) {
    // Cleared first, so a failed search leaves nothing behind from the caller's previous one. On
    // success the three are set together and point into state.cars; they dangle once FilterCars
    // replaces it.
    brand = nullptr;
    carType = nullptr;
    carStyle = nullptr;
    Walk(state.cars, [&](const auto& b, const auto& t, const auto& s) {
        if (s.Id != id) return false;
        brand = &b;
        carType = &t;
        carStyle = &s;
        return true;
    });
    return carStyle != nullptr;
}

std::optional<Models::CarItem> ConfigHelper::GetCarById(int id) {
    return FirstItem(state.cars, [id](const Models::CarStyle& s) { return s.Id == id; });
}

std::optional<Models::CarItem> ConfigHelper::GetCarByCode(const std::string& code) {
    return FirstItem(state.cars, [&](const Models::CarStyle& s) { return s.Code == code; });
}

// Takes the id of a model, not of a series, and returns the series holding that model. An unknown
// id gives null, because GetCarById clears its outputs before searching.
const Models::CarType* ConfigHelper::GetCarTypeById(int id) {
    const Models::CarBrand* brand = nullptr;
    const Models::CarType* carType = nullptr;
    const Models::CarStyle* carStyle = nullptr;
    GetCarById(id, brand, carType, carStyle);
    return carType;
}

const Models::CarType* ConfigHelper::GetCarType(int carTypeId) {
    if (!state.cars) return nullptr;
    // Loops by hand instead of using Walk, which visits models and would pass over a series that
    // has no styles.
    for (const auto& brand : *state.cars)
        for (const auto& carType : brand.Types)
            if (carType.Id == carTypeId) return &carType;
    return nullptr;
}

std::vector<Models::CarItem> ConfigHelper::GetCarByIds(const std::vector<int>& ids) {
    return ItemsOf(state.cars, ids, [](const Models::CarStyle& s, int id) { return s.Id == id; });
}

std::vector<Models::CarItem> ConfigHelper::GetCarByCodes(const std::vector<std::string>& codes) {
    return ItemsOf(state.cars, codes,
                   [](const Models::CarStyle& s, const std::string& code) { return s.Code == code; });
}

std::vector<Models::CarStyle> ConfigHelper::GetCarStylesByCodes(const std::vector<std::string>& codes) {
    std::vector<Models::CarStyle> styles;
    for (const auto& item : GetCarByCodes(codes)) styles.push_back(*item.Style);
    return styles;
}

namespace {

// The items the first filter of the kind admits, in input order; all of them without such a filter.
template <class T>
std::vector<T> Filtered(const std::optional<std::vector<Models::ResourceFilter>>& filters, std::string_view kind,
                        const std::vector<T>& items, bool zeroAdmitsAll = false) {
    // No filter list, or none of this kind, means no restriction: the items come back whole.
    if (!filters) return items;
    const auto filter =
        std::find_if(filters->begin(), filters->end(), [&](const Models::ResourceFilter& f) { return f.Type == kind; });
    if (filter == filters->end()) return items;
    const auto listed = [&](const std::string& id) {
        return std::find(filter->Items.begin(), filter->Items.end(), id) != filter->Items.end();
    };
    // Checked before Available, so a listed "0" returns all items even from a filter that
    // excludes.
    if (zeroAdmitsAll && listed("0")) return items;
    std::vector<T> kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
                 [&](const T& item) { return listed(std::to_string(item.Id)) == filter->Available; });
    return kept;
}

}  // namespace

void ConfigHelper::SetResFilters(std::vector<Models::ResourceFilter> filters) {
    state.resFilters = std::move(filters);
    // Saves from state, since the parameter has already been moved from.
    StorageHelper::Save(*state.resFilters, kResourceFilterName);
}

void ConfigHelper::ForgetStoredResFilters() {
    // Removes the stored copy only; state.resFilters stays as it is, so the GetFilter methods go
    // on applying it.
    StorageHelper::Delete(kResourceFilterName);
    SetConfigValue("GenericContentTimestamp", "");
}

std::vector<Models::CarBrand> ConfigHelper::GetFilterCars() {
    // Brands alone are filtered here; the Types inside a kept brand are untouched, so callers
    // narrow them with GetFilterCarTypes and GetFilterCarStyles. A missing catalogue counts as an
    // empty one.
    return Filtered(state.resFilters, "CarBrand", state.cars.value_or(std::vector<Models::CarBrand>{}), true);
}

std::vector<Models::CarType> ConfigHelper::GetFilterCarTypes(const Models::CarBrand& brand) {
    return Filtered(state.resFilters, "CarType", brand.Types);
}

std::vector<Models::CarStyle> ConfigHelper::GetFilterCarStyles(const Models::CarType& carType) {
    return Filtered(state.resFilters, "CarStyle", carType.Styles);
}

std::vector<Models::PaintBrand> ConfigHelper::GetFilterAutoFilms() {
    // Without generic content the result is empty, whereas content without a matching filter is
    // returned in full.
    return state.genericContent ? Filtered(state.resFilters, "CarPaintBrand", state.genericContent->CarPaints)
                                : std::vector<Models::PaintBrand>{};
}

std::vector<Models::Shock> ConfigHelper::GetFilterShocks() {
    return state.genericContent ? Filtered(state.resFilters, "ShockBrand", state.genericContent->Shocks)
                                : std::vector<Models::Shock>{};
}

std::vector<Models::ProductBrand> ConfigHelper::FilterProductContents(
    int kind, const std::vector<Models::ProductBrand>& contents) {
    // A filter takes effect when its Type equals the text ToString gives for this kind; otherwise
    // the contents are returned unchanged.
    return Filtered(state.resFilters, ToString(static_cast<ResourceType>(kind)), contents);
}

void ConfigHelper::FilterCars() {
    constexpr int kShownModels[] = {10012, 10088, 10094, 20269};
    std::vector<Models::CarBrand> shown;
    Walk(state.cars, [&](const auto& brand, const auto& carType, const auto& carStyle) {
        if (std::find(std::begin(kShownModels), std::end(kShownModels), carStyle.Id) == std::end(kShownModels))
            return false;
        // Copies the whole brand and then cuts it down to the one matching series and model, so
        // its other fields are kept.
        Models::CarBrand kept = brand;
        kept.Types = {carType};
        kept.Types.front().Styles = {carStyle};
        // A brand appended before shares its last match, as one brand listed once per match.
        for (auto& earlier : shown)
            if (earlier.Id == brand.Id) earlier.Types = kept.Types;
        shown.push_back(std::move(kept));
        return false;
    });
    // Assigned after the walk, whose references point into the old catalogue. From here on
    // state.cars holds a value even if it had none, and pointers from earlier look-ups are no
    // longer valid.
    state.cars = std::move(shown);
}
