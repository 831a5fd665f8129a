#include "Web/Models/ADScheme.h"

std::string_view ADTypeName(ADType type) {
    switch (type) {
        case ADType::None: return "None";
        case ADType::StartUpAD: return "StartUpAD";
        case ADType::StartUpBrands: return "StartUpBrands";
        case ADType::HomeAD: return "HomeAD";
        case ADType::CarBrandAD: return "CarBrandAD";
        case ADType::CarTypeAD: return "CarTypeAD";
        case ADType::CarSeriesAD: return "CarSeriesAD";
    }
    return {};
}

namespace Models {

ADScheme ADScheme::Merge(const ADScheme& model, const ADScheme* series) {
    ADScheme merged = model;
    merged.AttachIDs.clear();
    if (series != nullptr) {
        merged.AttachIDs.push_back(series->Id);
        merged.Details.insert(merged.Details.begin(), series->Details.begin(), series->Details.end());
    }
    return merged;
}

}  // namespace Models
