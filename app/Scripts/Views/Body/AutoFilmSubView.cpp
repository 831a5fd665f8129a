/*
 * Copies the id and thumbnail of each filtered wrap-film brand into the brand row, keeping their
 * order.
 */
#include "Views/Body/AutoFilmSubView.h"

#include "Helper/ConfigHelper.h"

ENGINE_REGISTER_COMPONENT(AutoFilmSubView)

std::vector<FilmSubView::Brand> AutoFilmSubView::Brands() const {
    std::vector<Brand> brands;
    for (const Models::PaintBrand& brand : ConfigHelper::GetFilterAutoFilms())
        brands.push_back({brand.Id, brand.Thumb});
    return brands;
}
