// The content shared by all cars: paints and films, decals, suspensions and the resource filters. Stored as
// "genericcontent".
#pragma once

#include <optional>
#include <vector>

#include "Web/Models/Brake.h"
#include "Web/Models/Caliper.h"
#include "Web/Models/DecalCategory.h"
#include "Web/Models/GlassFilmBrand.h"
#include "Web/Models/PaintBrand.h"
#include "Web/Models/ResourceFilter.h"
#include "Web/Models/Shock.h"

namespace Models {

struct GenericContent {
    std::vector<PaintBrand> CarPaints;  // paint and wrap-film brands
    std::vector<GlassFilmBrand> GlassFilms;
    std::vector<DecalCategory> Decals;
    std::vector<Shock> Shocks;
    std::vector<Caliper> Calipers;                          // carried, not read
    std::vector<Brake> Brakes;                              // carried, not read
    std::optional<std::vector<ResourceFilter>> ResFilters;  // none: the active filters stay as they are

    template <class M>
    void Map(M& m) {
        m("CarPaints", CarPaints);
        m("GlassFilms", GlassFilms);
        m("Decals", Decals);
        m("Shocks", Shocks);
        m("Calipers", Calipers);
        m("Brakes", Brakes);
        m("ResFilters", ResFilters);
    }
};

}  // namespace Models
