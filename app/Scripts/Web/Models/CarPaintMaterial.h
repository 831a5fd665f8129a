// A material group of a paint brand; its display name is that of the web configuration's PaintMaterials entry
// with the same Code.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarPaint.h"

namespace Models {

struct CarPaintMaterial {
    std::string Code;
    std::vector<CarPaint> Paints;

    template <class M>
    void Map(M& m) {
        m("Code", Code);
        m("Paints", Paints);
    }
};

}  // namespace Models
