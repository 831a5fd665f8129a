// The film tab of the window-glass and lamp-shell screens: the brand row of the catalogue's glass
// film brands, those named "LampShell_…" on the lamp-shell screen and the others on the window-glass
// screen.
#pragma once

#include "Helper/AssetType.h"
#include "Views/Body/FilmSubView.h"

class GlassFilmSubView : public FilmSubView {
public:
    ENGINE_COMPONENT(GlassFilmSubView)

    void SerializeFields(engine::FieldVisitor& v) override;

    AssetType productType = AssetType::WindowGlass;  // LampShell on the lamp-shell screen

protected:
    std::vector<Brand> Brands() const override;
    std::string MoreSubject() const override { return "玻璃贴膜"; }
};
