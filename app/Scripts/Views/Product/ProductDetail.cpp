/*
 * Copies into one model what the card shows of a wheel-area product, a body kit or a suspension
 * product; only wheel-area names are altered, by ShownName.
 */
#include "Views/Product/ProductDetail.h"

#include <cctype>
#include <cstdlib>

ProductDetail::ProductDetail(const Models::ProductContent& product, AssetType assetType)
    : Name(ShownName(product.Name, assetType)), BrandThumb(product.BrandThumb), Details(product.Details) {}

ProductDetail::ProductDetail(const Models::CarKit& kit, bool model)
    : Name(kit.Name.empty() ? kit.Code : kit.Name),
      BrandThumb(kit.Brand),
      Details(kit.Details),
      Id(kit.Id),
      Type(2),
      Model(model) {}

ProductDetail::ProductDetail(const Models::Shock& shock)
    : Name(shock.Name), BrandThumb(shock.Brand), Price(shock.Price), Details(shock.Details), Id(shock.Id) {}

std::string ProductDetail::ShownName(const std::string& name, AssetType assetType) {
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return name;
    const std::string prefix = name.substr(0, cut);
    char* end = nullptr;
    std::strtod(prefix.c_str(), &end);
    // The whole prefix must parse: "18" counts, "18x" does not. Leading space is tested apart
    // because strtod skips it.
    const bool numeric = !prefix.empty() && !std::isspace(static_cast<unsigned char>(prefix[0])) &&
                         end == prefix.c_str() + prefix.size();
    if (assetType != AssetType::Caliper && !(assetType == AssetType::Tire && numeric)) return name;
    const std::string fitting = prefix + "_";
    std::string shown = name;
    // Removes each occurrence, not just the leading one: tyre "18_Sport_18_R" becomes "Sport_R".
    // The search resumes where the text was cut.
    for (size_t at = shown.find(fitting); at != std::string::npos; at = shown.find(fitting, at))
        shown.erase(at, fitting.size());
    return shown;
}
