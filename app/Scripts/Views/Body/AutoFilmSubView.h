// The body-wrap film tab of the body paint screen: the brand row of the catalogue's wrap-film brands
// (narrowed by the "CarPaintBrand" resource filter).
#pragma once

#include "Views/Body/FilmSubView.h"

class AutoFilmSubView : public FilmSubView {
public:
    ENGINE_COMPONENT(AutoFilmSubView)

protected:
    std::vector<Brand> Brands() const override;
    std::string MoreSubject() const override { return "车身贴膜"; }
};
