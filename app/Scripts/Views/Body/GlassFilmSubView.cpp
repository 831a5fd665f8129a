/*
 * Picks which of the catalogue's glass film brands the base class lays out, by product type.
 */
#include "Views/Body/GlassFilmSubView.h"

#include "Helper/ConfigHelper.h"

ENGINE_REGISTER_COMPONENT(GlassFilmSubView)

void GlassFilmSubView::SerializeFields(engine::FieldVisitor& v) {
    FilmSubView::SerializeFields(v);
    v("productType", productType);
}

std::vector<FilmSubView::Brand> GlassFilmSubView::Brands() const {
    std::vector<Brand> brands;
    const auto& content = ConfigHelper::GenericContent();
    if (!content) return brands;
    const bool lampShells = productType == AssetType::LampShell;
    // Both sides are booleans, so a brand passes when having the prefix and being on the
    // lamp-shell screen agree.
    for (const Models::GlassFilmBrand& brand : content->GlassFilms)
        if (brand.Name.starts_with("LampShell_") == lampShells) brands.push_back({brand.Id, brand.Thumb});
    return brands;
}
